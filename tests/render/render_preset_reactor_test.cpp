// The render variables and the active preset in step, both ways.
#include "render/render_preset_reactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/testkit/temp_folder.h"
#include "hostapi/ed/document.h"
#include "tests/render/render_preset_test_support.h"

namespace {

using namespace PresetTesting;

// Notes which render variables are set, in order.
class VariableLog : public NyRxVariableReactor {
 public:
  // Listens to each of the render variables from construction to destruction, so a test logs only
  // what happens after it declares the log. The destructor has to detach, as the variables outlive
  // it and would keep a pointer to it.
  VariableLog() {
    for (const wchar_t* name : Glarion::kRenderVariables) {
      NyRxVariablesDictionary::get()->getVariable(name)->addReactor(this);
    }
  }
  ~VariableLog() override {
    for (const wchar_t* name : Glarion::kRenderVariables) {
      NyRxVariablesDictionary::get()->getVariable(name)->removeReactor(this);
    }
  }
  // Adds a name for every notification, so a variable set twice appears twice.
  void changed(const NyRxVariable* sender, const NyRxVariableChangedEventArgs& /*args*/) override {
    names.emplace_back(sender->name());
  }
  std::vector<std::wstring> names;
};

class RenderPresetReactor : public PresetTest {
 protected:
  // Creates the render context before the test body. Some tests set a variable first, and without
  // the context no reactor would be there to hear it.
  void SetUp() override { currentContext(); }

  int customCount() const {
    NyStringArray custom;
    presets().listCustomPresets(custom);
    return static_cast<int>(custom.size());
  }
};

// A predefined preset is never changed by a variable: Medium keeps level 5, and a copy with level
// 7 is stored and made active under the name with the suffix.
TEST_F(RenderPresetReactor, ALevelForAPredefinedPresetMakesAndActivatesItsCustomCopy) {
  setVariable(L"RENDERLEVEL", 7);
  const auto settings = active();
  EXPECT_EQ(settings->name(), L"Medium (Custom)");
  EXPECT_FALSE(settings->isPredefined());
  EXPECT_EQ(settings->renderLevel(), 7);
  EXPECT_EQ(settings->renderTarget(), NyDbGlarionRenderSettings::kRenderByLevel);
  EXPECT_EQ(settings->lightingModel(), 1);
  EXPECT_EQ(preset(L"Medium (Custom)")->renderLevel(), 7);
  EXPECT_EQ(preset(L"Medium")->renderLevel(), 5);
  EXPECT_TRUE(preset(L"Medium")->isPredefined());
}

// After the first change the active preset is the custom copy, so the second one changes it in
// place from 7 to 9 and the count stays at 1.
TEST_F(RenderPresetReactor, ASecondLevelReusesTheCustomCopy) {
  setVariable(L"RENDERLEVEL", 7);
  setVariable(L"RENDERLEVEL", 9);
  EXPECT_EQ(customCount(), 1);
  EXPECT_EQ(preset(L"Medium (Custom)")->renderLevel(), 9);
  EXPECT_EQ(active()->renderLevel(), 9);
}

// Setting a time also switches the target to by time, in the stored preset and in the active
// settings, and RENDERTARGET follows.
TEST_F(RenderPresetReactor, ATimeForACustomPresetChangesItAndTheActiveSettings) {
  NyDbObjectId id;
  presets().addCustomPreset(*customPreset(L"Studio", 4), id);
  presets().setActivePresetByName(L"Studio");
  setVariable(L"RENDERTIME", 30);
  EXPECT_EQ(customCount(), 1);
  EXPECT_EQ(preset(L"Studio")->renderTime(), 30);
  EXPECT_EQ(preset(L"Studio")->renderTarget(), NyDbGlarionRenderSettings::kRenderByTime);
  EXPECT_EQ(active()->renderTime(), 30);
  EXPECT_EQ(active()->renderTarget(), NyDbGlarionRenderSettings::kRenderByTime);
  EXPECT_EQ(shortVariable(L"RENDERTARGET"), 1);
}

// Starts from a preset by time, target 1. Level 3 turns the target to 0 and time 25 turns it back
// to 1, all in one custom copy, whose name gets the suffix only once.
TEST_F(RenderPresetReactor, TheTargetVariableAgreesAfterALevelOrATime) {
  presets().setActivePresetByName(L"Coffee-Break Quality");
  ASSERT_EQ(shortVariable(L"RENDERTARGET"), 1);
  setVariable(L"RENDERLEVEL", 3);
  EXPECT_EQ(active()->renderTarget(), 0);
  EXPECT_EQ(shortVariable(L"RENDERTARGET"), 0);
  setVariable(L"RENDERTIME", 25);
  EXPECT_EQ(active()->renderTarget(), 1);
  EXPECT_EQ(shortVariable(L"RENDERTARGET"), 1);
  EXPECT_EQ(active()->name(), L"Coffee-Break Quality (Custom)");
}

TEST_F(RenderPresetReactor, TheLightingAndTargetVariablesReachTheActivePreset) {
  NyDbObjectId id;
  presets().addCustomPreset(*customPreset(L"Studio", 4), id);
  presets().setActivePresetByName(L"Studio");
  setVariable(L"RENDERLIGHTCALC", 2);
  setVariable(L"RENDERTARGET", 1);
  EXPECT_EQ(active()->lightingModel(), 2);
  EXPECT_EQ(active()->renderTarget(), 1);
  EXPECT_EQ(active()->renderLevel(), 4);
}

TEST_F(RenderPresetReactor, WritingTheActiveSettingsSetsTheFourVariablesInOrderAndNothingElse) {
  NyDbObjectId id;
  // The active settings are built before the log starts, so that variables set on that occasion
  // are not counted.
  presets().getActiveSettingsId(id);
  VariableLog log;
  ASSERT_EQ(presets().setActivePresetByName(L"Overnight Quality"), Korb::eOk);
  EXPECT_EQ(log.names,
            (std::vector<std::wstring>(Glarion::kRenderVariables.begin(), Glarion::kRenderVariables.end())));
  EXPECT_EQ(shortVariable(L"RENDERLIGHTCALC"), 2);
  EXPECT_EQ(shortVariable(L"RENDERTIME"), 720);
  EXPECT_EQ(shortVariable(L"RENDERTARGET"), 1);
  // The variables it set did not come back as a change of the preset.
  EXPECT_EQ(customCount(), 0);
  EXPECT_EQ(active()->name(), L"Overnight Quality");
}

TEST_F(RenderPresetReactor, ADisabledReactorIgnoresBothWays) {
  presets().presetsReactor()->setEnabled(false);
  setVariable(L"RENDERLEVEL", 7);
  EXPECT_EQ(active()->name(), L"Medium");
  EXPECT_EQ(customCount(), 0);
  // The value 1 is neither Medium's 5 nor High's 10, so the check below shows whether the disabled
  // reactor wrote the variable.
  setVariable(L"RENDERLEVEL", 1);
  presets().setActivePresetByName(L"High");
  EXPECT_EQ(shortVariable(L"RENDERLEVEL"), 1);
  presets().presetsReactor()->setEnabled(true);
  // High is active already, yet activating it again writes the active settings, and the enabled
  // reactor now brings the variable to 10.
  presets().setActivePresetByName(L"High");
  EXPECT_EQ(shortVariable(L"RENDERLEVEL"), 10);
}

// After the reopening the active settings come from the file and were not made by the manager, so
// its reactor has to be attached to an object it finds.
TEST_F(RenderPresetReactor, ActiveSettingsThatExistedBeforeTheManagerAreFollowedToo) {
  Korb::Testkit::TempFolder folder;
  presets().setActivePresetByName(L"Low");
  std::wstring error;
  const std::wstring path = folder.hostPath("reopened.json");
  ASSERT_TRUE(nyDocManagerPtr()->saveDocument(document(), path, error));
  nyDocManagerPtr()->closeDocument(document());
  ASSERT_NE(nyDocManagerPtr()->openDocument(path, error), nullptr) << Korb::toUtf8(error);

  ASSERT_EQ(presets().setActivePresetByName(L"High"), Korb::eOk);
  EXPECT_EQ(shortVariable(L"RENDERLEVEL"), 10);
  EXPECT_EQ(shortVariable(L"RENDERLIGHTCALC"), 2);
  // Attached once, however often the active settings are asked for.
  NyDbObjectId id;
  presets().getActiveSettingsId(id);
  presets().getActiveSettingsId(id);
  NyDbObjectPointer<NyDbGlarionRenderSettings> activeObject(id, NyDb::kForRead);
  const auto& reactors = activeObject->reactors();
  EXPECT_EQ(std::count(reactors.begin(), reactors.end(), presets().presetsReactor()), 1);
}

TEST_F(RenderPresetReactor, TwoEnabledReactorsOnOneDrawingSettleOnOneChange) {
  // A second manager of the same document, its reactor enabled as well: the two must not set each
  // other off for ever.
  RenderPresetManager second(document());
  second.initPredefinedPresets();
  second.createPresetReactor();
  setVariable(L"RENDERLEVEL", 6);
  EXPECT_EQ(customCount(), 1);
  EXPECT_EQ(active()->renderLevel(), 6);
  EXPECT_EQ(shortVariable(L"RENDERLEVEL"), 6);
  // The second manager is a local object, so its reactors are detached before it goes.
  second.detachPresetReactors();
}

TEST_F(RenderPresetReactor, AClosedDrawingsReactorNoLongerListens) {
  nyDocManagerPtr()->closeDocument(document());
  NyApDocument* next = nyDocManagerPtr()->newDocument();
  setVariable(L"RENDERLEVEL", 4);
  // With false the context is only looked up. Null shows that the change made none for the new
  // drawing; presets() would have created one.
  EXPECT_EQ(getDocRenderContext(getRenderService(), next, false), nullptr);
}

}  // namespace
