#pragma once
// One render of one document. Jobs stay in their document's render context after the render so
// that other host modules can read, save or render them again by id: each keeps its own copies of
// the drawing's render output settings and of the preset in force, the viewport and the objects it
// renders, the crop window, the graphics objects of its render and the image the renderer fills.
#include <memory>
#include <string>

#include "hostapi/db/object_id.h"
#include "hostapi/db/object_id_array.h"

class DocRenderContext;
class NyApDocument;
class NyDbGlarionRenderSettings;
class NyDbRenderGlobal;
class NyGsDevice;
class NyGsGraphicsKernel;
class NyGsModel;
class NyGsView;

namespace Rivo {
class Image;
}

// How a job renders.
enum RenderMode : int {
  kRenderInteractive = 0,
  kRenderCropWindow = 1,
  kRenderCommandLine = 2,
  kRenderAgain = 3,
};

// A window of the viewport in pixels from its lower-left corner, y up (top is the larger y).
struct RenderCropRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const RenderCropRect&, const RenderCropRect&) = default;
};

// The graphics-system objects of a running render; all belong to the kernel.
struct RenderGraphics {
  NyGsGraphicsKernel* kernel = nullptr;
  NyGsView* view = nullptr;
  NyGsDevice* device = nullptr;
  NyGsModel* model = nullptr;
};

class RenderJob {
 public:
  // A job with the next module-wide id, default output settings and preset, nothing to render yet.
  RenderJob(NyApDocument* document, DocRenderContext* context, int mode);
  // Lets go of the graphics objects (a render still running is stopped first) and the image.
  ~RenderJob();
  RenderJob(const RenderJob&) = delete;
  RenderJob& operator=(const RenderJob&) = delete;

  NyApDocument* document() const { return document_; }
  DocRenderContext* context() const { return context_; }
  int id() const { return id_; }
  int mode() const { return mode_; }
  void setMode(int mode) { mode_ = mode; }
  int viewportNumber() const { return viewportNumber_; }
  void setViewportNumber(int number) { viewportNumber_ = number; }
  const std::wstring& viewName() const { return viewName_; }
  void setViewName(std::wstring name) { viewName_ = std::move(name); }
  NyDbObjectIdArray& objects() { return objects_; }
  const NyDbObjectIdArray& objects() const { return objects_; }
  const RenderCropRect& cropRect() const { return cropRect_; }
  void setCropRect(const RenderCropRect& rect) { cropRect_ = rect; }

  NyDbRenderGlobal& renderGlobal() const { return *renderGlobal_; }
  NyDbGlarionRenderSettings& settings() const { return *settings_; }
  // New default copies in place of the old ones (a reused viewport job).
  void resetSettings();

  Rivo::Image* image() const { return image_.get(); }
  void setImage(std::unique_ptr<Rivo::Image> image);
  // Gives the image back to the image services; the job has none afterwards.
  void releaseRenderImage();

  const NyDbObjectId& block() const { return block_; }
  void setBlock(const NyDbObjectId& block) { block_ = block; }
  const RenderGraphics& graphics() const { return graphics_; }
  void setGraphics(const RenderGraphics& graphics) { graphics_ = graphics; }
  bool hasGraphics() const { return graphicsSet_; }
  void setHasGraphics(bool set) { graphicsSet_ = set; }
  // Deletes the view (unless it shows a whole block, when the kernel owns it) and releases the
  // kernel to the graphics manager, which stops a render still running; the job then holds none.
  void releaseGraphics();

 private:
  NyApDocument* document_;
  DocRenderContext* context_;
  int mode_;
  int viewportNumber_ = 0;
  std::wstring viewName_;
  NyDbObjectIdArray objects_;
  RenderCropRect cropRect_;
  std::unique_ptr<Rivo::Image> image_;
  int id_;
  NyDbObjectId block_;
  RenderGraphics graphics_;
  bool graphicsSet_ = false;
  std::unique_ptr<NyDbGlarionRenderSettings> settings_;
  std::unique_ptr<NyDbRenderGlobal> renderGlobal_;
};

// The destination of the job's output settings: 0 a window, 1 the viewport.
int renderDestination(const RenderJob& job);
// The context's first job (in list order) that renders into the viewport, or null.
RenderJob* findViewportJob(const DocRenderContext& context);
// A job of the context by id, or null.
RenderJob* findRenderJob(const DocRenderContext& context, int jobId);
// Unlinks the job from the context's list and destroys it; nothing for null or a job not listed.
void removeRenderJob(RenderJob* job, DocRenderContext& context);
