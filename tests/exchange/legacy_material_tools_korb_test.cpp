// Tools of drawing materials that exist only as legacy channels, made through korb: the browser lists
// them by their converted assets, and Create Tool carries their maps, procedural textures and shader
// into the palette file, read here with libxml2 alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/legacy_materials_drawing.h"
#include "tests/exchange/palette_file_xpath.h"

namespace {

using Strings = std::vector<std::string>;

// The korb program runs once for the whole suite, and each test reads the palette file it left.
// Tests must therefore only read these files, or they would depend on the order in which they run.
class LegacyMaterialToolsKorb : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new Korb::Testkit::TempFolder();
    // The profile lies inside the temporary folder, so the run uses no settings from elsewhere and
    // SetUp knows where to look for the palette.
    run_ = new Korb::Testkit::KorbRun(Korb::Testkit::runKorb(
        {"--profile", (*folder_ / "profile").string(), Korb::Testkit::exampleFile("legacy-materials.json"),
         Korb::Testkit::exampleFile("legacy-material-tools.scr")},
        folder_->path()));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete folder_;
  }

  void SetUp() override {
    // Checked here rather than after the run itself, so each test stops with the program's output
    // when it failed.
    ASSERT_EQ(run_->exitCode, 0) << run_->output;
    std::error_code error;
    // With the error code overload, a missing folder gives an empty walk instead of an exception.
    // The path then stays empty and the assertion below reports it with the output.
    for (const auto& entry :
         std::filesystem::directory_iterator(*folder_ / "profile" / "ToolPalettes", error)) {
      if (entry.path().extension() == ".xml") palette_ = entry.path();  // beside it: its pictures
    }
    ASSERT_FALSE(palette_.empty()) << run_->output;
  }

  // The values of the path below the tool's material.
  Strings at(const std::string& tool, const std::string& path) const {
    // The path is appended as it stands, so it must start with a slash; "//" searches at any depth
    // below the material. The tool name is put between single quotes and so must not contain one.
    return Korb::Testkit::xpathValues(palette_,
                                      "/ToolPalette/Tool[@name='" + tool + "']/ToolData/Material" + path);
  }
  std::string one(const std::string& tool, const std::string& path) const {
    // A count other than one is recorded but does not stop the test; the first value or an empty
    // string is returned so that the remaining checks still run.
    const Strings values = at(tool, path);
    EXPECT_EQ(values.size(), 1u) << path;
    return values.empty() ? std::string() : values.front();
  }
  // The texture entry the channel map of the label names.
  std::string entryOf(const std::string& tool, const std::string& label) const {
    // Returns a path for at() or one(), not a value. It first reads the texture id from the
    // channel map with this label, then selects the entry with that id. A map whose textureId is
    // "{A}" gives //TextureEntry[@id='{A}'].
    return "//TextureEntry[@id='" + one(tool, "//ChannelMap[@label='" + label + "']/@textureId") + "']";
  }

  static Korb::Testkit::TempFolder* folder_;
  static Korb::Testkit::KorbRun* run_;
  std::filesystem::path palette_;
};

Korb::Testkit::TempFolder* LegacyMaterialToolsKorb::folder_ = nullptr;
Korb::Testkit::KorbRun* LegacyMaterialToolsKorb::run_ = nullptr;

TEST_F(LegacyMaterialToolsKorb, TheBrowserListsThemAndEachToolIsMade) {
  // The leading spaces and the line end tie the match to a line of the listing that ends with the
  // name, so a mention inside other text does not count.
  for (const char* name : {"Oak - Native Wood", "Steel - Channel Kind", "Checker - Noise and Image"})
    EXPECT_NE(run_->output.find(std::string("      ") + name + "\n"), std::string::npos) << name;
  // The comparison covers the order of the tools as well as their names.
  EXPECT_EQ(Korb::Testkit::xpathValues(palette_, "/ToolPalette/Tool/@name"),
            (Strings{"Oak - Native Wood", "Steel - Channel Kind", "Checker - Noise and Image"}));
}

TEST_F(LegacyMaterialToolsKorb, AnImageBumpAndWoodMaterialHoldsAnEntryPerMapNamedByItsChannelMap) {
  const std::string tool = "Oak - Native Wood";
  const Strings ids = at(tool, "//TextureEntry/@id");
  ASSERT_EQ(ids.size(), 3u);
  // 38 characters is a GUID in braces: 32 hex digits, 4 hyphens and 2 braces.
  for (const std::string& id : ids) EXPECT_EQ(id.size(), 38u) << id;
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
  const std::string diffuse = entryOf(tool, "Diffuse Color");
  EXPECT_EQ(one(tool, diffuse + "/Bitmap/BitmapParameters/File/@fileName"), "korb_planks.png");
  const std::string uv = diffuse + "/Bitmap/CoordinatesHolder/UvCoordinates/CoordinateParts/Items";
  // Values are compared as text. 0.03125 is 1/32, which binary floating point holds exactly, so no
  // rounding shows in the file.
  EXPECT_EQ(one(tool, uv + "/AxisPartU/Scale/@value"), "0.03125");
  EXPECT_EQ(one(tool, uv + "/AxisPartV/Scale/@value"), "0.03125");
  EXPECT_EQ(one(tool, entryOf(tool, "Bump") + "/Bitmap/BitmapParameters/File/@fileName"), "korb_brick.png");
  EXPECT_EQ(one(tool, entryOf(tool, "Reflection") + "/WoodMarbleMap/@classId"), "532");
  EXPECT_EQ(at(tool, entryOf(tool, "Reflection") + "//NamedProperty/@name").front(), "color1");
}

TEST_F(LegacyMaterialToolsKorb, AChannelKindMaterialHoldsItsShaderAndRecords) {
  const std::string tool = "Steel - Channel Kind";
  const std::string shader = "/StandardMtl[@name='Steel - Channel Kind']/ShaderWithoutSpecular";
  EXPECT_EQ(one(tool, shader + "/Channels/Items/DiffuseChannel/ColorRGB/@red"), "180");
  EXPECT_EQ(one(tool, shader + "/Channels/Items/ShininessChannel/@percent"), "75");
  EXPECT_EQ(one(tool, shader + "/Channels/Items/OpacityChannel/@percent"), "50");
  EXPECT_EQ(one(tool, shader + "/Channels/Items/SelfIlluminationChannel/SelfIlluminationAmount/@percent"),
            "25");
  EXPECT_EQ(one(tool, shader + "/ExtendedParameters/Refraction/Index/@value"), "2.5");
  EXPECT_EQ(one(tool, shader + "/ExtendedParameters/Reflectivity/Amount/@value"), "50");
  EXPECT_EQ(one(tool, shader + "//ChannelMap[@label='Diffuse Color']/@amount"), "60");
  // A material of this kind is written as StandardMtl alone, without an architectural element
  // beside it.
  EXPECT_TRUE(at(tool, "/ArchitecturalMaterial").empty());
}

TEST_F(LegacyMaterialToolsKorb, ACheckerOfANoiseAndAnImageOverARampHoldsAnEntryPerTexture) {
  const std::string tool = "Checker - Noise and Image";
  // Only the checker and the ramp are named by channel maps. The noise and the image are entries
  // of their own, reached through the checker's slots.
  EXPECT_EQ(at(tool, "//TextureEntry").size(), 4u) << "checker, noise, image, ramp";
  const std::string checker = entryOf(tool, "Diffuse Color") + "/CheckerTexture";
  // Values come in document order, so the ids and names pair up by position: 1 with color1, 2 with
  // color2 and 0 with soften.
  EXPECT_EQ(at(tool, checker + "/Parameters/NamedProperty/@id"), (Strings{"1", "2", "0"}));
  EXPECT_EQ(at(tool, checker + "/Parameters/NamedProperty/@name"), (Strings{"color1", "color2", "soften"}));
  EXPECT_EQ(at(tool, checker + "/SubTextures/SubTextureSlot/@slot"), (Strings{"1", "2"}));
  const Strings slots = at(tool, checker + "/SubTextures/SubTextureSlot/@textureId");
  // Must be fatal, because the two slots are indexed below.
  ASSERT_EQ(slots.size(), 2u);
  // The slot's texture id leads to another entry under the same material: the first slot to the
  // noise, the second to the image.
  EXPECT_EQ(at(tool, "//TextureEntry[@id='" + slots[0] + "']/NoiseTexture").size(), 1u);
  EXPECT_EQ(one(tool, "//TextureEntry[@id='" + slots[1] + "']/Bitmap/BitmapParameters/File/@fileName"),
            "korb_tiles.png");
  const std::string ramp = entryOf(tool, "Bump") + "/GradientRampTexture/Gradient";
  const std::string nodes = ramp + "/Interpolation/NodeSet/Nodes/GradientNode";
  // The three lists describe the same nodes by position: "low" at 0 with red 40, "ridge" at 0.5
  // with red 230, and "high" at 1 with red 40.
  EXPECT_EQ(at(tool, nodes + "/@name"), (Strings{"low", "ridge", "high"}));
  EXPECT_EQ(at(tool, nodes + "/Position/@value"), (Strings{"0", "0.5", "1"}));
  EXPECT_EQ(at(tool, nodes + "/Color/ColorRGB/@red"), (Strings{"40", "230", "40"}));
}

TEST(LegacyMaterialsExample, TheExampleFileIsWhatTheBuilderMakes) {
  Korb::Testkit::TempFolder folder;
  std::unique_ptr<NyDbDatabase> built = Korb::Examples::buildLegacyMaterialsDrawing();
  ASSERT_EQ(built->saveAs(folder.hostPath("legacy-materials.json").c_str()), Korb::eOk);
  // The files are compared as whole text, so a change in how the drawing is written fails this
  // test just as a change of its materials does.
  EXPECT_EQ(Korb::Testkit::readTextFile(folder / "legacy-materials.json"),
            Korb::Testkit::readTextFile(Korb::Testkit::exampleFile("legacy-materials.json")))
      << "examples/legacy-materials.json is out of date: run build/tools/korb-make-materials";
}

}  // namespace
