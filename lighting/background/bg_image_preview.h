#pragma once
// The image background preview: a small screen with a drop shadow and the image placed on it as the
// renderer places it (centred at its scale, stretched, or tiled; offsets; mirrored by a negative
// scale), drawn through a back buffer.
#include <memory>
#include <string>

#include "hostapi/gs/background_image_layout.h"
#include "hostapi/status.h"
#include "hostapi/win/gdiplus.h"
#include "lighting/background/background_preview_base_static.h"
#include "lighting/background/gdiplus_session.h"

class NyDbImageBackground;

class CBgImagePreview : public NyBackgroundPreviewBaseStatic {
 public:
  static constexpr int kImageSide = 512;

  CBgImagePreview();
  ~CBgImagePreview() override;

  // eNotThatKindOfClass (340 as the previews answer) for a background that is no image background.
  int setBackground(NyDbBackground* background) override;
  // False unless it holds an image background; loads its file and takes its placement.
  bool rebuildPreview() override;

  // Loads the image (TGA and PCX through a temporary BMP) stretched onto the 512 by 512 image bitmap;
  // false, and the preview keeps what it had, for a file that cannot be read.
  bool LoadImageFile(const std::wstring& fileName);

  void setScales(float x, float y) { xScale_ = x, yScale_ = y, dirty_ = true; }
  void setOffsets(float x, float y) { xOffset_ = x, yOffset_ = y, dirty_ = true; }
  void setPositionKind(int kind) { position_ = kind, dirty_ = true; }
  void markLayoutDirty() { dirty_ = true; }
  int positionKind() const { return position_; }
  float xScale() const { return xScale_; }
  float yScale() const { return yScale_; }
  float xOffset() const { return xOffset_; }
  float yOffset() const { return yOffset_; }
  float imageWidth() const { return imageWidth_; }
  float imageHeight() const { return imageHeight_; }
  const std::wstring& fileName() const { return fileName_; }
  // Its tip: the image file's name, or that none is chosen.
  CString tipText() const;

  // The layout for a client area of the size: screen and image (first tile) in client pixels.
  struct ClientLayout {
    Gdiplus::RectF screen;
    Gdiplus::RectF image;
  };
  ClientLayout layoutFor(int left, int top, int width, int height) const;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

 private:
  void drawScene(Gdiplus::Graphics& graphics, int width, int height);
  void drawTiles(Gdiplus::Graphics& graphics);
  void drawPlaced(Gdiplus::Graphics& graphics);
  NyGsImagePlacement placement() const;

  GdiplusSession gdiplus_;
  float xScale_ = 0.2f;
  float yScale_ = 0.2f;
  float xOffset_ = 0;
  float yOffset_ = 0;  // the background's y offset negated
  float screenWidth_ = kGsImageScreenWidth;
  float screenHeight_ = kGsImageScreenHeight;
  float imageWidth_ = 800;
  float imageHeight_ = 600;
  int position_ = kGsImageCentre;
  std::wstring fileName_;
  bool dirty_ = true;
  ClientLayout layout_;
  std::unique_ptr<Gdiplus::Bitmap> backBuffer_;
  std::unique_ptr<Gdiplus::Bitmap> image_;
  NyDbImageBackground* background_ = nullptr;
};

// The BMP file of one conversion: a folder of the user's own made anew in the temporary folder
// (only its owner may enter it), holding one file made there at once and exclusively and written
// through the handle that made it. The file, the folder and the name reserving them go with the
// object, unless released.
class TemporaryBmp {
 public:
  TemporaryBmp() = default;
  ~TemporaryBmp();
  TemporaryBmp(const TemporaryBmp&) = delete;
  TemporaryBmp& operator=(const TemporaryBmp&) = delete;

  // Makes the folder and the empty file; false, with nothing left behind, when either fails.
  bool create();
  bool exists() const { return !fileName_.empty(); }
  const std::wstring& fileName() const { return fileName_; }
  const std::wstring& folderName() const { return folderName_; }
  // The file as made, open for writing until the object goes or lets the files stay.
  HANDLE file() const { return file_; }
  // The files stay where they are (someone else removes them); the handle is closed.
  void release();
  // The files go now.
  void discard();

 private:
  std::wstring reservedName_;
  std::wstring folderName_;
  std::wstring fileName_;
  HANDLE file_ = nullptr;
};

// Converts a TGA or PCX file into a temporary BMP file and puts that file's name into `fileName`:
// 1 when the name may be used (any other extension leaves it as it is), 0 on failure. With `made`
// the temporary files are the caller's, removed when it goes; without, they stay.
int ConvertImageToTempBmp(std::wstring& fileName, TemporaryBmp* made = nullptr);
