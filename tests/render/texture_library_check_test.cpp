// The check before a render that the medium image library is installed: when it asks, what each
// answer does with the download service, the help page and the host, and a render it stops.
#include "render/texture_library_check.h"

#include <gtest/gtest.h>

#include "host/mtl/mlib_download_setup.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/failures.h"
#include "host/win/internet_connection.h"
#include "host/win/shell_requests.h"
#include "hostapi/ed/environment.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/text.h"
#include "render/render_start.h"
#include "render/texture_library_help_page.h"
#include "tests/render/render_road_test_support.h"

namespace {

using namespace RenderRoadTesting;

// Asked when the download service is present but no download is under way, or when the service is
// unavailable.
constexpr const wchar_t* kNotInstalled = L"Plandor.TorvelinMediumTexNotInstalled";
// Asked when there is no download service at all; it has no answer that downloads.
constexpr const wchar_t* kNotInstalledLight = L"Plandor.TorvelinMediumTexNotInstalledLight";
// Asked when the service waits in state 4; its answer 1001 quits the host.
constexpr const wchar_t* kToBeInstalled = L"Plandor.TorvelinMediumTexTobeInstalled";

// Collects the files of the recorded shell requests in order. A request with another verb is
// reported as a failure but still listed, so the caller's comparison also runs.
std::vector<std::wstring> openedPages() {
  std::vector<std::wstring> pages;
  for (const Korb::ShellRequest& request : Korb::shellRequests()) {
    EXPECT_EQ(request.verb, L"open");
    pages.push_back(request.file);
  }
  return pages;
}

// Keeps the events of the download service and drops the rest, so other host activity cannot
// disturb an exact comparison.
std::vector<std::wstring> downloadCalls() {
  std::vector<std::wstring> calls;
  for (const std::wstring& event : Korb::Testkit::events()) {
    if (event.starts_with(L"mlib.")) calls.push_back(event);
  }
  return calls;
}

// A host that could download the library: it is not installed and the machine is online.
class TextureLibraryCheckTest : public RenderRoadTest {
 protected:
  void SetUp() override {
    RenderRoadTest::SetUp();
    Korb::setInternetConnected(true);
  }
  // The three values are independent: a service can be present and still unavailable, and then its
  // state is not what decides.
  void setDownloadService(bool present, bool available, int state) {
    Korb::setMLibDownloadSetup({present, available, state});
  }
};

struct StateCase {
  const char* name;
  bool present;
  bool available;
  int state;
  int answer;  // 0: none given, the dialog's default is taken
  std::vector<std::wstring> dialogs;
  std::vector<std::wstring> downloadCalls;
  bool helpPage;
  // Both the expected return value and whether a quit command is sent: true tells the caller to
  // give up the render.
  bool quits;
};

void PrintTo(const StateCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.present, c.available, c.state, c.answer);
}

class TextureLibraryState : public TextureLibraryCheckTest, public testing::WithParamInterface<StateCase> {};

TEST_P(TextureLibraryState, AsksAndDoesWhatTheAnswerSays) {
  const StateCase& c = GetParam();
  setDownloadService(c.present, c.available, c.state);
  // With no answer prepared the dialog takes its default, so 0 must not be passed on as a button.
  if (c.answer != 0) Korb::Testkit::UiDriver::instance().answerTaskDialog(c.answer);
  EXPECT_EQ(checkTextureLibrary(), c.quits);
  // Compares the whole list, so a second dialog or one that should not appear fails too.
  EXPECT_EQ(taskDialogIds(), c.dialogs);
  EXPECT_EQ(downloadCalls(), c.downloadCalls);
  EXPECT_EQ(openedPages(), c.helpPage ? std::vector<std::wstring>{kDefaultTextureLibraryHelpPage}
                                      : std::vector<std::wstring>{});
  // The trailing blank is part of the command text that is sent.
  EXPECT_EQ(count(nyDocManagerPtr()->sentStrings(), L"_QUIT "), c.quits ? 1 : 0);
}

const std::vector<std::wstring> kNone;
const std::vector<std::wstring> kStart{L"mlib.startDownload"};

// The same button number means different things in different dialogs. 1001 renders without the
// library when there is no service, starts the download when one is offered, and quits when the
// installation waits. Starting the download also opens the help page. States 1, 2, 3 and 7 pass
// without a question and state 5 resumes by itself. An unlisted state such as 12 is handled like
// 6. In the rows with answer 0 the default neither downloads, opens a page nor quits.
INSTANTIATE_TEST_SUITE_P(
    States, TextureLibraryState,
    testing::Values(
        StateCase{"noServiceHelp", false, true, 6, 1002, {kNotInstalledLight}, kNone, true, false},
        StateCase{"noServiceRenderWithout", false, true, 6, 1001, {kNotInstalledLight}, kNone, false, false},
        StateCase{"noServiceDefault", false, true, 6, 0, {kNotInstalledLight}, kNone, false, false},
        StateCase{"queued", true, true, 1, 0, {}, kNone, false, false},
        StateCase{"downloading", true, true, 2, 0, {}, kNone, false, false},
        StateCase{"verifying", true, true, 3, 0, {}, kNone, false, false},
        StateCase{"installing", true, true, 7, 0, {}, kNone, false, false},
        StateCase{"waitingQuit", true, true, 4, 1001, {kToBeInstalled}, kNone, false, true},
        StateCase{"waitingLater", true, true, 4, 1002, {kToBeInstalled}, kNone, false, false},
        StateCase{"waitingDefault", true, true, 4, 0, {kToBeInstalled}, kNone, false, false},
        StateCase{"paused", true, true, 5, 0, {}, {L"mlib.resumeDownload"}, false, false},
        StateCase{"notDownloadedDownload", true, true, 6, 1001, {kNotInstalled}, kStart, true, false},
        StateCase{"notDownloadedHelp", true, true, 6, 1002, {kNotInstalled}, kNone, true, false},
        StateCase{"notDownloadedWithout", true, true, 6, 1003, {kNotInstalled}, kNone, false, false},
        StateCase{"notDownloadedDefault", true, true, 6, 0, {kNotInstalled}, kNone, false, false},
        StateCase{"otherState", true, true, 12, 1001, {kNotInstalled}, kStart, true, false},
        // A service that cannot work now offers the download whatever its state says.
        StateCase{"unavailableDownloading", true, false, 2, 1002, {kNotInstalled}, kNone, true, false},
        StateCase{"unavailableWaiting", true, false, 4, 1001, {kNotInstalled}, kStart, true, false}),
    Korb::Testkit::CaseName{});

TEST_F(TextureLibraryCheckTest, TheInstallationDialogNamesTheProduct) {
  setDownloadService(true, true, 4);
  // No answer is prepared, so the dialog takes its default and the host is not asked to quit; just
  // the text matters here.
  checkTextureLibrary();
  const auto& shown = Korb::Testkit::UiDriver::instance().taskDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].content.find(L"KORB must close"), std::wstring::npos) << shown[0].content;
  // Finding the name is not enough: the placeholder must also be gone from the whole text.
  EXPECT_EQ(shown[0].content.find(L"{ProductName}"), std::wstring::npos);
}

// Quitting from inside a command cancels the command first.
TEST_F(TextureLibraryCheckTest, QuittingCancelsARunningCommandFirst) {
  setDownloadService(true, true, 4);
  Korb::Testkit::UiDriver::instance().answerTaskDialog(1001);
  // The command must be running while the check is made, since that decides whether the cancel is
  // sent.
  document()->enterCommand();
  EXPECT_TRUE(checkTextureLibrary());
  document()->leaveCommand();
  // The order is part of the check: two cancel characters first, then the quit as a separate
  // string.
  EXPECT_EQ(nyDocManagerPtr()->sentStrings(), (std::vector<std::wstring>{L"\x03\x03", L"_QUIT "}));
}

struct SilentCase {
  const char* name;
  void (*arrange)(NyApDocument* document);
};

void PrintTo(const SilentCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.name);
}

class NothingAsked : public TextureLibraryCheckTest, public testing::WithParamInterface<SilentCase> {};

TEST_P(NothingAsked, WhenTheLibraryCannotOrNeedNotBeHad) {
  GetParam().arrange(document());
  // Prepared although no dialog is expected. If one came up, this answer could start the download
  // or quit, and the checks below would show it.
  Korb::Testkit::UiDriver::instance().answerTaskDialog(1001);
  EXPECT_FALSE(checkTextureLibrary());
  EXPECT_TRUE(taskDialogIds().empty());
  EXPECT_TRUE(downloadCalls().empty());
  EXPECT_TRUE(openedPages().empty());
  EXPECT_TRUE(nyDocManagerPtr()->sentStrings().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingAsked,
    testing::Values(
        SilentCase{"notInstalledHidden",
                   [](NyApDocument*) {
                     // A result stored under the dialog's id counts as the user's earlier choice,
                     // so the dialog is not shown again.
                     RyTaskDialog::GetHideableDialogSettingsDictionary()->SetResult(kNotInstalled, 1003);
                   }},
        SilentCase{"lightHidden",
                   [](NyApDocument*) {
                     // The service is left as the fixture has it, which leads to the full dialog
                     // in the material library test below. An answer remembered for the light
                     // dialog therefore silences that one too.
                     RyTaskDialog::GetHideableDialogSettingsDictionary()->SetResult(kNotInstalledLight, 1001);
                   }},
        SilentCase{
            "noDictionary",
            [](NyApDocument*) { Korb::Testkit::failOperation(L"GetHideableDialogSettingsDictionary"); }},
        SilentCase{"noAssetLibrary",
                   [](NyApDocument*) { Korb::Testkit::failOperation(L"GetIAssetLibraryManager"); }},
        SilentCase{"installed",
                   [](NyApDocument*) {
                     torvelin::platform::assets::GetIAssetLibraryManager()->setLibraryAvailable(
                         torvelin::platform::assets::kTextureLibrary, true);
                   }},
        SilentCase{"offline", [](NyApDocument*) { Korb::setInternetConnected(false); }},
        SilentCase{"dialogMissing",
                   [](NyApDocument*) {
                     // State 4 selects the installation dialog, the one made to fail on the next
                     // step. A dialog that cannot be loaded must not count as a wish to quit.
                     Korb::setMLibDownloadSetup({true, true, 4});
                     Korb::Testkit::failOperation(std::wstring(L"loadTaskDialog:") + kToBeInstalled);
                   }}),
    Korb::Testkit::CaseName{});

// Only the texture library counts: the material library being there changes nothing.
TEST_F(TextureLibraryCheckTest, TheMaterialLibraryIsNotTheTextureLibrary) {
  torvelin::platform::assets::GetIAssetLibraryManager()->setLibraryAvailable(
      torvelin::platform::assets::kMaterialLibrary, true);
  checkTextureLibrary();
  // The full dialog still appears, just as it would with neither library there.
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{kNotInstalled});
}

TEST_F(TextureLibraryCheckTest, TheHelpPageIsASettingThatMustBeAWebAddress) {
  setDownloadService(true, true, 6);
  const struct {
    const wchar_t* setting;
    std::wstring opened;
  } cases[] = {
      {L"https://support.example.test/medium-library?lang=en",
       L"https://support.example.test/medium-library?lang=en"},
      {L"HTTP://intranet.example.test/textures", L"HTTP://intranet.example.test/textures"},
      {L"C:\\Windows\\System32\\calc.exe", kDefaultTextureLibraryHelpPage},
      {L"file:///C:/setup.exe", kDefaultTextureLibraryHelpPage},
      {L"https://example.test/a b", kDefaultTextureLibraryHelpPage},
      {L"https://", kDefaultTextureLibraryHelpPage},
  };
  for (const auto& c : cases) {
    nyedSetEnv(kTextureLibraryHelpSetting, c.setting);
    EXPECT_EQ(textureLibraryHelpPage(), c.opened) << Korb::toUtf8(c.setting);
  }
  // An address of 3021 characters, well formed apart from its length, is refused as well.
  nyedSetEnv(kTextureLibraryHelpSetting, (L"https://example.test/" + std::wstring(3000, L'a')).c_str());
  EXPECT_EQ(textureLibraryHelpPage(), kDefaultTextureLibraryHelpPage);
  nyedSetEnv(kTextureLibraryHelpSetting, L"https://support.example.test/medium");
  // The last part goes through the dialog, to show that the page opened is the one from the
  // setting.
  Korb::Testkit::UiDriver::instance().answerTaskDialog(1002);
  checkTextureLibrary();
  EXPECT_EQ(openedPages(), std::vector<std::wstring>{L"https://support.example.test/medium"});
}

// Through the render start: quitting for the installation renders nothing; any other answer renders.
TEST_F(TextureLibraryCheckTest, QuittingForTheInstallationStopsTheRender) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  // The corners are inclusive, so 0 to 63 and 0 to 47 make a tile of 64 by 48 pixels.
  renderer->typicalRender({Korb::Render::PixelRect{0, 0, 63, 47}}, statistics(1, 1, 1, 1));
  setDownloadService(true, true, 4);
  Korb::Testkit::UiDriver::instance().answerTaskDialog(1001);
  // Starts at -1, so the 0 checked below must have been written by the call.
  int finishStatus = -1;
  // The call answers true although nothing is rendered. The finish status, the start count and the
  // empty job list are what tell the two outcomes apart.
  EXPECT_TRUE(startRender(context(), kRenderInteractive, -1, &finishStatus));
  EXPECT_EQ(finishStatus, 0);
  EXPECT_EQ(renderer->startCount(), 0);
  EXPECT_TRUE(context()->jobs().empty());
  EXPECT_EQ(count(nyDocManagerPtr()->sentStrings(), L"_QUIT "), 1);

  // The service still waits in state 4, so the same question comes again and this time the answer
  // is to go on.
  Korb::Testkit::UiDriver::instance().answerTaskDialog(1002);
  EXPECT_TRUE(startRender(context(), kRenderInteractive, -1, &finishStatus));
  EXPECT_EQ(finishStatus, kRenderFinished);
  EXPECT_EQ(renderer->startCount(), 1);
  // The sent strings add up over both calls, so a count still at 1 means the second sent no quit.
  EXPECT_EQ(count(nyDocManagerPtr()->sentStrings(), L"_QUIT "), 1);
}

TEST_F(TextureLibraryCheckTest, ARenderOfferedTheDownloadGoesOn) {
  setRenderOutput(context(), NyDbRenderGlobal::kWindow);
  renderer->typicalRender({Korb::Render::PixelRect{0, 0, 63, 47}}, statistics(1, 1, 1, 1));
  Korb::Testkit::UiDriver::instance().answerTaskDialog(1001);
  // Goes in through the command and not startRender, so the check is also shown to be part of that
  // path.
  host.run(L"RENDER");
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{kNotInstalled});
  EXPECT_EQ(downloadCalls(), kStart);
  // Asking for the download does not wait for it: the render starts once and leaves its job.
  EXPECT_EQ(renderer->startCount(), 1);
  EXPECT_EQ(context()->jobs().size(), 1u);
}

}  // namespace
