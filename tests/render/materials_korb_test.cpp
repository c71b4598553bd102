// The materials example through korb: the sample library registered at the start makes the
// textures render; without it (or with a library that is no library) korb says why, the drawing
// still renders with the materials' colours and each missing texture is named once.
#include <gtest/gtest.h>

#include <fstream>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/materials_drawing.h"

namespace {

using Korb::Testkit::exampleFile;
using Korb::Testkit::KorbRun;

class MaterialsKorb : public testing::Test {
 protected:
  KorbRun render(std::vector<std::string> options) {
    options.insert(options.end(), {"--profile", (folder / "profile").string(), exampleFile("materials.json"),
                                   exampleFile("render-materials.scr")});
    return Korb::Testkit::runKorb(options, folder.path());
  }

  Korb::Testkit::ReadImage image() {
    Korb::Testkit::ReadImage read;
    std::string error;
    EXPECT_TRUE(Korb::Testkit::readPngFile(folder / "materials.png", read, error)) << error;
    return read;
  }

  Korb::Testkit::TempFolder folder;
};

// The number of distinct colours in a block of the image: a texture has many, a plain colour few.
size_t coloursAround(const Korb::Testkit::ReadImage& image, int cx, int cy) {
  std::set<std::uint32_t> colours;
  for (int y = cy - 20; y < cy + 20; ++y) {
    for (int x = cx - 20; x < cx + 20; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      colours.insert(std::uint32_t(p[0] >> 4) << 8 | std::uint32_t(p[1] >> 4) << 4 |
                     std::uint32_t(p[2] >> 4));
    }
  }
  return colours.size();
}

TEST_F(MaterialsKorb, TheSampleLibraryTexturesTheExampleAndWithoutItKorbSaysWhy) {
  const KorbRun textured = render({});
  ASSERT_EQ(textured.exitCode, 0) << textured.output;
  EXPECT_EQ(textured.output.find("not registered"), std::string::npos) << textured.output;
  EXPECT_EQ(textured.output.find("is not rendered"), std::string::npos) << textured.output;
  const Korb::Testkit::ReadImage withTextures = image();
  ASSERT_EQ(withTextures.width, 1280);

  const KorbRun plain = render({"--no-material-library"});
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  for (const char* texture : {"korb_brick.png", "korb_tiles.png", "korb_planks.png", "korb_globe.png"}) {
    const std::string warning = std::string("The texture \"") + texture + "\" is not rendered";
    EXPECT_NE(plain.output.find(warning), std::string::npos) << plain.output;
    EXPECT_EQ(plain.output.find(warning), plain.output.rfind(warning)) << texture;
  }

  const Korb::Testkit::ReadImage withoutTextures = image();
  // The floor in the front, the brick block: many colours with their textures, few without.
  for (const auto& [x, y] : {std::pair{640, 650}, std::pair{330, 450}}) {
    EXPECT_GT(coloursAround(withTextures, x, y), 2 * coloursAround(withoutTextures, x, y)) << x << "," << y;
  }

  std::ofstream(folder / "songs.torvlib") << "not a library";
  const KorbRun refused = render({"--material-library", (folder / "songs.torvlib").string()});
  EXPECT_EQ(refused.exitCode, 0);
  EXPECT_NE(refused.output.find("songs.torvlib is not registered: it is not a material library"),
            std::string::npos)
      << refused.output;
}

TEST(MaterialsExample, TheExampleFileIsWhatTheBuilderMakes) {
  Korb::Testkit::TempFolder folder;
  std::unique_ptr<NyDbDatabase> built = Korb::Examples::buildMaterialsDrawing();
  ASSERT_EQ(built->saveAs(folder.hostPath("materials.json").c_str()), Korb::eOk);
  EXPECT_EQ(Korb::Testkit::readTextFile(folder / "materials.json"),
            Korb::Testkit::readTextFile(exampleFile("materials.json")))
      << "examples/materials.json is out of date: run build/tools/korb-make-materials";
}

TEST_F(MaterialsKorb, TheProgressOfARenderToAFileStartsOnALineOfItsOwnAfterTheWarnings) {
  // The second render finds the render window shown: its warnings come right before its progress.
  const std::string render = "-RENDER\nL\nW\n160\n90\nY\nsmall.png\n";
  std::ofstream(folder / "to-file.scr") << render << render;
  const KorbRun run =
      Korb::Testkit::runKorb({"--no-material-library", "--profile", (folder / "profile").string(),
                              exampleFile("materials.json"), (folder / "to-file.scr").string()},
                             folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_NE(run.output.find("is not rendered"), std::string::npos) << run.output;
  ASSERT_NE(run.output.find("Rendering: "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(".Rendering: "), std::string::npos) << run.output;
}

}  // namespace
