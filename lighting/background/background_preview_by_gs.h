#pragma once
// The sun & sky preview: a database that holds a sky background (the preview service's, or a
// scratch one around a copy of a background object) rendered off screen through the graphics
// system at the "Low" preset, and shown by an image control. A render's finished image is copied on
// the thread that finishes it and taken by the control on the main thread; an image of a render
// that a newer one replaced is dropped.
#include <atomic>
#include <memory>
#include <mutex>

#include "hostapi/db/object_id.h"
#include "lighting/background/image_ctrl.h"

class NyDbBackground;
class NyDbDatabase;
class NyDbGlarionRenderSettings;
class NyGsDevice;
class NyGsGraphicsKernel;
class NyGsManager;
class NyGsModel;
class NyGsView;
class NySunSkyPreviewRenderMonitor;
class NyBackgroundPreviewByGs;
namespace Rivo {
class Image;
}

// The message that tells the control a finished image waits for it (wParam: the render's number).
inline constexpr UINT kPreviewImageReadyMessage = WM_APP + 0x251;
// The control id of a preview that the exported functions show.
inline constexpr UINT kPreviewControlId = 5006;

class NyBackgroundPreviewByGsImp : public CObject {
 public:
  NyBackgroundPreviewByGsImp(NyBackgroundPreviewByGs& owner, unsigned width, unsigned height);
  // Stops a render, tears down, frees the image and a scratch database.
  ~NyBackgroundPreviewByGsImp() override;
  NyBackgroundPreviewByGsImp(const NyBackgroundPreviewByGsImp&) = delete;
  NyBackgroundPreviewByGsImp& operator=(const NyBackgroundPreviewByGsImp&) = delete;

  int bindId(const NyDbObjectId& backgroundId);
  int bindObject(NyDbBackground* background);
  bool setUp();
  bool tearDown();
  bool render();
  bool rebuild();
  // The display's size over the preview's, along the diagonal: 1.0 for a preview of no size.
  double displayRatio() const;

  // From the monitor, on the thread that finished the render.
  void keepFinishedImage();
  void handOverFinishedImage();
  // On the main thread: the kept image of that render, unless a newer render replaced it.
  void takeFinishedImage(unsigned renderNumber);
  void freeLastImage() { lastImage_.reset(); }

  NyDbDatabase* database() const { return database_; }
  const NyDbObjectId& backgroundId() const { return backgroundId_; }
  bool ownsDatabase() const { return ownsDatabase_ != 0; }
  bool isSetUp() const { return setUp_ != 0; }
  unsigned width() const { return width_; }
  unsigned height() const { return height_; }
  const void* lastImage() const { return lastImage_.get(); }
  const NyGsView* view() const { return view_; }
  const NyGsDevice* device() const { return device_; }
  const NyDbGlarionRenderSettings& renderSettings() const { return *settings_; }
  NySunSkyPreviewRenderMonitor* monitor() const { return monitor_.get(); }

 private:
  int bindDatabaseOf(const NyDbObjectId& backgroundId);
  int previewInScratchDatabase(NyDbBackground* background);
  bool hasValidBinding() const;
  void stopRender();
  void releaseGraphics();

  NyDbDatabase* database_ = nullptr;
  NyDbObjectId backgroundId_;
  PackedDib lastImage_;
  int ownsDatabase_ = 0;
  unsigned char setUp_ = 0;
  unsigned width_;
  unsigned height_;
  NyGsManager* manager_ = nullptr;
  NyGsGraphicsKernel* kernel_ = nullptr;
  NyGsDevice* device_ = nullptr;
  NyGsView* view_ = nullptr;
  NyGsModel* model_ = nullptr;
  std::unique_ptr<Rivo::Image> outputImage_;
  double displayRatio_ = 1.0;
  std::unique_ptr<NyDbGlarionRenderSettings> settings_;
  NyBackgroundPreviewByGs& owner_;
  std::unique_ptr<NySunSkyPreviewRenderMonitor> monitor_;

  // The number of the render that runs or ran last, and the finished image kept for the control.
  std::atomic<unsigned> renderNumber_{0};
  std::mutex handOffMutex_;
  PackedDib finishedImage_;
  unsigned finishedNumber_ = 0;
};

class NyBackgroundPreviewByGs : public NyImageCtrl {
 public:
  NyBackgroundPreviewByGs(unsigned width, unsigned height);
  ~NyBackgroundPreviewByGs() override;

  // 600 for a null or invalid id, 43 when a background is bound already, 15 when the id has no
  // database, 600 when that database has no model space; the binding is kept only on 0.
  int setBackgroundId(const NyDbObjectId& backgroundId) override;
  // 15 for null, 43 when bound already; a background of no database is previewed in a scratch
  // database around a copy of it (a sky's with a copy of its sun).
  int setBackground(NyDbBackground* background) override;
  // Sets the graphics up again when they were torn down, then renders.
  bool rebuildPreview() override;

  unsigned width() const { return graphics_->width(); }
  unsigned height() const { return graphics_->height(); }
  NyBackgroundPreviewByGsImp& graphics() { return *graphics_; }
  // Tears the graphics down and frees the last image (the sun & sky page does when it goes); the
  // next rebuild sets them up again.
  void releasePreview();

 protected:
  afx_msg LRESULT OnImageReady(WPARAM renderNumber, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<NyBackgroundPreviewByGsImp> graphics_;
};
