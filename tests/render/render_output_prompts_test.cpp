// The output questions of a command-line render: destination, size, output file, with their
// defaults, ranges, cancels and re-prompts, and F1 for the render help.
#include "render/render_output_prompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/win/text.h"
#include "render/render_help_key.h"

namespace {

using Korb::Testkit::hostFolder;
using Korb::Testkit::transcript;
using Korb::Testkit::type;

// Runs the output questions against answers typed in advance and checks the return value, the
// settings or file name left behind, and the transcript of the command line. A test hands its
// answers to type before it calls promptRenderOutput or promptOutputFile, as the questions take
// them in that order. Both return 0 once answered and 180 for a cancel that ends them. The helper
// here counts how often a text occurs in the transcript, which shows how often a question was
// asked again or an answer refused.
std::size_t count(const std::wstring& text, const std::wstring& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// These texts are searched for in the transcript, so they have to match the wording of the
// prompts. The last one is just the beginning of its message.
const std::wstring kOutOfRange = L"Value must be between 1 and 4096.";
const std::wstring kSavePrompt = L"Save rendering to a file?";
const std::wstring kTypeRefused = L"The file type is not one the renderer can write";

class OutputPrompts : public testing::Test {
 protected:
  // Declared before the settings, so the session exists before they are built and is still there
  // when they are destroyed.
  Korb::Testkit::HostSession host_;
  NyDbRenderGlobal global_;
};

TEST_F(OutputPrompts, EnterEverywhereRendersAWindowOf800By600WithoutSaving) {
  // Saving is switched on and a name set beforehand, so that the checks at the end prove both were
  // cleared and not merely left at their defaults.
  global_.setSaveEnabled(true);
  global_.setSaveFileName(L"C:\\old.png");
  // Four times Enter: destination, width, height and whether to save.
  type({L"", L"", L"", L""});
  EXPECT_EQ(promptRenderOutput(global_), 0);
  int width = 0, height = 0;
  global_.dimensions(width, height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(global_.destination(), NyDbRenderGlobal::kWindow);
  EXPECT_EQ(global_.procedure(), NyDbRenderGlobal::kView);
  EXPECT_FALSE(global_.saveEnabled());
  EXPECT_EQ(global_.saveFileName(), L"");
}

TEST_F(OutputPrompts, ViewportKeywordSwitchesSavingOff) {
  global_.setSaveEnabled(true);
  global_.setDimensions(320, 200);
  // A single answer is enough, since a viewport render asks for neither sizes nor a file.
  type({L"v"});
  EXPECT_EQ(promptRenderOutput(global_), 0);
  EXPECT_EQ(global_.destination(), NyDbRenderGlobal::kViewport);
  EXPECT_FALSE(global_.saveEnabled());
  int width = 0, height = 0;
  global_.dimensions(width, height);
  EXPECT_EQ(width, 320);  // a viewport render keeps the sizes it had
}

TEST_F(OutputPrompts, SizesOutsideTheRangeAreAskedAgain) {
  // Enter picks the window. The width refuses 0, 5000 and -1 and takes 4096; the height refuses
  // abc and takes 1. Both ends of the range are therefore allowed.
  type({L"", L"0", L"5000", L"-1", L"4096", L"abc", L"1", L"Yes", L"C:/out/shot.PNG"});
  EXPECT_EQ(promptRenderOutput(global_), 0);
  int width = 0, height = 0;
  global_.dimensions(width, height);
  EXPECT_EQ(width, 4096);
  EXPECT_EQ(height, 1);
  // Three refusals, not four: abc is no number, so the host rejects it before the range is looked
  // at.
  EXPECT_EQ(count(transcript(), kOutOfRange), 3u);
  // The host's own re-prompt.
  EXPECT_NE(transcript().find(L"Requires an integer value."), std::wstring::npos);
  EXPECT_TRUE(global_.saveEnabled());
  EXPECT_EQ(global_.saveFileName(), L"C:/out/shot.PNG");  // as entered, not normalised
}

TEST_F(OutputPrompts, CancelAtTheDestinationStops) {
  type({L"^C"});
  EXPECT_EQ(promptRenderOutput(global_), 180);
}

TEST_F(OutputPrompts, CancelInTheSizesAsksTheDestinationAgain) {
  // The cancel comes at the height, after 640 was taken. It leads back to the destination instead
  // of ending the prompts, and the viewport answer then finishes them.
  type({L"w", L"640", L"^C", L"Viewport"});
  EXPECT_EQ(promptRenderOutput(global_), 0);
  EXPECT_EQ(global_.destination(), NyDbRenderGlobal::kViewport);
  EXPECT_EQ(count(transcript(), L"Specify render destination"), 2u);
}

TEST_F(OutputPrompts, AWindowAnswerAfterACancelRendersIntoAWindow) {
  // The first cancel is at the width, the second at the question whether to save, after 1024 by
  // 768 was entered. The third round answers with Enter and gets 800 by 600, so the abandoned
  // sizes do not become the new defaults.
  type({L"", L"^C", L"", L"1024", L"768", L"^C", L"", L"", L"", L"No"});
  EXPECT_EQ(promptRenderOutput(global_), 0);
  EXPECT_EQ(global_.destination(), NyDbRenderGlobal::kWindow);
  int width = 0, height = 0;
  global_.dimensions(width, height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(count(transcript(), L"Specify render destination"), 3u);
}

TEST_F(OutputPrompts, AFileTypeTheRendererCannotWriteAsksAgainWhetherToSave) {
  std::wstring name = L"old";
  // The .gif is refused for its type. In the second name the dot belongs to the folder out.d, so
  // the file has no type and is refused as well. Each refusal leads back to the save question,
  // which makes three of them.
  type({L"Yes", L"C:\\out\\shot.gif", L"Yes", L"C:\\out.d\\shot", L"y", L"shot.tif"});
  EXPECT_EQ(promptOutputFile(name), 0);
  EXPECT_EQ(name, L"shot.tif");
  EXPECT_EQ(count(transcript(), kTypeRefused), 2u);
  EXPECT_EQ(count(transcript(), kSavePrompt), 3u);
}

// 260 characters are taken as they are; one more is refused whole, never cut (which would lose the
// extension and name another file).
TEST_F(OutputPrompts, ANameBeyond260CharactersIsRefusedNotCut) {
  // The folder part has 7 characters and .png has 4, together 11, so 249 letters make exactly 260.
  // The other name has one letter more, 261.
  const std::wstring longest = L"C:\\out\\" + std::wstring(260 - 11, L'n') + L".png";
  const std::wstring tooLong = L"C:\\out\\" + std::wstring(260 - 10, L'n') + L".png";
  ASSERT_EQ(longest.size(), 260u);
  std::wstring name;
  type({L"Yes", tooLong.c_str(), L"Yes", longest.c_str()});
  EXPECT_EQ(promptOutputFile(name), 0);
  EXPECT_EQ(name, longest);
  EXPECT_EQ(count(transcript(), L"The output file name is too long."), 1u) << Korb::toUtf8(transcript());
  EXPECT_EQ(count(transcript(), kSavePrompt), 2u);
  // Cut to 260 characters, the long name would end in .pn and be refused for its type. No such
  // refusal shows that the length was checked on the whole name.
  EXPECT_EQ(count(transcript(), kTypeRefused), 0u);
}

TEST_F(OutputPrompts, EnterOrNoSavesNothingAndCancelStops) {
  std::wstring name = L"old";
  type({L""});
  EXPECT_EQ(promptOutputFile(name), 0);
  EXPECT_EQ(name, L"");
  type({L"No"});
  EXPECT_EQ(promptOutputFile(name), 0);
  type({L"^C"});
  EXPECT_EQ(promptOutputFile(name), 180);
  type({L"Yes", L"", L"No"});  // an empty name asks whether to save again
  EXPECT_EQ(promptOutputFile(name), 0);
  // The transcript runs on over the four calls: one question each for Enter, No and cancel, and
  // two for the empty name.
  EXPECT_EQ(count(transcript(), kSavePrompt), 5u);
}

TEST_F(OutputPrompts, TildeWhileAScriptRunsOpensNoDialog) {
  // Set before the prompts run and put back to 0 at the end, so that the value does not stay
  // behind.
  NyRxVariablesDictionary::get()->getVariable(L"CMDACTIVE")->restoreValue(short{4});
  type({L"Yes", L"~", L"No"});
  std::wstring name = L"old";
  EXPECT_EQ(promptOutputFile(name), 0);
  EXPECT_EQ(name, L"");
  // The tilde is not taken as a file name either: the save question comes again and is answered
  // with No.
  EXPECT_EQ(count(transcript(), kSavePrompt), 2u);
  EXPECT_TRUE(Korb::Testkit::UiDriver::instance().fileDialogs().empty());
  NyRxVariablesDictionary::get()->getVariable(L"CMDACTIVE")->restoreValue(short{0});
}

TEST_F(OutputPrompts, TildeTakesOnlyAPathTheFileDialogAccepted) {
  Korb::Testkit::TempFolder temp;
  auto& driver = Korb::Testkit::UiDriver::instance();
  const std::wstring folder = hostFolder(temp.path());
  // A folder that does not exist: the dialog answers 0 with a message, and its path is not used.
  driver.answerFileDialog(folder + L"gone\\shot.png");
  driver.answerFileDialog(folder + L"shot.png");
  type({L"Yes", L"~", L"Yes", L"~"});
  std::wstring name;
  EXPECT_EQ(promptOutputFile(name), 0);
  EXPECT_EQ(name, folder + L"shot.png");
  EXPECT_EQ(driver.fileDialogs().size(), 2u);
  // The one message belongs to the refused path. An assert, because front() needs an entry.
  ASSERT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_NE(driver.messageBoxes().front().text.find(L"gone\\shot.png"), std::wstring::npos);
}

TEST_F(OutputPrompts, F1DuringThePromptsOpensTheRenderHelp) {
  Korb::Testkit::clearHelp();
  // The topic is set before the filter goes in; removing the filter sets it back to null.
  renderHelpTopic = L"RENDER_CLI";
  ASSERT_TRUE(installRenderHelpFilter());
  // The F1 keys answer no question. The four Enters do, so F1 is pressed once at the destination
  // and once at the width.
  type({L"@key F1", L"", L"@key F1", L"", L"", L""});
  EXPECT_EQ(promptRenderOutput(global_), 0);
  EXPECT_TRUE(removeRenderHelpFilter());
  EXPECT_EQ(renderHelpTopic, nullptr);
  const auto& calls = Korb::Testkit::helpCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].topic, L"RENDER_CLI");
  EXPECT_EQ(calls[0].helpFile, L"");
  // Without the filter F1 opens no render help.
  type({L"@key F1", L"v"});
  EXPECT_EQ(promptRenderOutput(global_), 0);
  EXPECT_EQ(Korb::Testkit::helpCalls().size(), 2u);
  // The filter is already gone, and a second removal says so by returning false.
  EXPECT_FALSE(removeRenderHelpFilter());
}

}  // namespace
