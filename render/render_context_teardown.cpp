#include "render/render_context_teardown.h"

#include <thread>

#include "render/doc_render_context.h"
#include "render/render_event_dispatch.h"
#include "render/render_monitor.h"
#include "render/render_preset_manager.h"

bool waitForRenderToEnd(DocRenderContext& context, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (context.currentJob() != nullptr) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    dispatchRenderEvent(context);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void forceFinishRender(DocRenderContext& context) {
  context.setCurrentJob(nullptr);
}

void destroyDocRenderContext(std::unique_ptr<DocRenderContext> context) {
  if (context == nullptr) {
    return;
  }
  context->monitor().stopForwarding();
  context->setCancelRequested(true);
  context->destroyRenderWindowHost();
  if (!waitForRenderToEnd(*context, kTeardownRenderWait)) {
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
    static_cast<void>(context.release());
  }
}
