// -RENDER through korb, its prompts answered by the example script: the image is written as asked.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::exampleFile;

// Runs korb on the courtyard drawing with a script of answers and judges the run by its exit code,
// its printed dialogue and the PNG files left in a temporary folder. The images are checked by
// their header alone: a small reader returns the width and height, and a file that cannot be
// opened or parsed comes back as 0 by 0, so a missing image fails the size comparison.
struct PngSize {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
};

PngSize pngSize(const std::filesystem::path& file) {
  PngSize size;
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) {
    return size;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a nonzero value; the reading is then
  // skipped, size stays 0 by 0, and the cleanup below still runs.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, in.get());
    png_read_info(png, info);
    size = {png_get_image_width(png, info), png_get_image_height(png, info)};
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return size;
}

TEST(RenderPromptsKorb, TheExampleScriptRendersThePresetAtTheSizeIntoTheFile) {
  Korb::Testkit::TempFolder folder;
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {exampleFile("courtyard.json"), exampleFile("render-prompts.scr")}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Specify render preset [Low/Medium/High/Coffee-Break/lUnch/Overnight/cuStom] "
                            "<Medium>: H"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Specify output height <600>: 360"), std::string::npos) << run.output;
  const PngSize size = pngSize(folder / "courtyard-high.png");
  EXPECT_EQ(size.width, 640u);
  EXPECT_EQ(size.height, 360u);
}

// Names of as many bytes as the folder takes render and are saved; one byte more is refused before
// the render, since neither the image nor its temporary file could be made.
TEST(RenderPromptsKorb, AnImageNameTooLongForTheFolderIsRefusedBeforeTheRender) {
  Korb::Testkit::TempFolder folder;
  // With ".png" added, 251 letters make a name of 255 bytes and 252 letters make one of 256, so
  // the two renders sit on either side of the limit.
  const std::string longest(255, 'n');
  const std::string render = "-RENDER\n\nWindow\n40\n30\nYes\n";
  Korb::Testkit::writeTextFile(folder / "long.scr",
                               render + longest.substr(4) + ".png\n" + render + longest.substr(3) + ".png\n");
  const Korb::Testkit::KorbRun run =
      Korb::Testkit::runKorb({exampleFile("courtyard.json"), "long.scr"}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(pngSize(folder / (longest.substr(4) + ".png")).width, 40u) << run.output;
  // The cancel message is searched for from this position on, which proves that it follows the
  // refusal.
  const std::size_t refused = run.output.find("The output file name is too long.");
  ASSERT_NE(refused, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Render cancelled.", refused), std::string::npos) << run.output;
  // A temporary file left behind by either render would raise the count above two.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  EXPECT_EQ(files, 2u) << "the script and the first image";
}

}  // namespace
