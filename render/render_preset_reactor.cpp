#include "render/render_preset_reactor.h"

#include <memory>
#include <optional>

#include "core/resource_string.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/sysvar_resbuf.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/win/text.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_preset_strings.h"
#include "render/render_service.h"

namespace Glarion {

namespace {

// Sets the flag for the life of the scope.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// The variable's value as a 16-bit integer; none when it cannot be read as one.
std::optional<short> shortValue(const wchar_t* name) {
  std::unique_ptr<resbuf, decltype(&nyutRelRb)> value(nyutNewRb(RTNONE), &nyutRelRb);
  if (value == nullptr || nyedGetVar(name, value.get()) != RTNORM) {
    return std::nullopt;
  }
  switch (value->restype) {
    case RTSHORT:
      return value->resval.rint;
    case RTLONG:
      return static_cast<short>(value->resval.rlong);
    case RTREAL:
      return static_cast<short>(value->resval.rreal);
    default:
      return std::nullopt;
  }
}

void applyVariable(NyDbGlarionRenderSettings& settings, const wchar_t* name, short value) {
  if (Korb::equalsNoCase(name, L"RENDERLIGHTCALC")) {
    settings.setLightingModel(value);
  } else if (Korb::equalsNoCase(name, L"RENDERLEVEL")) {
    settings.setRenderTarget(NyDbGlarionRenderSettings::kRenderByLevel);
    settings.setRenderLevel(value);
  } else if (Korb::equalsNoCase(name, L"RENDERTIME")) {
    settings.setRenderTarget(NyDbGlarionRenderSettings::kRenderByTime);
    settings.setRenderTime(value);
  } else if (Korb::equalsNoCase(name, L"RENDERTARGET")) {
    settings.setRenderTarget(value);
  }
}

// A predefined preset is never changed by a variable: its custom copy (made once, then reused)
// takes the change.
void makeCustomCopy(RenderPresetManager& manager, NyDbGlarionRenderSettings& scratch) {
  scratch.setName(
      Korb::formatText(resourceString(kStrCustomPresetName).c_str(), scratch.name().c_str()).c_str());
  scratch.setIsPredefined(false);
  NyDbObjectId id;
  manager.addCustomPreset(scratch, id);
}

}  // namespace

NyRenderPresetReactor::NyRenderPresetReactor() {
  for (const wchar_t* name : kRenderVariables) {
    if (NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(name)) {
      variable->addReactor(this);
    }
  }
}

NyRenderPresetReactor::~NyRenderPresetReactor() {
  for (const wchar_t* name : kRenderVariables) {
    if (NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(name)) {
      variable->removeReactor(this);
    }
  }
}

void NyRenderPresetReactor::setVariable(const wchar_t* name, int value) const {
  resbuf buffer{};
  buffer.restype = RTSHORT;
  buffer.resval.rint = static_cast<short>(value);
  nyedSetVar(name, &buffer);
}

void NyRenderPresetReactor::onActiveSettingsModified(const NyDbObject* object) {
  const auto* settings = NyDbGlarionRenderSettings::cast(object);
  if (!enabled_ || settings == nullptr || writingSettings_) {
    return;
  }
  FlagScope scope(settingVariables_);
  setVariable(L"RENDERLIGHTCALC", settings->lightingModel());
  setVariable(L"RENDERLEVEL", settings->renderLevel());
  setVariable(L"RENDERTIME", settings->renderTime());
  setVariable(L"RENDERTARGET", settings->renderTarget());
}

void NyRenderPresetReactor::onRenderVariableChanged(const NyRxVariable* variable) {
  // While this reactor writes the active settings, the variables it touches (directly, or through
  // the reactor of another document's manager on the same object) must not start another round.
  if (!enabled_ || settingVariables_ || writingSettings_ || variable == nullptr) {
    return;
  }
  FlagScope scope(writingSettings_);
  DocRenderContext* context = getDocRenderContext(getRenderService(), nullptr, true);
  RenderPresetManager* manager = context != nullptr ? context->presetManager() : nullptr;
  if (manager == nullptr) {
    return;
  }
  NyDbGlarionRenderSettings scratch;
  manager->getActivePresetSettings(scratch);
  if (scratch.isPredefined()) {
    makeCustomCopy(*manager, scratch);
  }
  if (const std::optional<short> value = shortValue(variable->name())) {
    applyVariable(scratch, variable->name(), *value);
  }
  NyDbObjectId id;
  manager->updateCustomPreset(scratch, id);
  if (manager->writeActivePreset(scratch) != Korb::eOk) {
    return;
  }
  // The written settings' target may have changed with the level or the time; the variable says
  // the same as the settings.
  if (const std::optional<short> target = shortValue(L"RENDERTARGET"); target != scratch.renderTarget()) {
    FlagScope setting(settingVariables_);
    setVariable(L"RENDERTARGET", scratch.renderTarget());
  }
}

}  // namespace Glarion
