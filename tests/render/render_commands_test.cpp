// The render commands that do not render: the render window's pages, the preset chosen at the
// command line and the output size.
#include "render/render_commands.h"

#include <gtest/gtest.h>

#include "host/testkit/case_printer.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "render/render_preset_prompt.h"
#include "render/render_strings.h"
#include "tests/render/render_road_test_support.h"

namespace {

using namespace RenderRoadTesting;

// Runs host commands by name and checks what they leave behind: the messages sent to the render
// window, the active preset or the stored output size. Answers to the command line prompts are
// queued with type() before host.run(), so a test must queue enough lines to carry the command to
// its end. Results are read back through the preset manager of the document's render context. The
// parameterized suites derive from this fixture to run one body over a table, and two tests do
// without it, one of them because the render window has to be loaded later than the context.
class RenderCommandsTest : public RenderRoadTest {
 protected:
  std::wstring activePreset() {
    std::wstring name;
    context()->presetManager()->getActivePresetName(name);
    return name;
  }
  // The ASSERT only leaves this helper, since a fatal gtest assertion returns from the function it
  // stands in; the calling test goes on.
  void addCustom(const wchar_t* name) {
    NyDbGlarionRenderSettings settings;
    settings.setName(name);
    NyDbObjectId id;
    ASSERT_EQ(context()->presetManager()->addCustomPreset(settings, id), Korb::eOk);
  }
  // Fetches the global settings anew on each call, so it has to be called after the command whose
  // effect is checked.
  void renderGlobalSize(int& width, int& height) {
    NyDbRenderGlobal global;
    context()->presetManager()->getRenderGlobalSettings(global);
    global.dimensions(width, height);
  }
};

struct PageCase {
  const wchar_t* command;
  const wchar_t* sent;
};

// gtest finds this overload through the namespace of PageCase, so it must stay in the same
// namespace as the struct; otherwise a failing case is printed in gtest's fallback form.
void PrintTo(const PageCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.command, c.sent);
}

class RenderWindowPage : public RenderCommandsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(RenderWindowPage, EachCommandSendsItsRenderWindowCommand) {
  context();  // made while the render window is loaded
  host.run(GetParam().command);
  // Has to be fatal: the next two lines index commands[0], which is there only when a command was
  // sent. Comparing with a list of one also rules out a second message.
  ASSERT_EQ(windowCommands(), std::vector<std::wstring>{GetParam().sent});
  EXPECT_EQ(Korb::Testkit::renderWindowRecord()->commands[0].value, -1);
  EXPECT_EQ(Korb::Testkit::renderWindowRecord()->commands[0].document, document());
}

// Short forms arrive under the full name: RPREF sends RENDERPRESETS and .RENDERWIN sends
// RENDERWINDOW. The other commands send their own name.
INSTANTIATE_TEST_SUITE_P(
    Commands, RenderWindowPage,
    ::testing::Values(PageCase{L".RENDERWIN", L"RENDERWINDOW"}, PageCase{L"RENDERWINDOW", L"RENDERWINDOW"},
                      PageCase{L"RENDERWINDOWCLOSE", L"RENDERWINDOWCLOSE"}, PageCase{L"SAVEIMG", L"SAVEIMG"},
                      PageCase{L"RPREF", L"RENDERPRESETS"}, PageCase{L"RENDERPRESETS", L"RENDERPRESETS"},
                      PageCase{L"RPREFCLOSE", L"RENDERPRESETSCLOSE"},
                      PageCase{L"RENDERPRESETSCLOSE", L"RENDERPRESETSCLOSE"},
                      PageCase{L"RENDERENVIRONMENT", L"RENDERENVIRONMENT"},
                      PageCase{L"RENDERENVIRONMENTCLOSE", L"RENDERENVIRONMENTCLOSE"},
                      PageCase{L"RENDEREXPOSURE", L"RENDEREXPOSURE"},
                      PageCase{L"RENDEREXPOSURECLOSE", L"RENDEREXPOSURECLOSE"}),
    Korb::Testkit::CaseNameOfField<&PageCase::command>{});

TEST(RenderWindowWithoutBridge, TheCommandsDoNothingWhenNoRenderWindowWasLoaded) {
  Korb::Testkit::HostSession host;
  registerModuleCommands();
  // Asking for the context here makes it while no render window is loaded, which is the order this
  // test is about.
  ASSERT_NE(contextOf(host.document()), nullptr);
  Korb::Testkit::RenderWindowLibrary renderWindow;  // loaded after the context was made
  host.run(L"RENDERWINDOW");
  host.run(L"SAVEIMG");
  EXPECT_TRUE(Korb::Testkit::renderWindowCommandNames().empty());
  // Without the fixture the test registers the commands itself, so it also removes their group
  // itself.
  nyedRegCmds()->removeGroup(kTestCommandGroup);
}

struct PresetCase {
  const wchar_t* typed;
  const wchar_t* active;
};

void PrintTo(const PresetCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.typed, c.active);
}

class PresetKeyword : public RenderCommandsTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetKeyword, EachKeywordMakesItsPresetActive) {
  type({GetParam().typed});
  host.run(L"-RENDERPRESETS");
  EXPECT_EQ(activePreset(), GetParam().active);
}

// The capital letter alone is enough for a keyword, so U picks lUnch, and a leading underscore is
// accepted as in _High. Low, Medium and High are also the preset names, while the other three
// keywords have to be turned into longer ones, such as Overnight into Overnight Quality.
INSTANTIATE_TEST_SUITE_P(
    Keywords, PresetKeyword,
    ::testing::Values(PresetCase{L"Low", L"Low"}, PresetCase{L"Medium", L"Medium"},
                      PresetCase{L"High", L"High"}, PresetCase{L"Coffee-Break", L"Coffee-Break Quality"},
                      PresetCase{L"lUnch", L"Lunch Quality"}, PresetCase{L"U", L"Lunch Quality"},
                      PresetCase{L"Overnight", L"Overnight Quality"}, PresetCase{L"_High", L"High"}),
    (Korb::Testkit::CaseNameOfField<&PresetCase::typed, true>{}));

// Enter takes the preset the prompt offers: the active one.
TEST_F(RenderCommandsTest, EnterKeepsTheActivePresetThePromptOffers) {
  context()->presetManager()->setActivePresetByName(L"High");
  // An empty line stands for Enter. The offered default appears in angle brackets in the prompt,
  // which is why the transcript is searched for <High>.
  type({L""});
  host.run(L"-RENDERPRESETS");
  EXPECT_EQ(activePreset(), L"High");
  EXPECT_TRUE(contains(transcript(), L"<High>"));
}

TEST_F(RenderCommandsTest, EscapeChangesNothing) {
  context()->presetManager()->setActivePresetByName(L"Low");
  // The text ^C plays the cancel key, and the command has to end there without touching the active
  // preset.
  type({L"^C"});
  host.run(L"-RENDERPRESETS");
  EXPECT_EQ(activePreset(), L"Low");
}

TEST_F(RenderCommandsTest, ACustomPresetIsFoundByItsNameInAnyCaseAndSpacing) {
  addCustom(L"Evening Glow");
  // The first line picks the keyword, the second answers the prompt for the name. The search
  // ignores case and outer blanks, but the active name keeps the spelling it was stored with.
  type({L"cuStom", L"  evening glow  "});
  host.run(L"-RENDERPRESETS");
  EXPECT_EQ(activePreset(), L"Evening Glow");
}

TEST_F(RenderCommandsTest, AQuestionMarkListsTheCustomPresetsAndAsksAgain) {
  addCustom(L"Evening Glow");
  addCustom(L"Dawn");
  // S is the short form of cuStom. The question mark prints the list and leaves the name prompt
  // open, so Dawn is still read as a custom name.
  type({L"S", L"?", L"Dawn"});
  host.run(L"-RENDERPRESETS");
  EXPECT_EQ(activePreset(), L"Dawn");
  // The names come in the order they were added; sorted by name, Dawn would stand first.
  EXPECT_TRUE(contains(transcript(), L"\nEvening Glow\nDawn"));
  EXPECT_EQ(count(Korb::Testkit::events(), L"ed.textScreen"), 1);
}

TEST_F(RenderCommandsTest, AnUnknownCustomNameIsReportedAndAskedAgain) {
  addCustom(L"Dawn");
  // Dawn is no keyword, so it can only be accepted if the name prompt, and not the keyword prompt,
  // comes again after Dusk.
  type({L"cuStom", L"Dusk", L"Dawn"});
  host.run(L"-RENDERPRESETS");
  EXPECT_EQ(activePreset(), L"Dawn");
  EXPECT_TRUE(contains(transcript(), L"\"Dusk\""));
}

TEST_F(RenderCommandsTest, WithoutCustomPresetsTheKeywordPromptComesAgain) {
  // With no custom preset there is no name prompt, so High is read as a keyword.
  type({L"cuStom", L"High"});
  host.run(L"-RENDERPRESETS");
  EXPECT_TRUE(contains(transcript(), resourceString(kStrNoCustomPresets)));
  EXPECT_EQ(activePreset(), L"High");
}

TEST_F(RenderCommandsTest, EnterAtTheCustomNameGoesBackToTheKeywords) {
  addCustom(L"Dawn");
  // The empty line leaves the name prompt. Low is then taken as a keyword; as a custom name it
  // would not be found, since only Dawn exists.
  type({L"cuStom", L"", L"Low"});
  host.run(L"-RENDERPRESETS");
  EXPECT_EQ(activePreset(), L"Low");
}

TEST(PresetKeywordToName, TurnsOnlyTheExactKeywords) {
  Korb::Testkit::HostSession host;
  EXPECT_EQ(presetKeywordToName(L"Coffee-Break"), L"Coffee-Break Quality");
  EXPECT_EQ(presetKeywordToName(L"lUnch"), L"Lunch Quality");
  // The comparison is exact, case included, so lunch comes back unchanged. Custom names pass
  // through in the same way.
  EXPECT_EQ(presetKeywordToName(L"lunch"), L"lunch");
  EXPECT_EQ(presetKeywordToName(L"My Own"), L"My Own");
}

struct SizeCase {
  const wchar_t* width;
  const wchar_t* height;
  int storedWidth;
  int storedHeight;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.width, c.height, c.storedWidth, c.storedHeight);
}

class OutputSize : public RenderCommandsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(OutputSize, TheSizeIsClampedAndStored) {
  type({GetParam().width, GetParam().height});
  host.run(L"-RENDEROUTPUTSIZE");
  int width = 0, height = 0;
  renderGlobalSize(width, height);
  EXPECT_EQ(width, GetParam().storedWidth);
  EXPECT_EQ(height, GetParam().storedHeight);
}

// Each side is clamped on its own to the range 8 to 4096: 5 becomes 8, 5000 becomes 4096, and zero
// and negative numbers end at 8 too. The second row sits on both limits and stays as it is.
INSTANTIATE_TEST_SUITE_P(Sizes, OutputSize,
                         ::testing::Values(SizeCase{L"5", L"5000", 8, 4096}, SizeCase{L"8", L"4096", 8, 4096},
                                           SizeCase{L"1280", L"720", 1280, 720}, SizeCase{L"-3", L"0", 8, 8}),
                         Korb::Testkit::CaseNameOfValues<>{});

TEST_F(RenderCommandsTest, ACancelledOutputSizeChangesNothing) {
  // The command is left at the width, at the height, and by an empty line at the height. In the
  // last two a width of 300 was already typed, so finding 640 x 480 shows that nothing is stored
  // before both numbers are there.
  for (auto lines : {std::vector<const wchar_t*>{L"^C"}, std::vector<const wchar_t*>{L"300", L"^C"},
                     std::vector<const wchar_t*>{L"300", L""}}) {
    for (const wchar_t* line : lines) type(line);
    host.run(L"-RENDEROUTPUTSIZE");
    int width = 0, height = 0;
    renderGlobalSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
  }
}

}  // namespace
