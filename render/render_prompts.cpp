/*
 * Asks for the preset first and the output second; a nonzero preset status returns at once, before
 * the job's settings are touched, and without a preset manager the chosen name changes nothing.
 */
#include "render/render_prompts.h"

#include <string>

#include "render/doc_render_context.h"
#include "render/render_job.h"
#include "render/render_output_prompts.h"
#include "render/render_preset_manager.h"
#include "render/render_preset_prompt.h"

int promptRenderOptions(RenderJob& job) {
  std::wstring name;
  if (const int status = promptRenderPreset(name); status != 0) {
    return status;
  }
  if (DocRenderContext* context = job.context(); context != nullptr && context->presetManager() != nullptr) {
    context->presetManager()->findPresetSettings(job.settings(), name);
  }
  return promptRenderOutput(job.renderGlobal());
}
