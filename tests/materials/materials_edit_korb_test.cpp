// The editing example through korb: the plaster edited in the editor (colour, then its brick image
// through the texture editor, then its name), the oak planks dropped on the globe and the tiles, with
// Ctrl, on one face of the brick block; the saved drawing read back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::exampleFile;

const nlohmann::json& objectOf(const nlohmann::json& drawing, const std::string& handle) {
  for (const auto& object : drawing["objects"]) {
    if (object["handle"] == handle) return object;
  }
  static const nlohmann::json none;
  return none;
}

TEST(MaterialsEditKorb, TheEditedPlasterAndBothDropsAreInTheSavedDrawing) {
  Korb::Testkit::TempFolder folder;
  const auto run = Korb::Testkit::runKorb({exampleFile("materials.json"), exampleFile("materials-edit.scr")},
                                          folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* seen :
       {"Plaster - White: Color is 170,205,160.", "Opacity takes a number from 0 to 1; Opacity stays 1.",
        "[Palette] Texture Editor - Image", "Typed the name \"Garden Wall\".",
        "Dragged Wood - Oak Planks to (985, 298): the view showed copy; dropped.",
        "with Ctrl: the view showed copy; dropped.", "showed not its data; nothing was dropped."}) {
    EXPECT_NE(run.output.find(seen), std::string::npos) << seen << "\n" << run.output;
  }
  const nlohmann::json saved =
      nlohmann::json::parse(Korb::Testkit::readTextFile(folder / "materials-edit.json"));
  const auto& plaster = objectOf(saved, "17")["fields"]["NyDbMaterial"];
  EXPECT_EQ(plaster["asset"]["names"]["eng"], "Garden Wall");
  EXPECT_EQ(plaster["asset"]["appearance"]["diffuseTexture"]["file"], "korb_brick.png");
  EXPECT_EQ(plaster["asset"]["appearance"]["diffuseTexture"]["width"], 32.0);
  EXPECT_NEAR(plaster["asset"]["appearance"]["diffuse"][1].get<double>(), 205 / 255.0, 1e-9);
  EXPECT_EQ(plaster["assetFlags"], 6);
  EXPECT_EQ(objectOf(saved, "21")["fields"]["NyDbEntity"]["material"], "1A");  // the globe in oak
  const auto& block = objectOf(saved, "1F")["fields"];
  EXPECT_EQ(block["NyDbEntity"]["material"], "18");  // the block stays brick ...
  int tiled = 0;
  for (const auto& face : block["NyDbMeshEntity"]["faces"]) tiled += face["material"] == "19" ? 1 : 0;
  EXPECT_EQ(tiled, 1);  // ... but for its one face in tiles
}

}  // namespace
