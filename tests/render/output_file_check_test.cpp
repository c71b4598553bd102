/*
 * Calls the checks of an output file's path and name length on real files, folders and links in a
 * temporary folder. UiDriver stands in for the user: a test may script the answer to a message box
 * before the call and afterwards looks at the boxes shown, the command line transcript and the
 * folder's contents. The driver and the transcript are shared by all tests, so the fixture clears
 * both before each one. In each case the check must leave the folder as it found it.
 */
#include "render/output_file_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/resource_string.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/message_box.h"
#include "render/render_image_strings.h"

namespace {

using Korb::Testkit::readTextFile;
using Korb::Testkit::UiDriver;
using Korb::Testkit::writeTextFile;

// Counts the direct entries only. Links count as entries themselves, even when they lead nowhere.
std::size_t entriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

class OutputFileCheckTest : public testing::Test {
 protected:
  // Without this, boxes or text from an earlier test would upset the exact counts and comparisons
  // below.
  void SetUp() override {
    UiDriver::instance().reset();
    Korb::Testkit::clearTranscript();
  }
  void TearDown() override { UiDriver::instance().reset(); }

  // Refers to the driver's own list, so it grows with each box. An element taken from it should
  // not be used after a call that may show another box.
  const std::vector<Korb::Testkit::ShownMessageBox>& boxes() const {
    return UiDriver::instance().messageBoxes();
  }

  // Expects exactly one box and nothing else in the transcript, so it fits only a test whose sole
  // report is this one. Type 0 is a plain box with an OK button.
  void expectNotWritableReported() const {
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, resourceString(kStrOutputFileCaption));
    EXPECT_EQ(boxes()[0].text, resourceString(kStrOutputFileNotWritable));
    EXPECT_EQ(boxes()[0].type, 0u);
    EXPECT_EQ(boxes()[0].owner, nyedGetMainWindow());
    EXPECT_EQ(Korb::Testkit::transcript(), resourceString(kStrRenderCancelled) + L"\n");
  }

  Korb::Testkit::TempFolder folder;
};

TEST_F(OutputFileCheckTest, ANewFileInAWritableFolderPassesAndLeavesNothing) {
  EXPECT_TRUE(checkOutputFileWritable(folder.hostPath("new.png")));
  EXPECT_TRUE(boxes().empty());
  // The check may try out the folder, but no trial file may be left in it.
  EXPECT_EQ(entriesIn(folder.path()), 0u);
  EXPECT_EQ(Korb::Testkit::transcript(), L"");
}

TEST_F(OutputFileCheckTest, AnExistingFileIsReplacedOnlyWhenTheImageIsSaved) {
  writeTextFile(folder / "old.png", "old");
  UiDriver::instance().answerMessageBox(IDOK);
  EXPECT_TRUE(checkOutputFileWritable(folder.hostPath("old.png")));
  ASSERT_EQ(boxes().size(), 1u);
  const auto& question = boxes()[0];
  EXPECT_EQ(question.caption, resourceString(kStrReplaceFileCaption));
  EXPECT_EQ(question.text,
            resourceString(kStrReplaceFileQuestion) + L"'" + folder.hostPath("old.png") + L"'?");
  // 0x31 is an OK and Cancel box (1) with the warning icon (0x30).
  EXPECT_EQ(question.type, 0x31u);
  EXPECT_EQ(question.owner, nyedGetMainWindow());
  // Shows that the scripted OK was used and not the box's default button, which would give the
  // same result.
  EXPECT_FALSE(question.tookDefault);
  // The old file stays until a new image takes its place.
  EXPECT_EQ(readTextFile(folder / "old.png"), "old");
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST_F(OutputFileCheckTest, CancelEndsQuietly) {
  writeTextFile(folder / "old.png", "old");
  UiDriver::instance().answerMessageBox(IDCANCEL);
  EXPECT_FALSE(checkOutputFileWritable(folder.hostPath("old.png")));
  EXPECT_EQ(boxes().size(), 1u);
  // The user chose to stop, so nothing is printed; the report of a file that cannot be written
  // does print a line.
  EXPECT_EQ(Korb::Testkit::transcript(), L"");
  EXPECT_EQ(readTextFile(folder / "old.png"), "old");
}

// With no script the driver takes the default button, so this pins down that OK is the default.
TEST_F(OutputFileCheckTest, WithoutAScriptedAnswerEnterPressesOk) {
  writeTextFile(folder / "old.png", "old");
  EXPECT_TRUE(checkOutputFileWritable(folder.hostPath("old.png")));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(boxes()[0].tookDefault);
  EXPECT_EQ(boxes()[0].answer, IDOK);
}

TEST_F(OutputFileCheckTest, TheQuestionNamesThePngThatANameWithoutExtensionBecomes) {
  writeTextFile(folder / "picture.png", "old");
  UiDriver::instance().answerMessageBox(IDCANCEL);
  EXPECT_FALSE(checkOutputFileWritable(folder.hostPath("picture")));
  ASSERT_EQ(boxes().size(), 1u);
  // The question must show the file that would be lost, which is picture.png and not the name as
  // typed.
  EXPECT_EQ(boxes()[0].text,
            resourceString(kStrReplaceFileQuestion) + L"'" + folder.hostPath("picture.png") + L"'?");
}

TEST_F(OutputFileCheckTest, AFileNamedWithoutExtensionIsNotWhatIsWritten) {
  // Only the name without extension is taken here. The image would go to picture.png, which does
  // not exist, so there is nothing to ask.
  writeTextFile(folder / "picture", "unrelated");
  EXPECT_TRUE(checkOutputFileWritable(folder.hostPath("picture")));
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(readTextFile(folder / "picture"), "unrelated");
}

TEST_F(OutputFileCheckTest, AFolderThatDoesNotExistIsReported) {
  EXPECT_FALSE(checkOutputFileWritable(folder.hostPath("missing/new.png")));
  expectNotWritableReported();
  EXPECT_EQ(entriesIn(folder.path()), 0u);
}

TEST_F(OutputFileCheckTest, AFileInPlaceOfTheFolderIsReported) {
  // The path's parent exists but is a file, so nothing can be created below it.
  writeTextFile(folder / "plain", "old");
  EXPECT_FALSE(checkOutputFileWritable(folder.hostPath("plain/new.png")));
  expectNotWritableReported();
  EXPECT_EQ(readTextFile(folder / "plain"), "old");
}

TEST_F(OutputFileCheckTest, AFolderInPlaceOfTheFileIsReportedWithoutAsking) {
  std::filesystem::create_directory(folder / "out.png");
  EXPECT_FALSE(checkOutputFileWritable(folder.hostPath("out.png")));
  // The one box allowed here is the error, so the question about replacing cannot have been shown
  // before it.
  expectNotWritableReported();
  EXPECT_TRUE(std::filesystem::is_directory(folder / "out.png"));
}

// Through a link the question names the link, and the file it leads to is what gets replaced.
TEST_F(OutputFileCheckTest, ALinkToAFileAsksAndALinkToNothingIsANewFile) {
  writeTextFile(folder / "real.png", "old");
  // The targets are relative to the folder that holds the links. The second one names a file that
  // does not exist.
  std::filesystem::create_symlink("real.png", folder / "link.png");
  std::filesystem::create_symlink("later.png", folder / "dangling.png");
  UiDriver::instance().answerMessageBox(IDOK);
  EXPECT_TRUE(checkOutputFileWritable(folder.hostPath("link.png")));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].text.find(folder.hostPath("link.png")), std::wstring::npos);
  EXPECT_TRUE(checkOutputFileWritable(folder.hostPath("dangling.png")));
  // Still the one box from the first link: the dangling one raised no question.
  EXPECT_EQ(boxes().size(), 1u);
  // The file and the two links. A fourth entry would mean that the check had created later.png
  // through the dangling link.
  EXPECT_EQ(entriesIn(folder.path()), 3u);
}

// The longest name the folder takes, with the extension a name without one gets, passes; one byte
// more is refused before anything is rendered, with a message that says why.
TEST_F(OutputFileCheckTest, ANameLongerThanTheFolderTakesIsRefusedAsTooLong) {
  const auto longest = static_cast<std::size_t>(::pathconf(folder.path().c_str(), _PC_NAME_MAX));
  // Leaves room for the four characters of .png. With a limit of 255 this is 251 letters, which
  // become 255 with the extension; one more letter makes 256 and is refused.
  const std::string fits(longest - 4, 'n');
  EXPECT_TRUE(checkOutputFileNameLength(folder.hostPath(fits)));
  // A name that already ends in .png gets no second extension, so it has the same length as the
  // one above.
  EXPECT_TRUE(checkOutputFileNameLength(folder.hostPath(fits + ".png")));
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(checkOutputFileNameLength(folder.hostPath(fits + "n")));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, resourceString(kStrOutputFileNameTooLong));
  EXPECT_EQ(boxes()[0].caption, resourceString(kStrOutputFileCaption));
  EXPECT_EQ(Korb::Testkit::transcript(), resourceString(kStrRenderCancelled) + L"\n");
  EXPECT_EQ(entriesIn(folder.path()), 0u);
}

}  // namespace
