// The sun properties palette: SUNPROPERTIES and SUNPROPERTIESCLOSE, its state XML kept between runs,
// the refresh it posts, its help key, paper space, and damaged states and defaults.
#include <gtest/gtest.h>

#include <fstream>

#include "core/resource_handle_switch.h"
#include "host/mfc/message_queue.h"
#include "host/testkit/com_failures.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/ui/palette_framework.h"
#include "host/ui/property_inspector_control.h"
#include "host/win/host_folders.h"
#include "host/win/keyboard_state.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/sun.h"
#include "hostapi/win/resource_library.h"
#include "lighting/light_commands.h"
#include "lighting/light_palette_sets.h"
#include "lighting/lighting_resources.h"
#include "lighting/sun_palette_container.h"
#include "lighting/sun_property_esw.h"
#include "lighting/viewport_monitor.h"

namespace {

class SunPaletteContainerForTests final : public SunPaletteContainer {
 public:
  void refresh() override {}
};

void setVariable(const wchar_t* name, NyVariableValue value) {
  NyRxVariablesDictionary::get()->getVariable(name)->restoreValue(value);
}

// std::get works only for a variable that holds a short; it doesn't convert another type.
int shortVariable(const wchar_t* name) {
  NyVariableValue value;
  nyedGetVarValue(name, value);
  return std::get<short>(value);
}

class SunPalette : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx")); }
  // The set and the monitor go while the session member still lives. Some tests have already
  // destroyed the set by now, so the call also has to work without one.
  void TearDown() override {
    destroySunPropertyPaletteSet();
    NyViewportMonitor::destroy();
  }

  // Valid only while a set exists. The reference dies with the set, so tests fetch it again after
  // reopen or writeState.
  NyVwSunPropertyESW& palette() { return *sunPropertyPaletteSet->palette(); }
  CLightGroupCtrl& pane() { return *palette().inspector().locationGroup(); }
  // Closes the set and makes it anew, as the next run of the host does.
  void reopen() {
    destroySunPropertyPaletteSet();
    SunPropertiesCommand();
    ASSERT_NE(sunPropertyPaletteSet, nullptr);
  }
  // Puts setState into a saved palette state and opens the palette from it. A set must exist to
  // give its file's path, and it is destroyed before the file is written because closing it saves
  // its own state there.
  void writeState(const std::string& setState) {
    SunPropertiesCommand();
    const std::filesystem::path file = Korb::paletteStateFile(*sunPropertyPaletteSet);
    destroySunPropertyPaletteSet();
    Korb::Testkit::writeTextFile(file,
                                 "<PaletteSetState Dock=\"Float\" Left=\"0\" Top=\"0\" Width=\"251\" "
                                 "Height=\"450\" AutoHide=\"0\"><SunProperties>" +
                                     setState + "</SunProperties></PaletteSetState>");
    SunPropertiesCommand();
  }

  Korb::Testkit::HostSession session;
};

}  // namespace

TEST_F(SunPalette, OpensShownWithTheSunsPropertiesAndTheLocationAndCloses) {
  const std::wstring printed = Korb::Testkit::printedBy([] { SunPropertiesCommand(); });
  ASSERT_NE(sunPropertyPaletteSet, nullptr);
  EXPECT_TRUE(sunPropertyPaletteSet->IsVisible());
  EXPECT_EQ(shortVariable(L"SUNPROPERTIESSTATE"), 1);
  Korb::InspectorView* inspector = Korb::InspectorView::shown();
  ASSERT_NE(inspector, nullptr);
  const auto categories = inspector->categories();
  ASSERT_EQ(categories.size(), 5u);
  std::size_t properties = 0;
  for (const auto& category : categories) properties += category.properties.size();
  EXPECT_EQ(properties, 19u);
  // 0.58 is the share of the upper part when no saved state says otherwise.
  EXPECT_EQ(palette().inspector().coupledGroup()->GetTopToWholeRatio(), 0.58);
  EXPECT_NE(pane().textWindow()->GetPlainText().find(L"City:"), std::wstring::npos);
  SunPropertiesCloseCommand();
  // Closing hides the set and keeps the object, so the pointer can still be used here.
  EXPECT_FALSE(sunPropertyPaletteSet->IsVisible());
  EXPECT_EQ(shortVariable(L"SUNPROPERTIESSTATE"), 0);
  SunPropertiesCloseCommand();  // hidden already: nothing happens
  EXPECT_EQ(shortVariable(L"SUNPROPERTIESSTATE"), 0);
}

TEST_F(SunPalette, ATimeThatNoValueNamesShowsAsItsNumber) {
  SunPropertiesCommand();
  NyDbObjectId sunId;
  ASSERT_EQ(palette().sunId(sunId), 0);
  {
    // The block closes the sun before the inspector is asked, so the property is not read while
    // the sun is open for writing.
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
    NyDbDate date = sun->dateTime();
    date.setTime(23, 50, 0);
    sun->setDateTime(date);
  }
  Korb::InspectorProperty shown;
  ASSERT_TRUE(Korb::InspectorView::shown()->describe(L"Time", shown));
  // The 96 choices are numbered from 0, so the last is 95. The time 23:50 gives 96, which has no
  // choice to name it, and the number itself is shown.
  EXPECT_EQ(shown.value, L"96");
  EXPECT_EQ(shown.choices.size(), 96u);
}

TEST_F(SunPalette, EachSunPropertiesPostsOneRefresh) {
  SunPropertiesCommand();
  // Empties the queue of what the first command posted, so that the count below starts from a
  // settled state.
  Korb::MessageQueue::instance().pump();
  Korb::InspectorView* inspector = Korb::InspectorView::shown();
  ASSERT_NE(inspector, nullptr);
  const int first = inspector->refreshCount();
  NyVwSunPropertyPaletteSet* set = sunPropertyPaletteSet;
  SunPropertiesCommand();
  // The refresh is posted and not made within the command; without pumping, the count would not
  // have moved yet.
  Korb::MessageQueue::instance().pump();
  EXPECT_EQ(sunPropertyPaletteSet, set);
  EXPECT_EQ(inspector->refreshCount(), first + 1);
}

TEST_F(SunPalette, TheStateIsKeptAndRestored) {
  SunPropertiesCommand();
  // 0.3 differs from the default 0.58, so finding it after reopening proves that it came from the
  // file.
  palette().inspector().coupledGroup()->SetTopToWholeRatio(0.3);
  pane().collapsibleGroup()->SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(kRyUiHitChevron), 0);
  reopen();
  EXPECT_DOUBLE_EQ(palette().inspector().coupledGroup()->GetTopToWholeRatio(), 0.3);
  EXPECT_TRUE(pane().collapsibleGroup()->IsMinimized());
  EXPECT_TRUE(palette().optionsLoaded());
  // Reads what was written when reopen destroyed the first set.
  const std::string saved = Korb::Testkit::readTextFile(Korb::paletteStateFile(*sunPropertyPaletteSet));
  EXPECT_NE(saved.find("SunPropertiesName=\"Sun Properties\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("<GROUPCTRL_BOTTOM minimized=\"1\""), std::string::npos) << saved;
}

TEST_F(SunPalette, AStateOfAnotherPaletteNameOrAnUnreadableRatioKeepsTheDefaults) {
  struct Case {
    const char* attributes;
    double ratio;
    bool minimized;
  };
  // The palette name is compared without regard to case. Another name rejects the whole state, the
  // minimized group included. A ratio that is missing, empty, not a number or outside 0 to 1 costs
  // only the ratio: 1.5 gives 0.58, yet the group is still minimized.
  const Case cases[] = {
      {"SunPropertiesName=\"sun properties\" topToWholeRatio=\"0.25\"", 0.25, true},
      {"SunPropertiesName=\"Light List\" topToWholeRatio=\"0.25\"", 0.58, false},
      {"SunPropertiesName=\"Sun Properties\"", 0.58, true},
      {"SunPropertiesName=\"Sun Properties\" topToWholeRatio=\"\"", 0.58, true},
      {"SunPropertiesName=\"Sun Properties\" topToWholeRatio=\"1.5\"", 0.58, true},
      {"SunPropertiesName=\"Sun Properties\" topToWholeRatio=\"-0.1\"", 0.58, true},
      {"SunPropertiesName=\"Sun Properties\" topToWholeRatio=\"half\"", 0.58, true},
  };
  for (const Case& c : cases) {
    writeState(std::string("<SunPropertiesSet ") + c.attributes +
               "><GROUPCTRL_BOTTOM minimized=\"1\" style=\"0\"/></SunPropertiesSet>");
    ASSERT_NE(sunPropertyPaletteSet, nullptr);
    EXPECT_DOUBLE_EQ(palette().inspector().coupledGroup()->GetTopToWholeRatio(), c.ratio) << c.attributes;
    EXPECT_EQ(pane().collapsibleGroup()->IsMinimized(), c.minimized) << c.attributes;
  }
}

TEST_F(SunPalette, AStateThatIsNoXmlOpensWithTheDefaults) {
  SunPropertiesCommand();
  const std::filesystem::path file = Korb::paletteStateFile(*sunPropertyPaletteSet);
  // Destroyed before the damaged file is written; otherwise the set would save a good state over
  // it.
  destroySunPropertyPaletteSet();
  Korb::Testkit::writeTextFile(file, "<PaletteSetState><SunProperties>");
  SunPropertiesCommand();
  ASSERT_NE(sunPropertyPaletteSet, nullptr);
  EXPECT_DOUBLE_EQ(palette().inspector().coupledGroup()->GetTopToWholeRatio(), 0.58);
  EXPECT_FALSE(pane().collapsibleGroup()->IsMinimized());
  // The palette opens all the same, and this flag alone tells that no options came from the file.
  EXPECT_FALSE(palette().optionsLoaded());
}

TEST_F(SunPalette, ASaveThatMeetsAnXmlFailureAnswersFalse) {
  SunPropertiesCommand();
  const std::filesystem::path file = Korb::paletteStateFile(*sunPropertyPaletteSet);
  // A good save first, so that there is a file whose content each failed save can be compared
  // with.
  Korb::savePaletteSetState(*sunPropertyPaletteSet);
  const std::string kept = Korb::Testkit::readTextFile(file);
  const Korb::Testkit::ComFailureScope failures;
  // Two different steps of building the XML fail in turn: setting an attribute and adding an
  // element.
  for (const wchar_t* operation : {L"IXMLDOMElement::setAttribute", L"IXMLDOMNode::appendChild"}) {
    Korb::Testkit::failComOperation(operation, E_FAIL, -1);
    EXPECT_FALSE(Korb::savePaletteSetState(*sunPropertyPaletteSet)) << operation;
    // Cleared in each round; otherwise the failing setAttribute would still be armed and hide
    // whether appendChild is handled.
    Korb::Testkit::clearComFailures();
    EXPECT_EQ(Korb::Testkit::readTextFile(file), kept);  // the state file is left as it was
  }
}

TEST_F(SunPalette, F1OpensTheSunWindowHelpUnlessShiftIsHeld) {
  SunPropertiesCommand();
  for (bool shift : {false, true}) {
    Korb::Testkit::clearHelp();
    // Shift stays held until the queue is pumped, as the posted key is handled only then. It is
    // released before the checks, so a failed one can't leave it down.
    Korb::holdKey(VK_SHIFT, shift);
    palette().PostMessage(WM_KEYF1, 0, 0);
    Korb::MessageQueue::instance().pump();
    Korb::holdKey(VK_SHIFT, false);
    const auto& calls = Korb::Testkit::helpCalls();
    if (shift) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].topic, L"SunWindow");
    }
  }
}

TEST_F(SunPalette, InPaperSpaceTheCommandOnlySaysSoAndEveryPropertyIsReadOnly) {
  SunPropertiesCommand();
  // TILEMODE 0 with CVPORT 1 puts the drawing in paper space itself, not in a viewport of a
  // layout. The palette is already open and has to turn read-only.
  setVariable(L"TILEMODE", short{0});
  setVariable(L"CVPORT", short{1});
  Korb::InspectorView* inspector = Korb::InspectorView::shown();
  ASSERT_NE(inspector, nullptr);
  for (const auto& category : inspector->categories()) {
    for (const auto& property : category.properties) EXPECT_TRUE(property.readOnly) << property.name;
  }
  // The open set has to go first: only then does a null pointer afterwards show that the command
  // made none.
  destroySunPropertyPaletteSet();
  const std::wstring printed = Korb::Testkit::printedBy([] { SunPropertiesCommand(); });
  EXPECT_EQ(sunPropertyPaletteSet, nullptr);
  EXPECT_NE(printed.find(lightingString(2634)), std::wstring::npos) << printed;
  // Back to model space before TearDown.
  setVariable(L"TILEMODE", short{1});
  setVariable(L"CVPORT", short{2});
}

TEST_F(SunPalette, TheCompositeFailsWithoutItsCoupledGroupAndSkipsBadDefaultOptions) {
  // Never successfully created, so it has neither a coupled group nor an inspector; the last check
  // uses it again.
  CSunProInspector orphan;
  SunPaletteContainerForTests container;
  EXPECT_EQ(orphan.Create(nullptr, &container, RECT{0, 0, 100, 100}, 0.58), -1);
  EXPECT_EQ(LoadDefaultInspectorOptions(orphan), 0);  // no inspector

  SunPropertiesCommand();
  CSunProInspector& composite = palette().inspector();
  LONG flags = 0;
  // A mark that differs from the default 96: it shows whether a load touched the flags.
  composite.inspector()->put_OptionFlags(7);
  Korb::Testkit::TempFolder folder;
  Korb::Testkit::writeTextFile(
      folder / "Broken.dll",
      R"({"format": "korb-resources-1", "rcdata": {"2268": "<sunpropesw_options><rpref"}})");
  // The temporary folder is current only while Broken.dll is loaded, so other resources still come
  // from the usual one.
  const std::filesystem::path resources = Korb::resourceFolder();
  Korb::setResourceFolder(folder.path());
  HINSTANCE broken = NyUtResource::loadDll(L"Broken.dll");
  Korb::setResourceFolder(resources);
  ASSERT_NE(broken, nullptr);
  {
    // Resources are looked up in the broken library until the end of this block. Its options break
    // off inside a tag, so the load answers 0 and the flags keep their 7.
    const ResourceHandleSwitch switched(broken);
    EXPECT_EQ(LoadDefaultInspectorOptions(composite), 0);
  }
  composite.inspector()->get_OptionFlags(&flags);
  EXPECT_EQ(flags, 7);
  {
    const ResourceHandleSwitch switched(lightingResources());
    EXPECT_EQ(LoadDefaultInspectorOptions(composite), 1);
  }
  composite.inspector()->get_OptionFlags(&flags);
  // The same call with the good library replaces the mark 7, so the earlier 0 was due to the
  // damaged options alone.
  EXPECT_EQ(flags, 96);
  // Freed only after the switch to it has ended with its block.
  NyUtResource::freeDll(broken);
  EXPECT_EQ(RemoveSunProperties(orphan), 1);  // an empty manager
}
