#pragma once
// Keeps the render variables RENDERLIGHTCALC, RENDERLEVEL, RENDERTIME and RENDERTARGET and the
// drawing's active settings in step, both ways. A change of a variable while a predefined preset is
// active makes a custom copy of it ("<name> (Custom)") that becomes active, so the predefined preset
// itself never changes. One per document, owned by its preset manager; only the active document's
// reactor is enabled.
#include <array>

#include "hostapi/db/object_reactor.h"
#include "hostapi/ed/system_variables.h"

namespace Glarion {

inline constexpr std::array<const wchar_t*, 4> kRenderVariables = {L"RENDERLIGHTCALC", L"RENDERLEVEL",
                                                                   L"RENDERTIME", L"RENDERTARGET"};

class NyRenderPresetReactor : public NyDbObjectReactor, public NyRxVariableReactor {
 public:
  // Enabled, and a reactor of each of the four variables the host has.
  NyRenderPresetReactor();
  // Leaves the variables; the database objects are left by the manager (detachPresetReactors).
  ~NyRenderPresetReactor() override;
  NyRenderPresetReactor(const NyRenderPresetReactor&) = delete;
  NyRenderPresetReactor& operator=(const NyRenderPresetReactor&) = delete;

  void objectModified(const NyDbObject* object) override { onActiveSettingsModified(object); }
  void changed(const NyRxVariable* variable, const NyRxVariableChangedEventArgs& /*args*/) override {
    onRenderVariableChanged(variable);
  }

  // The active settings were written: the four variables take their values.
  void onActiveSettingsModified(const NyDbObject* object);
  // A variable was set: the active preset (or a custom copy of a predefined one) takes the value.
  void onRenderVariableChanged(const NyRxVariable* variable);

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  void setVariable(const wchar_t* name, int value) const;

  // Set while this reactor sets the variables, whose notices then come back to it.
  bool settingVariables_ = false;
  // Set while this reactor writes the active settings, whose notices then come back to it.
  bool writingSettings_ = false;
  bool enabled_ = true;
};

}  // namespace Glarion
