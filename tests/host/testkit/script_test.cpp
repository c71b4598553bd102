// Window answers written in a korb script: how the lines read, which window takes which line, and
// korb itself skipping lines whose window never opened.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/ed/input_queue.h"
#include "host/ed/prompt_input.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/korb_run.h"
#include "host/testkit/script_answers.h"
#include "host/testkit/window_report.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/win/text.h"
#include "tests/host/mfc/ui_test_support.h"

namespace {

using Korb::InputQueue;
using Korb::Testkit::DialogAction;
using Korb::Testkit::transcript;
using Korb::Testkit::type;

// One line of script text with the outcome expected of it. A null description marks text that must
// be refused, and only then is the reason looked at.
struct ActionCase {
  const wchar_t* text;
  const wchar_t* described;  // null: not an action
  const wchar_t* why = L"";  // for no action: what the reason given says
};

// GoogleTest finds this through the namespace of ActionCase and uses it to show the parameter in
// messages, instead of the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.text, c.described);
}

class DialogActionText : public testing::TestWithParam<ActionCase> {};

// Parses the text and describes the result again, so a case also shows what parsing evens out:
// "3085 Uncheck" comes back as "3085 uncheck", while the text after "6003 text" keeps its capital
// and both its spaces.
TEST_P(DialogActionText, ReadsAsTheActionItDescribes) {
  std::wstring why;
  const std::optional<DialogAction> action = DialogAction::parse(GetParam().text, &why);
  if (GetParam().described == nullptr) {
    EXPECT_FALSE(action.has_value()) << "\"" << Korb::toUtf8(GetParam().text) << "\" is no action";
    // A case without a stated reason has an empty one, which find meets at position 0, so this
    // check passes for it. The next line still demands that some reason was given.
    EXPECT_NE(why.find(GetParam().why), std::wstring::npos) << Korb::toUtf8(why);
    EXPECT_FALSE(why.empty());
    return;
  }
  // Stops the test here when nothing was parsed, as reading an empty optional is undefined.
  ASSERT_TRUE(action.has_value()) << Korb::toUtf8(GetParam().text);
  EXPECT_EQ(action->describe(), GetParam().described);
}

// Some neighbours differ on purpose. "6015 text" is accepted and sets an empty text, but "6021
// choose" without an item is refused. A control id may be -1, an index may not. "1e99" is refused
// for a slider because the number has to be whole, and a blank after "-1" does not make the index
// valid.
INSTANTIATE_TEST_SUITE_P(
    Lines, DialogActionText,
    testing::Values(ActionCase{L"ok", L"ok"}, ActionCase{L"CANCEL", L"cancel"},
                    ActionCase{L"6015 text 30", L"6015 text 30"}, ActionCase{L"6015 text", L"6015 text "},
                    ActionCase{L"6003 text Path  1", L"6003 text Path  1"},
                    ActionCase{L"3085 check", L"3085 check"}, ActionCase{L"3085 Uncheck", L"3085 uncheck"},
                    ActionCase{L"6021 choose 640 x 480", L"6021 choose 640 x 480"},
                    ActionCase{L"6021 index 2", L"6021 index 2"}, ActionCase{L"9 press", L"9 press"},
                    ActionCase{L"6016 up", L"6016 up"}, ActionCase{L"6016 down", L"6016 down"},
                    ActionCase{L"7002 slide 40", L"7002 slide 40"}, ActionCase{L"-1 press", L"-1 press"},
                    ActionCase{L"ok now", nullptr}, ActionCase{L"press 9", nullptr},
                    ActionCase{L"9 press hard", nullptr}, ActionCase{L"6021 choose", nullptr},
                    ActionCase{L"6021 index -1", nullptr, L"not \"-1\""},
                    ActionCase{L"6021 index two", nullptr}, ActionCase{L"x1 check", nullptr},
                    ActionCase{L"", nullptr, L"it names no control and no action"},
                    ActionCase{L"3085 tick", nullptr, L"\"tick\" is no action"},
                    ActionCase{L"abc", nullptr, L"\"abc\" is no control id"},
                    ActionCase{L"6015", nullptr, L"no action follows the control id"},
                    ActionCase{L"7002 slide 1e99", nullptr, L"slide needs a whole number, not \"1e99\""},
                    ActionCase{L"6021 index -1 ", nullptr, L"index needs a whole number from 0"}),
    (Korb::Testkit::CaseNameOfField<&ActionCase::text, true>{}));

TEST(ScriptAnswerText, MessageBoxTaskDialogAndFileAnswers) {
  using namespace Korb::Testkit;
  EXPECT_EQ(parseMessageBoxAnswer(L"yes"), IDYES);
  EXPECT_EQ(parseMessageBoxAnswer(L"Cancel"), IDCANCEL);
  // A number stands for the button id itself: 7 is IDNO.
  EXPECT_EQ(parseMessageBoxAnswer(L"7"), IDNO);
  EXPECT_EQ(parseMessageBoxAnswer(L"Maybe"), std::nullopt);
  EXPECT_EQ(parseMessageBoxAnswer(L""), std::nullopt);

  EXPECT_EQ(parseTaskDialogAnswer(L"1001")->button, 1001);
  EXPECT_FALSE(parseTaskDialogAnswer(L"1001")->check);
  EXPECT_TRUE(parseTaskDialogAnswer(L"1002 check")->check);
  // An unknown word after the button voids the whole answer; the 1002 before it is not used alone.
  EXPECT_EQ(parseTaskDialogAnswer(L"1002 always"), std::nullopt);
  EXPECT_EQ(parseTaskDialogAnswer(L"yes"), std::nullopt);

  EXPECT_TRUE(parseFileDialogAnswer(L"cancel")->cancel);
  // Without a leading keyword the whole line is the file name, spaces included.
  EXPECT_EQ(parseFileDialogAnswer(L"C:\\out\\my render.png")->fileName, L"C:\\out\\my render.png");
  const auto filtered = parseFileDialogAnswer(L"filter 6 C:\\out\\render");
  EXPECT_EQ(filtered->filter, 6);
  EXPECT_EQ(filtered->fileName, L"C:\\out\\render");
  // The name may be left out after a filter number and is then empty, but a filter that is no
  // number refuses the line.
  EXPECT_EQ(parseFileDialogAnswer(L"filter 3")->fileName, L"");
  EXPECT_EQ(parseFileDialogAnswer(L"filter x a.png"), std::nullopt);
  EXPECT_EQ(parseFileDialogAnswer(L""), std::nullopt);
  // The name has a space in it, so the split is at the last one: "lamp.png" is the picture and all
  // before it the file. With a single word after "preview" nothing is left for the file, and the
  // line is refused.
  const auto previewed = parseFileDialogAnswer(L"preview C:\\webs\\my lamp.ies lamp.png");
  EXPECT_EQ(previewed->fileName, L"C:\\webs\\my lamp.ies");
  EXPECT_EQ(previewed->previewPicture, L"lamp.png");
  EXPECT_EQ(parseFileDialogAnswer(L"preview lamp.png"), std::nullopt);
}

class ScriptQueueTest : public UiTest::Fixture {
 protected:
};

TEST_F(ScriptQueueTest, APromptNeverTakesAWindowAnswerAndSaysWhyItSkipsIt) {
  // The prompt passes over the first two lines and takes the third. The comment line leaves no
  // trace in the transcript, and the notice quotes the window answer without its trailing comment.
  type({L"; a comment line", L"@msgbox Yes  ; the box never opened", L"Medium"});
  std::wstring answer;
  ASSERT_TRUE(Korb::readAnswer(L"Preset: ", answer));
  EXPECT_EQ(answer, L"Medium");
  // The notice has a line of its own, and the prompt comes again for the answer.
  EXPECT_EQ(transcript(),
            L"Preset: \nNo window is open for \"@msgbox Yes\"; the line is skipped.\nPreset: Medium\n");
}

TEST_F(ScriptQueueTest, AWindowTakesOnlyTheLineThatIsNextAndOnlyOfItsKind) {
  type({L"@taskdialog 1001", L"@msgbox No"});
  // The queue's next line is of another kind, so the box presses its default, Yes, and leaves both
  // lines where they are.
  EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", L"Replace", MB_YESNO), IDYES)
      << "the next line is for a task dialog";
  EXPECT_TRUE(driver().messageBoxes().back().tookDefault);
  std::wstring rest;
  // Taking the task dialog's line off the queue brings "@msgbox No" to the front, and the same box
  // now gets No.
  ASSERT_TRUE(InputQueue::instance().takeWindowAnswer(L"taskdialog", rest));
  EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", L"Replace", MB_YESNO), IDNO);
  EXPECT_FALSE(driver().messageBoxes().back().tookDefault);

  type({L"", L"@msgbox No"});  // Enter for a prompt comes first
  // The box does not look past the empty line for an answer further back, so it presses Yes again;
  // the empty line is still there for next to return.
  EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", L"Replace", MB_YESNO), IDYES);
  std::wstring line;
  ASSERT_TRUE(InputQueue::instance().next(line));
  EXPECT_EQ(line, L"");
}

// The two answers fail differently and are reported in different words: "Maybe" is no button name
// at all, while "Retry" is one that an OK box does not have. Each is used up by its box, otherwise
// the second box would meet "Maybe" again.
TEST_F(ScriptQueueTest, AnAnswerThatNamesNoButtonIsUsedUpAndTheDefaultPressed) {
  type({L"@msgbox Maybe", L"@msgbox Retry"});
  std::wstring reported;
  driver().setReportSink([&](const std::wstring& text) { reported += text; });
  // The second button is made the default, so the expected Cancel can't be mistaken for a fixed
  // choice of the first button.
  EXPECT_EQ(MessageBoxW(nullptr, L"Replace the file?\nIt exists.", L"Replace", MB_OKCANCEL | MB_DEFBUTTON2),
            IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, L"Saved.", L"Render", MB_OK), IDOK);
  // The sink refers to the local string, so it is taken off before that string goes out of scope.
  driver().setReportSink(nullptr);
  EXPECT_EQ(reported,
            L"[Message box] Replace\n  Replace the file?\n  It exists.\n  Buttons: <OK> <Cancel>\n"
            L"  Pressed: Cancel (default); \"@msgbox Maybe\" names no button\n"
            L"[Message box] Render\n  Saved.\n  Buttons: <OK>\n"
            L"  Pressed: OK (default); the answer Retry is no button of this box\n");
}

TEST_F(ScriptQueueTest, AnUnknownKeyIsSkippedWithANotice) {
  // A key line with an unknown key gets a notice of its own, while a bare "@" is treated as an
  // answer for a window. Both are passed over within one call to next, which returns the first
  // ordinary line.
  type({L"@key F13", L"@", L"LINE"});
  std::wstring line;
  ASSERT_TRUE(InputQueue::instance().next(line));
  EXPECT_EQ(line, L"LINE");
  EXPECT_EQ(transcript(),
            L"Unknown key in \"@key F13\"; the line is skipped.\nNo window is open for \"@\"; the line is "
            L"skipped.\n");
}

// korb itself: lines for windows that never open are skipped with a notice, and the script goes on.
TEST(KorbScript, SkipsAnswersForWindowsThatDidNotOpenAndGoesOn) {
  Korb::Testkit::TempFolder folder;
  // The value prompt for LUPREC meets "@dialog ok", skips it and takes the 6. The second SETVAR is
  // there to show that value, and the empty line after it answers its prompt. The other window
  // lines stand where a command is expected.
  Korb::Testkit::writeTextFile(folder / "answers.scr",
                               "@msgbox Yes\n"
                               "SETVAR\nLUPREC\n@dialog ok\n6\nSETVAR\nLUPREC\n\n"
                               "@file cancel\n@key F1\nQUIT\n");
  // The run keeps its profile inside the temporary folder, apart from the one other programs use.
  const Korb::Testkit::KorbRun run =
      Korb::Testkit::runKorb({"--profile", (folder / "profile").string(), (folder / "answers.scr").string()});
  const std::string& output = run.output;
  const int status = run.exitCode;
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("No window is open for \"@msgbox Yes\"; the line is skipped."), std::string::npos)
      << output;
  EXPECT_NE(output.find("No window is open for \"@dialog ok\"; the line is skipped."), std::string::npos)
      << output;
  EXPECT_NE(output.find("No window is open for \"@file cancel\"; the line is skipped."), std::string::npos)
      << output;
  // The 6 in brackets is the current value shown by a value prompt.
  EXPECT_NE(output.find("Enter new value for LUPREC <6>"), std::string::npos)
      << "the prompt took the typed line after the skipped one: " << output;
  // If skipping had moved the answers by one line, a value could have ended up where a command is
  // read.
  EXPECT_EQ(output.find("Unknown command"), std::string::npos) << output;
}

}  // namespace
