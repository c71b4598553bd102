#include "render/render_start.h"

#include <memory>

#include "core/doc_lock.h"
#include "core/host_helpers.h"
#include "core/resource_string.h"
#include "hostapi/ed/modal_ui.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/render_ui_state.h"
#include "hostapi/ed/usage_report.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "render/doc_render_context.h"
#include "render/render_error_dialog.h"
#include "render/render_finish.h"
#include "render/render_job.h"
#include "render/render_job_preparation.h"
#include "render/render_job_run.h"
#include "render/render_monitor.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"
#include "render/render_strings.h"
#include "render/render_wait.h"
#include "render/render_window_host.h"
#include "render/texture_library_check.h"

namespace {

// The render start's hold on the document: a lock it took is given back when it returns, unless
// the document was closed meanwhile (its context torn down), when there is nothing to give back to.
class RenderDocumentLock {
 public:
  explicit RenderDocumentLock(DocRenderContext& context) : context_(context) {}
  ~RenderDocumentLock() { giveBack(); }
  RenderDocumentLock(const RenderDocumentLock&) = delete;
  RenderDocumentLock& operator=(const RenderDocumentLock&) = delete;

  // Locks the document for write unless it is so locked already: the host's status.
  int lock() {
    return lock_.lock(context_.document(), NyAp::kWrite, L"RENDER",
                      resourceString(kStrRenderCommandLocalName).c_str());
  }
  void giveBack() {
    if (context_.isTornDown()) {
      lock_.release();
    } else {
      lock_.unlock();
    }
  }

 private:
  DocRenderContext& context_;
  DocLock lock_;
};

// The drawing's output settings as they stand; their defaults when the drawing has none.
std::unique_ptr<NyDbRenderGlobal> drawingRenderGlobal(const DocRenderContext& context) {
  auto global = std::make_unique<NyDbRenderGlobal>();
  if (RenderPresetManager* presets = context.presetManager()) {
    presets->getRenderGlobalSettings(*global);
  }
  return global;
}

RenderJob* appendJob(DocRenderContext& context, int mode) {
  context.jobs().push_back(std::make_unique<RenderJob>(context.document(), &context, mode));
  return context.jobs().back().get();
}

// A viewport render takes over the earlier viewport job, with new copies; every other render gets a
// new job.
RenderJob* newRenderJob(DocRenderContext& context, int mode, bool viewportRender) {
  RenderJob* reused = viewportRender ? findViewportJob(context) : nullptr;
  if (reused == nullptr) {
    return appendJob(context, mode);
  }
  reused->resetSettings();
  reused->releaseRenderImage();
  reused->setMode(mode);
  return reused;
}

// The usage utility hears of the render's settings; it gets copies.
void reportSettings(const RenderJob& job) {
  NyDbRenderGlobal global;
  global.copyFrom(&job.renderGlobal());
  NyDbGlarionRenderSettings settings;
  settings.copyFrom(&job.settings());
  nyuvmUtil::logRenderSettings(&global, &settings);
}

void runAndWait(DocRenderContext& context, RenderJob& job, bool inViewport) {
  const Glarion::RenderWindowHost* window = context.renderWindowHost();
  bool showWindowAfterRun = false;
  if (window != nullptr) {
    window->onRenderStart(job.id());
    if (inViewport) {
      window->closeRenderWindow();
    } else {
      showWindowAfterRun = true;
    }
  }
  Glarion::NyRenderMonitor& monitor = context.monitor();
  monitor.resetForRun();
  const int status = runRenderJob(job, monitor);
  if (status != kRenderRunning) {
    showRenderErrorDialog(status);
    finishRender(context, status);
    return;
  }
  if (showWindowAfterRun && context.renderWindowHost() != nullptr) {
    context.renderWindowHost()->showRenderWindow();
  }
  // A render that ended inside the run call, on this thread, queued nothing: it is finished here,
  // with the status it ended with.
  if (context.currentJob() != nullptr && monitor.endedOnMainThread()) {
    finishRender(context, monitor.endStatus());
  } else {
    waitForRender(context, true);
  }
}

}  // namespace

bool isAnyRenderRunning() {
  for (const auto& [document, context] : getRenderService()->contexts()) {
    if (context->currentJob() != nullptr) {
      return true;
    }
  }
  return false;
}

bool startRender(DocRenderContext* context, int mode, int jobId, int* finishStatus) {
  if (finishStatus != nullptr) {
    *finishStatus = 0;
  }
  if (context == nullptr || isAnyRenderRunning()) {
    return false;
  }
  if (nyedHostAllowsModalUi() && checkTextureLibrary()) {
    return true;
  }
  if (getIntSysVar(L"CVPORT") <= 1) {
    nyutPrintf(L"%s\n", resourceString(kStrNoModelViewport).c_str());
    return false;
  }
  // The context stays while this start is on the stack, even when its document closes meanwhile.
  const RenderStartScope start(*context);
  RenderDocumentLock lock(*context);
  if (lock.lock() != Korb::eOk) {
    // Nothing of the drawing is read or written without the lock.
    nyutPrintf(L"%s\n", resourceString(kStrRenderLockRefused).c_str());
    return false;
  }

  const std::unique_ptr<NyDbRenderGlobal> drawingGlobal = drawingRenderGlobal(*context);
  const int requestedMode = mode;
  if (drawingGlobal->procedure() == NyDbRenderGlobal::kCrop) {
    mode = kRenderCropWindow;
  }
  const bool viewportRender =
      drawingGlobal->destination() == NyDbRenderGlobal::kViewport || mode == kRenderCropWindow;

  const bool renderAgain = requestedMode == kRenderAgain && jobId >= 0;
  RenderJob* job = nullptr;
  if (renderAgain) {
    job = findRenderJob(*context, jobId);
    if (job == nullptr) {
      context->setCurrentJob(nullptr);
      return false;
    }
    job->setMode(mode);
  } else {
    job = newRenderJob(*context, mode, viewportRender);
  }
  context->setCurrentJob(job);
  context->setRenderingAgain(renderAgain);

  if (!prepareRenderJob(*job)) {
    // A job rendered again stays as it was; a new one goes.
    if (!renderAgain) {
      removeRenderJob(job, *context);
    }
    context->setRenderingAgain(false);
    context->setCurrentJob(nullptr);
    return false;
  }
  reportSettings(*job);

  const bool inViewport =
      renderDestination(*job) == NyDbRenderGlobal::kViewport || job->mode() == kRenderCropWindow;
  if (inViewport) {
    nyedBeginWaitCursor();
    nyutPrintf(L"\r%s\r", resourceString(kStrRenderInViewport).c_str());
  }
  enableGUI(1);
  context->clearFinishStatus();
  runAndWait(*context, *job, inViewport);
  if (finishStatus != nullptr) {
    *finishStatus = context->finishStatus();
  }
  lock.giveBack();
  if (inViewport) {
    nyedEndWaitCursor();
    nyutPrintf(L"\r%s\r", resourceString(kStrRenderInViewportDone).c_str());
  }
  return true;
}
