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

  // The layout for a client area of the size: screen and image (first tile) in client pixels.
  struct ClientLayout {
    Gdiplus::RectF screen;
    Gdiplus::RectF image;
  };
  ClientLayout layoutFor(int left, int top, int width, int height) const;

 protected:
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

// Converts a TGA or PCX file into a temporary BMP file of its own and puts that file's name into
// `fileName`: 1 when the name may be used (any other extension leaves it as it is), 0 on failure.
// The caller deletes the temporary file once it is loaded (`temporary` says whether one was made).
int ConvertImageToTempBmp(std::wstring& fileName, bool* temporary = nullptr);
