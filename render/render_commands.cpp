/*
 * Carries out the render commands on the current document. The commands that start a render differ
 * only in the mode they pass to startRender, and the window commands pass a member function of the
 * render window host to one helper. The two prompting commands ask the user first, then change the
 * document's stored settings through its preset manager. When the context, window host or preset
 * manager a command needs is absent, it does nothing further and gives no message.
 */
#include "render/render_commands.h"

#include <algorithm>

#include "core/resource_string.h"
#include "hostapi/ed/command_dialogs.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/prompts.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/status.h"
#include "render/doc_render_context.h"
#include "render/render_job.h"
#include "render/render_preset_manager.h"
#include "render/render_preset_prompt.h"
#include "render/render_service.h"
#include "render/render_start.h"
#include "render/render_strings.h"
#include "render/render_window_host.h"

namespace {

// Both limits apply to width and height alike and are themselves allowed values.
constexpr int kSmallestOutputSide = 8;
constexpr int kLargestOutputSide = 4096;
constexpr int kNewJob = -1;

// The current document's render context, made when it has none.
DocRenderContext* currentContext() {
  return getDocRenderContext(getRenderService(), nullptr, true);
}

// Hands a command to the render window of the current document, when it has one.
template <typename Command>
void tellRenderWindow(Command command) {
  DocRenderContext* context = currentContext();
  // A context can exist without a window host, for instance once its teardown has destroyed the
  // host, so both are tested.
  if (context != nullptr && context->renderWindowHost() != nullptr) {
    (context->renderWindowHost()->*command)();
  }
}

// Whether the running command may use a dialog, asked so that the host's setting stays as it was.
bool dialogAllowed() {
  // The call sets a new value and returns the previous one, so reading the setting takes a write
  // of 0 and a second write that puts the old value back.
  const int kept = nyedInitDialog(0);
  nyedInitDialog(kept);
  return kept != 0;
}

}  // namespace

void cmdRender() {
  // The command line is used only when the command version is below 2 and dialogs are not allowed.
  // From version 2 on, the render is interactive and the dialog setting is not even asked for.
  const int mode = nyedGetCommandVersion() < 2 && !dialogAllowed() ? kRenderCommandLine : kRenderInteractive;
  startRender(currentContext(), mode, kNewJob);
}

void cmdRenderCommandLine() {
  startRender(currentContext(), kRenderCommandLine, kNewJob);
}
void cmdRenderCrop() {
  startRender(currentContext(), kRenderCropWindow, kNewJob);
}

void cmdRenderWindow() {
  tellRenderWindow(&Glarion::RenderWindowHost::showRenderWindow);
}
void cmdRenderWindowClose() {
  tellRenderWindow(&Glarion::RenderWindowHost::closeRenderWindow);
}
void cmdRenderPresets() {
  tellRenderWindow(&Glarion::RenderWindowHost::showRenderPresets);
}
void cmdRenderPresetsClose() {
  tellRenderWindow(&Glarion::RenderWindowHost::closeRenderPresets);
}
void cmdRenderEnvironment() {
  tellRenderWindow(&Glarion::RenderWindowHost::showRenderEnvironment);
}
void cmdRenderExposure() {
  tellRenderWindow(&Glarion::RenderWindowHost::showRenderExposure);
}
void cmdRenderEnvironmentClose() {
  tellRenderWindow(&Glarion::RenderWindowHost::closeRenderEnvironment);
}
void cmdRenderExposureClose() {
  tellRenderWindow(&Glarion::RenderWindowHost::closeRenderExposure);
}
void cmdSaveImage() {
  tellRenderWindow(&Glarion::RenderWindowHost::saveRenderWindowImage);
}

void cmdRenderPresetsPrompt() {
  std::wstring name;
  if (promptRenderPreset(name) != Korb::eOk) {
    return;
  }
  DocRenderContext* context = currentContext();
  RenderPresetManager* presets = context != nullptr ? context->presetManager() : nullptr;
  NyDbGlarionRenderSettings settings;
  // A name that is not found leaves the active preset as it was.
  if (presets != nullptr && presets->findPresetSettings(settings, name) == Korb::eOk) {
    presets->writeActivePreset(settings);
  }
}

void cmdRenderOutputSize() {
  int width = 0;
  int height = 0;
  // Cancelling the width prompt skips the height prompt, and cancelling either one changes
  // nothing.
  if (nyedGetInt(resourceString(kStrOutputWidthPrompt).c_str(), &width) != RTNORM ||
      nyedGetInt(resourceString(kStrOutputHeightPrompt).c_str(), &height) != RTNORM) {
    return;
  }
  // Sizes out of range are adjusted rather than refused: 5000 by 4 becomes 4096 by 8.
  width = std::clamp(width, kSmallestOutputSide, kLargestOutputSide);
  height = std::clamp(height, kSmallestOutputSide, kLargestOutputSide);
  DocRenderContext* context = currentContext();
  RenderPresetManager* presets = context != nullptr ? context->presetManager() : nullptr;
  NyDbRenderGlobal global;
  if (presets != nullptr) {
    // The whole settings object is written back below, so it is loaded first; otherwise the
    // settings other than the size would be replaced by a new object's values.
    presets->getRenderGlobalSettings(global);
  }
  global.setDimensions(width, height);
  if (nyDocManagerPtr()->curDocument() != nullptr && presets != nullptr) {
    presets->setRenderGlobalSettings(global);
  }
}
