#include "render/render_finish.h"

#include <string>

#include "core/resource_string.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/render_ui_state.h"
#include "hostapi/ed/usage_report.h"
#include "hostapi/scene/render_global.h"
#include "render/doc_render_context.h"
#include "render/render_image_display.h"
#include "render/render_job.h"
#include "render/render_monitor.h"
#include "render/render_strings.h"
#include "render/render_usage_line.h"
#include "render/render_window_host.h"
#include "render/save_render_image.h"

namespace {

// Saves under the job's output name, as the job's output settings give it.
void saveFinishedImage(DocRenderContext& context, RenderJob& job) {
  NyDbRenderGlobal& global = job.renderGlobal();
  if (!global.saveEnabled() || global.saveFileName().empty()) {
    return;
  }
  std::wstring saveFileName = global.saveFileName();
  saveRenderImage(job.image(), &saveFileName, context.imageOption(), std::wstring(), false);
}

void finishJob(DocRenderContext& context, RenderJob& job, int status) {
  // The graphics system has reported the render's end (or a forced finish stops it here), so its
  // objects can go; the image stays with the job.
  job.releaseGraphics();
  if (status == kRenderFinished) {
    saveFinishedImage(context, job);
    if (renderDestination(job) == NyDbRenderGlobal::kViewport) {
      displayRenderImage(job);
    }
  }
  if (const Glarion::RenderWindowHost* window = context.renderWindowHost()) {
    window->onRenderEnd();
  }
  // A failed new job goes; a job rendered again by id stays, to be rendered again.
  const bool failed = status == kRenderNothingToRender || status == kRenderUnavailable;
  if (failed && !context.isRenderingAgain()) {
    removeRenderJob(&job, context);
  }
  context.setRenderingAgain(false);
  context.setCurrentJob(nullptr);
  enableGUI(0);
}

}  // namespace

void finishRender(DocRenderContext& context, int status) {
  context.setFinishStatus(status);
  std::wstring usage;
  if (RenderJob* job = context.currentJob()) {
    usage = renderUsageLine(context.monitor().statistics());
    finishJob(context, *job, status);
  }
  if (status == kRenderStopped || status == kRenderUnavailable) {
    nyutPrintf(L"%s\n", resourceString(kStrRenderStopped).c_str());
  }
  usage += renderUsageOutcome(status);
  nyuvmUtil::logRenderResult(usage.c_str());
}
