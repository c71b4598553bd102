/*
 * Checks how files are replaced through PendingFile, which names and paths fit, and how profile
 * files are read. A PendingFile is made for a name, asked whether it is ready, written through
 * writePath() and then committed; without the commit the old contents stay. The tests work in
 * temporary folders and compare the full list of names afterwards, so a leftover shows up as an
 * extra entry. The reading tests put other things than regular files under the name and look at
 * the status and the reason given.
 */
#include "hostapi/win/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "host/testkit/temp_folder.h"
#include "host/win/file_system.h"

namespace {

namespace fs = std::filesystem;
using Korb::PendingFile;
using Korb::Testkit::namesIn;
using Korb::Testkit::readTextFile;
using Korb::Testkit::TempFolder;
using Korb::Testkit::writeTextFile;

// The stream is a temporary that closes at the end of its statement, so the whole text is written
// out before commit() runs.
bool writeAndCommit(PendingFile& file, const std::string& text) {
  std::ofstream(file.writePath(), std::ios::binary | std::ios::trunc) << text;
  return file.commit();
}

// What stands under the name before the new version is written; each leaves "new" in the file the
// name stands for, and the link (if any) in place.
struct Target {
  const char* name;
  void (*prepare)(const TempFolder& folder);
  const char* fileWritten;  // where the contents end up
  // Kept in alphabetical order, since the comparison with namesIn() depends on the order.
  std::vector<std::string> namesAfter;
};

TEST(PendingFile, ReplacesTheFileTheNameStandsForAndKeepsLinks) {
  const Target targets[] = {
      {"nothing", [](const TempFolder&) {}, "out.png", {"out.png"}},
      {"a file", [](const TempFolder& f) { writeTextFile(f / "out.png", "old"); }, "out.png", {"out.png"}},
      {"a link to a file",
       [](const TempFolder& f) {
         writeTextFile(f / "real.png", "old");
         fs::create_symlink("real.png", f / "out.png");
       },
       "real.png",
       {"out.png", "real.png"}},
      {"a link to nothing",
       [](const TempFolder& f) { fs::create_symlink("later.png", f / "out.png"); },
       "later.png",
       {"later.png", "out.png"}},
      {"a chain of links into a folder",
       [](const TempFolder& f) {
         fs::create_directory(f / "sub");
         writeTextFile(f / "sub" / "real.png", "old");
         // A relative link target counts from the folder the link is in, while the next link names
         // its target by the folder's path, so the chain has both kinds.
         fs::create_symlink("sub/real.png", f / "middle.png");
         fs::create_symlink(f / "middle.png", f / "out.png");
       },
       "sub/real.png",
       {"middle.png", "out.png", "sub"}},
  };
  for (const Target& target : targets) {
    TempFolder folder;
    target.prepare(folder);
    // symlink_status() does not follow the link, so a link to nothing is still seen as a link.
    const bool wasLink = fs::is_symlink(fs::symlink_status(folder / "out.png"));
    PendingFile file(folder / "out.png");
    ASSERT_TRUE(file.isReady()) << target.name << ": " << file.error().message();
    ASSERT_TRUE(writeAndCommit(file, "new")) << target.name << ": " << file.error().message();
    EXPECT_EQ(readTextFile(folder / target.fileWritten), "new") << target.name;
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(folder / "out.png")), wasLink) << target.name;
    EXPECT_EQ(namesIn(folder.path()), target.namesAfter) << target.name;
  }
}

TEST(PendingFile, NothingIsSeenUntilTheCommitAndNothingStaysWithout) {
  TempFolder folder;
  writeTextFile(folder / "out.json", "old");
  // A neighbour that happens to have a likely working name must be neither written to nor removed.
  writeTextFile(folder / "out.json.saving", "someone else's");
  {
    PendingFile file(folder / "out.json");
    ASSERT_TRUE(file.isReady());
    std::ofstream(file.writePath()) << "half";
    // Even with data written, no further name may show in the folder before the commit.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"out.json", "out.json.saving"}));
  }
  EXPECT_EQ(readTextFile(folder / "out.json"), "old");
  EXPECT_EQ(readTextFile(folder / "out.json.saving"), "someone else's");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"out.json", "out.json.saving"}));
}

TEST(PendingFile, AProcessKilledMidWriteLeavesNothingBehind) {
  TempFolder folder;
  writeTextFile(folder / "clip.avi", "old");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PendingFile file(folder / "clip.avi");
    std::ofstream out(file.writePath());
    // The flush hands the data to the system before the kill, so there really is a half-written
    // file at that moment.
    out << std::string(100000, 'x') << std::flush;
    // SIGKILL ends the child without running destructors, so the clean state checked below cannot
    // depend on PendingFile's own cleanup.
    std::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child died by a signal and did not leave by a normal exit.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"clip.avi"});
  EXPECT_EQ(readTextFile(folder / "clip.avi"), "old");
}

TEST(PendingFile, AFolderOrAMissingFolderIsNoTarget) {
  TempFolder folder;
  fs::create_directory(folder / "taken");
  // The link is judged by what it leads to, so it gives the same error as the folder itself.
  fs::create_symlink("taken", folder / "link");
  const struct {
    const char* name;
    std::errc error;
  } cases[] = {{"taken", std::errc::is_a_directory},
               {"link", std::errc::is_a_directory},
               {"missing/out.png", std::errc::no_such_file_or_directory}};
  for (const auto& c : cases) {
    PendingFile file(folder / c.name);
    EXPECT_FALSE(file.isReady()) << c.name;
    EXPECT_EQ(file.error(), c.error) << c.name << ": " << file.error().message();
    // A file that was never ready also refuses the commit, and the list below shows that the
    // missing folder was not created on the way.
    EXPECT_FALSE(file.commit()) << c.name;
  }
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"link", "taken"}));
}

TEST(PendingFile, NamesUpToTheLongestTheFolderTakesAreWritten) {
  TempFolder folder;
  // The limit holds for a single name, in bytes. pathconf() gives -1 when it has none to report,
  // which the next check stops.
  const long longest = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 20);
  const std::string fits = std::string(static_cast<std::size_t>(longest) - 4, 'n') + ".png";
  EXPECT_TRUE(Korb::fileNameFits(folder / fits));
  // With a limit of 255 the name is 251 letters and ".png". Nothing can be appended to it, so the
  // write has to work without a longer name beside it.
  PendingFile file(folder / fits);
  ASSERT_TRUE(writeAndCommit(file, "new"));
  EXPECT_EQ(readTextFile(folder / fits), "new");

  // One letter more passes the limit, for example 256 against 255.
  EXPECT_FALSE(Korb::fileNameFits(folder / ("n" + fits)));
  EXPECT_TRUE(Korb::fileNameFits(folder / "a.png"));
  fs::path deep = folder.path();
  // Each turn adds 201 characters, a separator and a part of 200. The parts are short enough as
  // names, so it is the length of the whole path that gets refused; none of these folders is
  // created.
  while (deep.string().size() < PATH_MAX) {
    deep /= std::string(200, 'd');
  }
  EXPECT_FALSE(Korb::fileNameFits(deep / "a.png"));
}

// What a profile file can be instead of a file; each is refused at once.
TEST(ProfileFile, ReadsOnlyRegularFilesAndNeverWaits) {
  TempFolder folder;
  fs::create_directory(folder / "folder.json");
  // Opening a FIFO for reading normally blocks until a writer comes. None comes here, so a reader
  // that waits would hang the test.
  ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
  // The link points at itself and can never be resolved; that counts as refused, not as missing.
  fs::create_symlink("loop.json", folder / "loop.json");
  writeTextFile(folder / "plain.json", "{}");
  const struct {
    const char* name;
    Korb::ReadStatus status;
  } cases[] = {{"folder.json", Korb::ReadStatus::kRefused},
               {"fifo.json", Korb::ReadStatus::kRefused},
               {"loop.json", Korb::ReadStatus::kRefused},
               {"missing.json", Korb::ReadStatus::kMissing},
               {"plain.json", Korb::ReadStatus::kRead}};
  for (const auto& c : cases) {
    std::string contents;
    std::string reason;
    EXPECT_EQ(Korb::readRegularFile(folder / c.name, contents, reason), c.status) << c.name;
    // Only a refusal gives a reason; a missing file leaves it empty, just as a successful read
    // does.
    EXPECT_EQ(reason.empty(), c.status != Korb::ReadStatus::kRefused) << c.name << ": " << reason;
  }
}

TEST(ProfileFile, ARefusedFileIsReportedOnce) {
  TempFolder folder;
  fs::create_directory(folder / "Answers.json");
  std::string contents;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Korb::readProfileFile(folder / "Answers.json", contents), Korb::ReadStatus::kRefused);
  EXPECT_EQ(Korb::readProfileFile(folder / "Answers.json", contents), Korb::ReadStatus::kRefused);
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_NE(reported.find("Answers.json"), std::string::npos) << reported;
  EXPECT_NE(reported.find("folder"), std::string::npos) << reported;
  // The first line break being the last character means one line for two reads. Empty output would
  // pass this check alone, as both sides would be npos, so the two searches above are needed as
  // well.
  EXPECT_EQ(reported.find('\n'), reported.size() - 1) << reported;
}

}  // namespace
