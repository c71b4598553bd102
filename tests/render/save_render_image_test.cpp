/*
 * Saves rendered images through saveRenderImage into a temporary folder and reads the files back
 * to check format, depth and resolution. The fixture keeps the job's save name and stored option
 * between calls, so a later save in a test sees what an earlier one left there. Failures are
 * judged from three sides: the answer false, the text in the transcript, and the folder, where the
 * old file must be intact and no extra entry may appear. The full disk cases run in a child
 * process, because they lower a limit of the whole process.
 */
#include "render/save_render_image.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "core/resource_string.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/test_images.h"
#include "hostapi/img/image_services.h"
#include "render/image_writer.h"
#include "render/render_image_strings.h"

namespace {

using Korb::Testkit::readTextFile;
using Korb::Testkit::writeTextFile;

// Counts direct entries of any kind, folders included, without descending into them.
std::size_t entriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

class SaveRenderImageTest : public testing::Test {
 protected:
  // The transcript outlives a single test, so it is emptied before each one; otherwise an earlier
  // message would spoil the exact comparisons.
  void SetUp() override { Korb::Testkit::clearTranscript(); }

  // Passes the fixture's own name and option, which the call may change. Two saves in one test
  // therefore behave like two saves of the same job.
  bool save(const std::wstring& path, bool asIs = false) {
    return saveRenderImage(image.get(), &saveFileName, storedOption, path, asIs);
  }
  // The transcript must equal this text exactly, so a message printed twice fails as well.
  std::wstring notSavedMessage() const { return resourceString(kStrImageNotSaved) + L"\n"; }

  Korb::Testkit::TempFolder folder;
  std::unique_ptr<Rivo::Image> image = Korb::Testkit::makeRenderedLookingImage(40, 30);
  // Starts empty, which means that the job has no save name yet.
  std::wstring saveFileName;
  std::optional<CImageOption> storedOption;
};

TEST_F(SaveRenderImageTest, WithoutStoredOptionSavesA32BitPngAt150DpiAndStoresThatOption) {
  ASSERT_TRUE(save(folder.hostPath("out.png")));
  ASSERT_TRUE(storedOption);
  EXPECT_EQ(storedOption->formatId, kFormatPng);
  EXPECT_EQ(storedOption->depthIndex, kDepthRgb32);
  EXPECT_EQ(storedOption->getDpi(), 150);
  Korb::Testkit::ReadImage read;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "out.png", read, error)) << error;
  EXPECT_TRUE(read.hasAlpha);
  // PNG stores whole pixels per metre, so 150 dpi cannot come back exactly: 5906 per metre is
  // about 150.01 dpi.
  EXPECT_NEAR(read.dpiX, 150, 0.1);
  EXPECT_EQ(Korb::Testkit::transcript(), L"");
}

TEST_F(SaveRenderImageTest, TheStoredOptionOfAnotherFormatLeavesTheWriterItsDefault) {
  CTgaOption tga;
  tga.depthIndex = kDepthGray8;
  // The optional holds a CImageOption, so just that part of the TGA option is kept.
  storedOption = tga;
  ASSERT_TRUE(save(folder.hostPath("out.png")));
  Korb::Testkit::ReadImage read;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "out.png", read, error)) << error;
  // The writer's own default is 24 bits. This differs from the 32 bits of the test above, where no
  // option was stored at all.
  EXPECT_EQ(read.bitsPerPixel, 24);
  ASSERT_TRUE(save(folder.hostPath("out.tga")));
  ASSERT_TRUE(Korb::Testkit::readTgaFile(folder / "out.tga", read, error)) << error;
  // The grey result shows that the TGA option is still stored: the PNG save in between did not
  // replace it with its own.
  EXPECT_TRUE(read.grayscale);
}

TEST_F(SaveRenderImageTest, ANameWithoutExtensionIsSavedAsPng) {
  ASSERT_TRUE(save(folder.hostPath("picture")));
  // The extension is added to the file on disk, not to the name the job remembers.
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "picture.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "picture"));
  // The job keeps the name it was given.
  EXPECT_EQ(saveFileName, folder.hostPath("picture"));
}

TEST_F(SaveRenderImageTest, MixedCaseExtensionsPickTheirWriter) {
  ASSERT_TRUE(save(folder.hostPath("a.PnG")));
  ASSERT_TRUE(save(folder.hostPath("b.JpEg")));
  ASSERT_TRUE(save(folder.hostPath("c.Pcx")));
  Korb::Testkit::ReadImage read;
  std::string error;
  EXPECT_TRUE(Korb::Testkit::readPngFile(folder / "a.PnG", read, error)) << error;
  EXPECT_TRUE(Korb::Testkit::readJpegFile(folder / "b.JpEg", read, error)) << error;
  EXPECT_TRUE(Korb::Testkit::readPcxFile(folder / "c.Pcx", read, error)) << error;
  EXPECT_TRUE(read.grayscale);  // PCX is always written with its own default, 8-bit grey
}

TEST_F(SaveRenderImageTest, APathBecomesTheJobsSaveNameUnlessSavedAsIs) {
  ASSERT_TRUE(save(folder.hostPath("first.bmp")));
  EXPECT_EQ(saveFileName, folder.hostPath("first.bmp"));
  // With asIs true the file is written but the job's name stays first.bmp.
  ASSERT_TRUE(save(folder.hostPath("copy.bmp"), true));
  EXPECT_EQ(saveFileName, folder.hostPath("first.bmp"));
  // Removed first, so that the file found afterwards can only come from the save with the empty
  // path.
  std::filesystem::remove(folder / "first.bmp");
  ASSERT_TRUE(save(L""));  // an empty path saves under the job's name
  EXPECT_TRUE(std::filesystem::exists(folder / "first.bmp"));
}

TEST_F(SaveRenderImageTest, NothingToSaveAnswersFalseQuietly) {
  EXPECT_FALSE(saveRenderImage(nullptr, &saveFileName, storedOption, folder.hostPath("a.png"), false));
  EXPECT_FALSE(saveRenderImage(image.get(), nullptr, storedOption, folder.hostPath("a.png"), false));
  // The name is still empty here although the first call was given a.png: a call without an image
  // does not store the path.
  EXPECT_FALSE(save(L""));  // neither a path nor a save name
  EXPECT_FALSE(save(L"", true));
  EXPECT_EQ(entriesIn(folder.path()), 0u);
  EXPECT_EQ(Korb::Testkit::transcript(), L"");
}

TEST_F(SaveRenderImageTest, ReplacesAnExistingFileWhenTheNewImageIsSaved) {
  writeTextFile(folder / "out.png", "old image");
  ASSERT_TRUE(save(folder.hostPath("out.png")));
  Korb::Testkit::ReadImage read;
  std::string error;
  EXPECT_TRUE(Korb::Testkit::readPngFile(folder / "out.png", read, error)) << error;
  // One entry means that the new image took the old file's place and no second file stayed beside
  // it.
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

// Each bad target reports message 3457 and leaves what was there as it was.
struct BadTarget {
  const char* name;
  // Puts the obstacle into the folder before the save; the table's lambdas capture nothing, so
  // they convert to this pointer.
  void (*prepare)(const Korb::Testkit::TempFolder& folder);
  const char* target;    // relative to the folder
  const char* existing;  // the file that must stay as it was, or none
};

// GoogleTest finds this by its name and uses it to describe the parameter in its output.
void PrintTo(const BadTarget& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.target, c.existing);
}

// The cases fail for different reasons: an extension with no writer, a dot with nothing after it,
// a folder where the file should go, or a path whose parent cannot hold files. "out." is refused,
// unlike the name "picture" above, which has no dot and gets .png added.
const BadTarget kBadTargets[] = {
    {"UnsupportedExtension", [](const auto& f) { writeTextFile(f / "out.gif", "old"); }, "out.gif",
     "out.gif"},
    {"ExtensionWithoutName", [](const auto& f) { writeTextFile(f / "out.", "old"); }, "out.", "out."},
    {"FolderInPlaceOfTheFile", [](const auto& f) { std::filesystem::create_directory(f / "out.png"); },
     "out.png", nullptr},
    {"FolderThatDoesNotExist", [](const auto&) {}, "missing/out.png", nullptr},
    {"FileInPlaceOfTheFolder", [](const auto& f) { writeTextFile(f / "plain", "old"); }, "plain/out.png",
     "plain"},
    {"FolderNameAsTarget", [](const auto& f) { std::filesystem::create_directory(f / "dir"); }, "dir/",
     nullptr},
};

// Inherits the fixture's save() and members and adds the table row as parameter.
class SaveRenderImageBadTarget : public SaveRenderImageTest, public testing::WithParamInterface<BadTarget> {};

TEST_P(SaveRenderImageBadTarget, ReportsAndKeepsWhatWasThere) {
  const BadTarget& bad = GetParam();
  bad.prepare(folder);
  // Counted after the preparation, so the file or folder that the case itself made is part of the
  // expected number.
  const std::size_t before = entriesIn(folder.path());
  EXPECT_FALSE(save(folder.hostPath(bad.target)));
  EXPECT_EQ(Korb::Testkit::transcript(), notSavedMessage());
  EXPECT_EQ(entriesIn(folder.path()), before);
  // Null for the cases that put no file in the way; the entry count is then the check of the
  // folder.
  if (bad.existing) {
    EXPECT_EQ(readTextFile(folder / bad.existing), "old");
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveRenderImageBadTarget, testing::ValuesIn(kBadTargets),
                         Korb::Testkit::CaseName{});

TEST_F(SaveRenderImageTest, AnImageOfSizeZeroIsReportedAndTheOldFileKept) {
  writeTextFile(folder / "out.png", "old");
  // Width, height and bytes per row are all zero, and the buffer is valid but has no bytes.
  image = std::make_unique<Rivo::Image>(std::make_unique<std::uint8_t[]>(0), Rivo::Size{0, 0}, 0,
                                        Rivo::RgbModel(32));
  EXPECT_FALSE(save(folder.hostPath("out.png")));
  EXPECT_EQ(Korb::Testkit::transcript(), notSavedMessage());
  EXPECT_EQ(readTextFile(folder / "out.png"), "old");
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST_F(SaveRenderImageTest, AnUnknownStoredDepthIsReportedAndTheOldFileKept) {
  writeTextFile(folder / "out.png", "old");
  CPngOption option;
  // The option is of the PNG format this time, so its depth counts. An unknown depth makes the
  // save fail instead of falling back to the default.
  option.depthIndex = 9;
  storedOption = option;
  EXPECT_FALSE(save(folder.hostPath("out.png")));
  EXPECT_EQ(Korb::Testkit::transcript(), notSavedMessage());
  EXPECT_EQ(readTextFile(folder / "out.png"), "old");
}

// Saves under a file size limit that the image cannot fit in, as on a full disk; true when the
// save answered false and printed message 3457. Runs in a child process.
bool failsUnderFileSizeLimit(const Korb::Testkit::TempFolder& folder, const char* name) {
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the writer can report.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{4096, 4096};
  // Sets the hard limit too, which an ordinary process cannot raise again, so this must not run in
  // the test process itself.
  setrlimit(RLIMIT_FSIZE, &limit);
  // The pixels take 400 * 300 * 4 = 480000 bytes in memory, against a limit of 4096 bytes for the
  // file.
  auto image = Korb::Testkit::makeRenderedLookingImage(400, 300);
  std::wstring saveFileName;
  std::optional<CImageOption> stored;
  // The name is a char pointer, so it is turned into a string to compare the text and not the
  // address.
  if (std::string(name) == "out.tif") {
    CTifOption uncompressed;  // keeps the TIFF well above the limit
    uncompressed.setCompressed(false);
    uncompressed.depthIndex = kDepthRgb32;
    stored = uncompressed;
  }
  Korb::Testkit::clearTranscript();
  const bool saved = saveRenderImage(image.get(), &saveFileName, stored, folder.hostPath(name), false);
  // Both conditions matter: false without the message would leave the user uninformed.
  return !saved && Korb::Testkit::transcript() == resourceString(kStrImageNotSaved) + L"\n";
}

// Every writer reports a full disk, the old file stays and no temporary file is left.
TEST(SaveRenderImageFullDisk, EveryWriterReportsTheFailureAndKeepsTheOldFile) {
  for (const char* name : {"out.png", "out.jpg", "out.tif", "out.bmp", "out.tga", "out.pcx"}) {
    Korb::Testkit::TempFolder folder;
    // At 100 bytes the old file is well under the limit, so its survival does not depend on the
    // limit.
    const std::string old(100, 'x');
    writeTextFile(folder / name, old);
    // The child's memory is not shared with this process, so the result comes back as the exit
    // code: 0 when the save failed as expected. _Exit ends the child without running exit handlers
    // or static destructors. The files are on disk, so the parent can check them afterwards.
    EXPECT_EXIT(std::_Exit(failsUnderFileSizeLimit(folder, name) ? 0 : 1), testing::ExitedWithCode(0), "")
        << name;
    EXPECT_EQ(readTextFile(folder / name), old) << name;
    EXPECT_EQ(entriesIn(folder.path()), 1u) << name;
  }
}

TEST(SaveRenderImageCopy, TheJobsImageIsNotChanged) {
  Korb::Testkit::TempFolder folder;
  auto image = Korb::Testkit::makeRenderedLookingImage(20, 10);
  image->setAlphaIsTransparency(false);
  // Takes the ten rows as one block of 20 * 4 * 10 = 800 bytes, which relies on rows that follow
  // each other without padding.
  const std::vector<std::uint8_t> before(image->row(0), image->row(0) + 20 * 4 * 10);
  std::wstring saveFileName;
  std::optional<CImageOption> stored;
  ASSERT_TRUE(saveRenderImage(image.get(), &saveFileName, stored, folder.hostPath("a.png"), false));
  EXPECT_EQ(std::vector<std::uint8_t>(image->row(0), image->row(0) + 20 * 4 * 10), before);
  // The flag is checked apart from the bytes, since it could change while the pixels stay the
  // same.
  EXPECT_FALSE(image->alphaIsTransparency());
}

}  // namespace
