/*
 * Takes a document's render context apart in a fixed order: silence and cancel the render, wait
 * for it, then remove what it was using. Jobs go only after the render has ended or been finished
 * by force.
 */
#include "render/render_context_teardown.h"

#include "hostapi/gs/render_progress_monitor.h"
#include "render/doc_render_context.h"
#include "render/render_finish.h"
#include "render/render_monitor.h"
#include "render/render_preset_manager.h"
#include "render/render_wait.h"

void forceFinishRender(DocRenderContext& context) {
  if (context.currentJob() != nullptr) {
    finishRender(context, kRenderStopped);
  }
}

void destroyDocRenderContext(std::unique_ptr<DocRenderContext> context,
                             std::chrono::milliseconds renderWait) {
  if (context == nullptr) {
    return;
  }
  context->monitor().stopForwarding();
  context->setCancelRequested(true);
  context->destroyRenderWindowHost();
  // The cancel request must come before this wait, or a running render would not have been asked
  // to stop.
  if (!waitForRender(*context, false, renderWait)) {
    forceFinishRender(*context);
  }
  if (RenderPresetManager* presets = context->presetManager()) {
    presets->detachPresetReactors();
  }
  context->imageOption().reset();
  // A start still on the stack holds the context and its jobs; it frees both when it returns.
  const bool startRunning = context->hasRunningStart();
  if (!startRunning) {
    context->destroyJobs();
  }
  context->dropEvents();
  context->destroyPresetManager();
  if (startRunning) {
    context->markTornDown();
    // Gives up ownership without deleting, so the start still on the stack does not return to a
    // freed context.
    static_cast<void>(context.release());
  }
}
