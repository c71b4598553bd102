// Task dialogs by id from the host's task-dialog source, answered by the driver, and the hideable
// ones whose remembered answers the host keeps in the profile folder.
#include "hostapi/ui/task_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "host/ed/input_queue.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/ui/hideable_dialogs.h"
#include "host/win/host_folders.h"
#include "hostapi/ed/main_window.h"
#include "tests/host/mfc/ui_test_support.h"

namespace {

// Loads task dialogs by id from one source, shows them with answers queued in the driver or typed
// as script lines, and checks the button returned and what the driver recorded. For hideable
// dialogs a ticked answer passes into the settings dictionary and on to a JSON file in the profile
// folder, from which a later show is answered. Tests that write this file themselves must do so
// before the dialog or the dictionary reads it, and clear the answers held in memory if they were
// read before. Damaged, foreign or unreadable contents have to end in the dialog being shown
// normally.
constexpr const wchar_t* kSource = L"/NyTaskDialogs;component/TaskDialogs.xaml";

class TaskDialogTest : public UiTest::Fixture {
 protected:
  // Every test gets its own empty profile folder, so an answer remembered in one cannot press a
  // button in another.
  void SetUp() override { Korb::setProfileFolder(profile_.path()); }
  void TearDown() override { Korb::setProfileFolder(keptProfile_); }
  // Gives null when the id or the source is unknown, so tests that call Show on the result
  // directly depend on a known id.
  std::unique_ptr<RyTaskDialog> load(const wchar_t* id, const RyTaskDialog::Parameters& parameters = {}) {
    return RyTaskDialog::LoadFromFile(kSource, id, parameters);
  }
  // Initialised while the fixture is built, before SetUp changes the folder, so it holds the one
  // that TearDown must put back.
  std::filesystem::path keptProfile_ = Korb::profileFolder();
  Korb::Testkit::TempFolder profile_;
};

class KnownTaskDialog : public TaskDialogTest, public testing::WithParamInterface<std::wstring> {};

TEST_P(KnownTaskDialog, LoadsWithTextsButtonsFromOneThousandAndOneAndADefault) {
  const auto dialog = load(GetParam().c_str());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetId(), GetParam());
  EXPECT_FALSE(dialog->GetTitle().empty());
  EXPECT_FALSE(dialog->GetMainInstruction().empty());
  ASSERT_FALSE(dialog->GetButtons().empty());
  // Ids must run on without a gap in button order: 1001, 1002, 1003. A skipped or repeated number
  // fails at the first button that is off.
  int expected = 1001;
  bool defaultIsAButton = false;
  for (const RyTaskDialogButton& button : dialog->GetButtons()) {
    EXPECT_EQ(button.id, expected++);
    EXPECT_FALSE(button.text.empty());
    defaultIsAButton = defaultIsAButton || button.id == dialog->GetDefaultButton();
  }
  EXPECT_TRUE(defaultIsAButton);
  // Reads as an implication: a dialog that is not hideable passes whatever its check box text is.
  EXPECT_TRUE(!dialog->IsHideable() || !dialog->GetCheckBoxText().empty())
      << "a hideable dialog has its check box";
}

// The ids contain dots, which GoogleTest does not allow in test names, so each goes through
// caseNameOf first.
INSTANTIATE_TEST_SUITE_P(
    Ids, KnownTaskDialog,
    testing::Values(L"Plandor.TorvelinMediumTexNotInstalled", L"Plandor.TorvelinMediumTexNotInstalledLight",
                    L"Plandor.TorvelinMediumTexTobeInstalled", L"Plandor.RenderScaleSettings",
                    L"Units.RenderEngine", L"Render.NoFacesToRender", L"Render.SoftOutOfMemory",
                    L"Render.OutOfMemory", L"Crx.SunWarning", L"Dovrane.SunlightAndExposure",
                    L"Dovrane.PhotometricDistantLights", L"Materials.LibraryInUse",
                    L"MaterialUI.MaterialInUse", L"ObjectName.NoFolderAccess",
                    L"Plandor.TorvelinMaterialLibNotInstalled", L"Plandor.TorvelinMaterialTexNotInstalled",
                    L"Plandor.TorvelinMaterialLibNotFound", L"Plandor.TorvelinMaterialTexNotFound",
                    L"MaterialUI.MigrateMaterial"),
    [](const auto& info) { return Korb::Testkit::caseNameOf(Korb::toUtf8(info.param)); });

TEST_F(TaskDialogTest, AnUnknownIdOrSourceCannotBeLoaded) {
  EXPECT_EQ(load(L"Render.NoSuchDialog"), nullptr);
  EXPECT_EQ(load(L"render.nofacestorender"), nullptr) << "ids are exact";
  EXPECT_EQ(RyTaskDialog::LoadFromFile(L"/Other;component/TaskDialogs.xaml", L"Render.NoFacesToRender"),
            nullptr);
  EXPECT_EQ(RyTaskDialog::LoadFromFile(nullptr, L"Render.NoFacesToRender"), nullptr);
  // The hosted form is constructed even when its load fails. Show then answers -1 and the driver
  // records no dialog.
  RyHostTaskDialog hosted(kSource, L"Render.NoSuchDialog");
  EXPECT_FALSE(hosted.IsLoaded());
  EXPECT_EQ(hosted.Show(nyedGetMainWindow()), -1);
  EXPECT_TRUE(driver().taskDialogs().empty());
}

TEST_F(TaskDialogTest, ALoadThatTheTestMakesFailLoadsNothing) {
  // The count of 1 uses the failure up on the first load, so the second load of the same id
  // succeeds.
  Korb::Testkit::failOperation(L"loadTaskDialog:Render.OutOfMemory", 1);
  EXPECT_EQ(load(L"Render.OutOfMemory"), nullptr);
  EXPECT_NE(load(L"Render.OutOfMemory"), nullptr);
}

TEST_F(TaskDialogTest, ParametersFillTheirPlaceholders) {
  const auto dialog = load(L"Plandor.TorvelinMediumTexTobeInstalled", {{L"ProductName", L"KORB 2024"}});
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->GetContent().find(L"KORB 2024 must close"), std::wstring::npos);
  EXPECT_EQ(dialog->GetButtons()[0].text, L"Close KORB 2024 and install now");
  const auto path = load(L"Materials.LibraryInUse", {{L"LibraryPath", L"C:\\lib\\a.torvlib"}});
  // Position 0 means that the content starts with the path, so nothing of the placeholder is left
  // in front of it.
  EXPECT_EQ(path->GetContent().find(L"C:\\lib\\a.torvlib is open"), 0u);
}

TEST_F(TaskDialogTest, TheDriversAnswerOrElseTheDefaultIsPressed) {
  const auto dialog = load(L"Render.OutOfMemory");
  // Answers are taken in the order queued, one for each show. 1777 is no button of this dialog, so
  // it is used up, recorded as refused, and the default 1002 is pressed. The third show finds the
  // queue empty and takes the default as well.
  driver().answerTaskDialog(1001);
  driver().answerTaskDialog(1777);
  EXPECT_EQ(dialog->Show(nyedGetMainWindow()), 1001);
  EXPECT_EQ(dialog->Show(nyedGetMainWindow()), 1002) << "no such button: the default";
  EXPECT_EQ(dialog->Show(nullptr), 1002) << "nothing queued: the default";
  const auto& shown = driver().taskDialogs();
  // Asserted, not merely expected, because the lines below index three records.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].owner, nyedGetMainWindow());
  EXPECT_FALSE(shown[0].tookDefault);
  EXPECT_EQ(shown[1].refusedAnswer, 1777);
  EXPECT_TRUE(shown[1].tookDefault);
  EXPECT_TRUE(shown[2].tookDefault);
  EXPECT_EQ(shown[2].owner, nullptr);
}

TEST_F(TaskDialogTest, AScriptLineAnswersWhenItIsNext) {
  // Two lines are typed but one dialog is shown, so that the end of the test can tell whether a
  // show takes more than its own line.
  Korb::Testkit::type({L"@taskdialog 1001", L"@taskdialog 1002"});
  std::wstring reported;
  driver().setReportSink([&](const std::wstring& text) { reported += text; });
  EXPECT_EQ(load(L"Dovrane.SunlightAndExposure")->Show(nullptr), 1001);
  // The sink holds a reference to the local string, so it is removed before that string goes away.
  driver().setReportSink(nullptr);
  EXPECT_EQ(reported,
            L"[Task dialog Dovrane.SunlightAndExposure] Sun\n"
            L"  Adjust the exposure for sunlight?\n"
            L"  With the sun on, renders can come out too bright or too dark. The exposure settings let you "
            L"balance "
            L"them.\n"
            L"  Buttons: <1001 Adjust the exposure settings> <1002 Keep the current exposure>\n"
            L"  Pressed: 1001 Adjust the exposure settings\n");
  std::wstring rest;
  // The second line is still in the queue, which shows that the dialog took one line and no more.
  EXPECT_TRUE(Korb::InputQueue::instance().takeWindowAnswer(L"taskdialog", rest));
  EXPECT_EQ(rest, L"1002");
}

TEST_F(TaskDialogTest, ATickedHideableDialogRemembersItsAnswerAndIsNotShownAgain) {
  const wchar_t* id = L"Plandor.TorvelinMediumTexNotInstalled";
  RyHideableDialogSettings* remembered = RyTaskDialog::GetHideableDialogSettingsDictionary();
  EXPECT_FALSE(remembered->ContainsKey(id));
  // The second argument ticks the check box, and that is what makes the answer be kept.
  driver().answerTaskDialog(1002, true);
  EXPECT_EQ(load(id)->Show(nyedGetMainWindow()), 1002);
  EXPECT_TRUE(remembered->ContainsKey(id));
  EXPECT_EQ(remembered->GetResult(id), 1002);
  EXPECT_TRUE(std::filesystem::exists(profile_ / "HideableTaskDialogs.json"));

  // A different answer is queued on purpose: getting 1002 back shows that the remembered one won.
  // The driver still records this second show, marked as remembered.
  driver().answerTaskDialog(1001);
  EXPECT_EQ(load(id)->Show(nyedGetMainWindow()), 1002) << "answered from memory";
  ASSERT_EQ(driver().taskDialogs().size(), 2u);
  EXPECT_TRUE(driver().taskDialogs()[1].remembered);
  EXPECT_EQ(driver().pendingMessageBoxAnswers(), 0u);

  // A later run of the host with the same profile remembers it too.
  Korb::HideableDialogs::instance().clear();
  // The answers in memory were cleared just before, so the next lookup has to read this file. The
  // dictionary pointer fetched at the start stays in use and follows the new contents: the new id
  // is found and the old one is gone.
  Korb::Testkit::writeTextFile(profile_ / "HideableTaskDialogs.json",
                               "{\"MaterialUI.MigrateMaterial\": 1002}");
  EXPECT_TRUE(remembered->ContainsKey(L"MaterialUI.MigrateMaterial"));
  EXPECT_FALSE(remembered->ContainsKey(id));
  EXPECT_TRUE(remembered->Remove(L"MaterialUI.MigrateMaterial"));
  EXPECT_FALSE(remembered->ContainsKey(L"MaterialUI.MigrateMaterial"));
}

// Without the dictionary a hideable dialog is shown every time and remembers nothing.
TEST_F(TaskDialogTest, WithoutTheDictionaryAHideableDialogIsAlwaysShown) {
  const wchar_t* id = L"Plandor.TorvelinMediumTexNotInstalled";
  // No count is given, so the failure lasts through both shows until it is cleared.
  Korb::Testkit::failOperation(L"GetHideableDialogSettingsDictionary");
  EXPECT_EQ(RyTaskDialog::GetHideableDialogSettingsDictionary(), nullptr);
  driver().answerTaskDialog(1002, true);
  EXPECT_EQ(load(id)->Show(nullptr), 1002);
  driver().answerTaskDialog(1001);
  EXPECT_EQ(load(id)->Show(nullptr), 1001);
  // Needed before the last check, which would otherwise call through a null dictionary.
  Korb::Testkit::clearFailures();
  EXPECT_FALSE(RyTaskDialog::GetHideableDialogSettingsDictionary()->ContainsKey(id));
}

TEST_F(TaskDialogTest, ADamagedMemoryFileRemembersNothing) {
  Korb::Testkit::writeTextFile(profile_ / "HideableTaskDialogs.json", "{not json");
  EXPECT_FALSE(
      RyTaskDialog::GetHideableDialogSettingsDictionary()->ContainsKey(L"MaterialUI.MigrateMaterial"));
  // No answer is queued, so 1002 is the default button and not something recovered from the
  // damaged file.
  EXPECT_EQ(load(L"MaterialUI.MigrateMaterial")->Show(nullptr), 1002);
}

// Buttons 1001-1003: any other remembered number is no answer of this dialog, and an integer that
// does not fit an int must not be cut into one (4294968299 would become 1003).
TEST_F(TaskDialogTest, ARememberedAnswerTheDialogDoesNotHaveIsDroppedAndTheDialogShown) {
  const wchar_t* id = L"Plandor.TorvelinMediumTexNotInstalled";
  // -4294966293 is 1003 minus 2 to the 32nd, so cutting it to 32 bits would also give a real
  // button. In the same way 1002.5 would become 1002 if its fraction were dropped, and the quoted
  // 1002 is text and not a number.
  for (const char* stored : {"5", "-1", "0", "4294968299", "-4294966293", "1002.5", "\"1002\"", "null"}) {
    Korb::HideableDialogs::instance().clear();
    Korb::Testkit::writeTextFile(profile_ / "HideableTaskDialogs.json",
                                 std::string("{\"Plandor.TorvelinMediumTexNotInstalled\": ") + stored + "}");
    // Empties the driver's records, so that each round can expect exactly one shown dialog.
    driver().reset();
    driver().answerTaskDialog(1001);
    EXPECT_EQ(load(id)->Show(nullptr), 1001) << stored;
    ASSERT_EQ(driver().taskDialogs().size(), 1u) << stored;
    EXPECT_FALSE(driver().taskDialogs()[0].remembered) << stored;
    EXPECT_FALSE(RyTaskDialog::GetHideableDialogSettingsDictionary()->ContainsKey(id)) << stored;
    Korb::HideableDialogs::instance().clear();  // read again from the file: the answer is gone there too
    Korb::Testkit::writeTextFile(profile_ / "HideableTaskDialogs.json", "{}");
  }
  Korb::HideableDialogs::instance().clear();
  // The counter-case: 1003 is a button of this dialog, so it is returned although no answer is
  // queued.
  Korb::Testkit::writeTextFile(profile_ / "HideableTaskDialogs.json",
                               "{\"Plandor.TorvelinMediumTexNotInstalled\": 1003}");
  EXPECT_EQ(load(id)->Show(nullptr), 1003) << "a button of the dialog is answered from memory";
}

TEST_F(TaskDialogTest, ADroppedAnswerLeavesTheProfileFile) {
  Korb::Testkit::writeTextFile(
      profile_ / "HideableTaskDialogs.json",
      "{\"Plandor.TorvelinMediumTexNotInstalled\": 5, \"MaterialUI.MigrateMaterial\": 1002}");
  // The result does not matter here. Showing the dialog is what finds the stored 5 unusable and
  // drops it.
  load(L"Plandor.TorvelinMediumTexNotInstalled")->Show(nullptr);
  // The whole text is compared: the file is rewritten without the dropped entry, and the other
  // dialog's answer is kept.
  EXPECT_EQ(Korb::Testkit::readTextFile(profile_ / "HideableTaskDialogs.json"),
            "{\n \"MaterialUI.MigrateMaterial\": 1002\n}\n");
}

TEST_F(TaskDialogTest, AFifoWhereTheAnswersAreKeptIsReadAsNoAnswers) {
  // Opening a FIFO for reading normally blocks until someone writes to it, so a plain open here
  // would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((profile_ / "HideableTaskDialogs.json").c_str(), 0600), 0);
  // Capture starts before the show, because the file is read, and the complaint naming it written,
  // during that call.
  testing::internal::CaptureStderr();
  driver().answerTaskDialog(1001);
  EXPECT_EQ(load(L"MaterialUI.MigrateMaterial")->Show(nullptr), 1001);
  EXPECT_FALSE(driver().taskDialogs()[0].remembered);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("HideableTaskDialogs.json"), std::string::npos);
}

// A folder where the file should be: the answers cannot be kept, and ticking the box says so.
TEST_F(TaskDialogTest, TickingTheBoxWhenTheProfileCannotBeWrittenSaysItIsNotRemembered) {
  std::filesystem::create_directory(profile_ / "HideableTaskDialogs.json");
  const wchar_t* id = L"Plandor.TorvelinMediumTexNotInstalled";
  testing::internal::CaptureStderr();
  // The failed save does not change the outcome of the show: 1002 is still returned, and the
  // message box comes on top of it with the same owner.
  driver().answerTaskDialog(1002, true);
  EXPECT_EQ(load(id)->Show(nyedGetMainWindow()), 1002);
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_NE(reported.find("HideableTaskDialogs.json"), std::string::npos) << reported;
  ASSERT_EQ(driver().messageBoxes().size(), 1u);
  EXPECT_NE(driver().messageBoxes()[0].text.find(L"cannot be remembered"), std::wstring::npos);
  EXPECT_EQ(driver().messageBoxes()[0].owner, nyedGetMainWindow());

  // Not ticked this time, so nothing is saved and the count of message boxes stays at one.
  driver().answerTaskDialog(1001);
  EXPECT_EQ(load(id)->Show(nullptr), 1001) << "shown again, as the box said";
  EXPECT_EQ(driver().messageBoxes().size(), 1u) << "no box without a tick";
}

TEST_F(TaskDialogTest, TheCheckBoxOfADialogThatIsNotHideableGoesToItsCallback) {
  // The callback captures nothing and reaches this flag because it is static. A static outlives
  // the test, so it is set back by hand for when the test is repeated in one process.
  static bool told = false;
  told = false;
  RyHostTaskDialog dialog(kSource, L"Dovrane.PhotometricDistantLights");
  ASSERT_TRUE(dialog.IsLoaded());
  dialog.SetCheckBoxCallback([](bool checked) { told = checked; });
  driver().answerTaskDialog(1002, true);
  EXPECT_EQ(dialog.Show(nullptr), 1002);
  EXPECT_TRUE(told);
  // The tick went to the callback alone: the dictionary gets no entry for a dialog that is not
  // hideable.
  EXPECT_FALSE(
      RyTaskDialog::GetHideableDialogSettingsDictionary()->ContainsKey(L"Dovrane.PhotometricDistantLights"));
  driver().answerTaskDialog(1001, true);
  load(L"Render.NoFacesToRender")->Show(nullptr);
  EXPECT_FALSE(driver().taskDialogs().back().checked) << "a dialog without a check box cannot have it ticked";
}

}  // namespace
