#pragma once
// One render of one document. Jobs stay in their document's render context after the render so
// that other host modules can read, save or render them again; the render road gives a job its
// copies of the settings, its view and its image.
class DocRenderContext;
class NyApDocument;

// How a job renders.
enum RenderMode : int {
  kRenderInteractive = 0,
  kRenderCropWindow = 1,
  kRenderCommandLine = 2,
  kRenderAgain = 3,
};

class RenderJob {
 public:
  RenderJob(NyApDocument* document, DocRenderContext* context, int mode)
      : document_(document), context_(context), mode_(mode) {}
  RenderJob(const RenderJob&) = delete;
  RenderJob& operator=(const RenderJob&) = delete;

  NyApDocument* document() const { return document_; }
  DocRenderContext* context() const { return context_; }
  int mode() const { return mode_; }
  void setMode(int mode) { mode_ = mode; }

 private:
  NyApDocument* document_;
  DocRenderContext* context_;
  int mode_;
};
