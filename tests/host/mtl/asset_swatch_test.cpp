// Swatches of assets: rendered by the ray caster into the cache folder, found there by the path
// resolver, one file per look.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/sample_library.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace {

using torvelin::platform::assets::GetIAssetLibraryManager;
using torvelin::platform::assets::IAssetInstance;
using torvelin::platform::assets::IAssetLibraryManager;

class AssetSwatch : public testing::Test {
 protected:
  // The sample library is written before its texture folder is handed to the manager, and the
  // cache folder is made before it is set. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Korb::Examples::writeSampleLibrary(temp / "Sample.torvlib", error)) << error;
    manager().setTextureLibraryFolder(
        Korb::Testkit::hostFolder(Korb::Examples::textureFolderOf(temp / "Sample.torvlib")));
    std::filesystem::create_directory(temp / "cache");
    manager().setCacheFolder(temp.hostPath("cache"));
  }
  IAssetLibraryManager& manager() { return *GetIAssetLibraryManager(); }
  // Gives null for an id that is not among the samples; the tests dereference the result, so they
  // must pass a known id.
  std::unique_ptr<IAssetInstance> sample(const wchar_t* id) {
    for (const auto& material : Korb::Examples::sampleMaterials()) {
      if (std::wstring(material.id) == id) return Korb::Examples::sampleAsset(material);
    }
    return nullptr;
  }
  // Follows the route a caller would take: the asset gives a file name, the manager turns it into
  // a full path, and the PNG there is decoded. Failures are recorded with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  Korb::Testkit::ReadImage swatchOf(const IAssetInstance& asset) {
    std::wstring name, path;
    EXPECT_TRUE(asset.swatchFileName(0, name));
    EXPECT_TRUE(manager().resolvePath(name, path)) << Korb::toUtf8(name);
    Korb::Testkit::ReadImage image;
    std::string error;
    EXPECT_TRUE(Korb::Testkit::readPngFile(Korb::nativePath(path), image, error)) << error;
    return image;
  }

  Korb::Testkit::HostSession session;
  Korb::Testkit::TempFolder temp;
};

TEST_F(AssetSwatch, ABrickSwatchIsABrickRedBallBeforeTheBackdrop) {
  const auto brick = sample(L"KORB-BRICK-RED");
  ASSERT_TRUE(brick->hasSwatch());
  const Korb::Testkit::ReadImage image = swatchOf(*brick);
  ASSERT_EQ(image.width, 256);
  ASSERT_EQ(image.height, 256);
  // The ball's middle is red brick or mortar, never the grey of the backdrop; a corner is backdrop.
  int reddish = 0;
  // The square from 118 to 137 in both directions surrounds the centre of the 256 by 256 image and
  // holds 400 pixels. More than 200 must be reddish, which leaves room for mortar.
  for (int y = 118; y < 138; ++y) {
    // A pixel counts when its first channel exceeds its third by more than 30: 151 against 120
    // counts, 150 against 120 does not.
    for (int x = 118; x < 138; ++x) reddish += image.pixel(x, y)[0] > image.pixel(x, y)[2] + 30;
  }
  EXPECT_GT(reddish, 200);
  const std::uint8_t* corner = image.pixel(2, 2);
  // In a grey the channels are nearly equal, so a difference of up to 2 is accepted.
  EXPECT_NEAR(corner[0], corner[2], 2);
}

TEST_F(AssetSwatch, OneFilePerLookAndANewOneWhenTheLookChanges) {
  auto plaster = sample(L"KORB-PLASTER-WHITE");
  std::wstring first, again, changed;
  ASSERT_TRUE(plaster->swatchFileName(0, first));
  // The clone is a separate object with the same look, so an equal file name shows that the name
  // does not depend on the object.
  ASSERT_TRUE(plaster->clone()->swatchFileName(0, again));
  EXPECT_EQ(first, again);
  plaster->setName(L"Another name");
  ASSERT_TRUE(plaster->swatchFileName(0, again));
  EXPECT_EQ(first, again);
  auto look = plaster->appearance();
  look.diffuse[0] = 0.1;
  plaster->setAppearance(look);
  ASSERT_TRUE(plaster->swatchFileName(0, changed));
  EXPECT_NE(first, changed);
  // Four names were asked for, but the first three share one file and only the changed look adds
  // another.
  EXPECT_EQ(Korb::Testkit::namesIn(temp / "cache").size(), 2u);
}

TEST_F(AssetSwatch, NoSwatchWithoutACacheFolderOrForAnotherIndex) {
  const auto plaster = sample(L"KORB-PLASTER-WHITE");
  std::wstring name;
  // The cache folder is still set here, so these two refusals come from the index alone.
  EXPECT_FALSE(plaster->swatchFileName(1, name));
  EXPECT_FALSE(plaster->swatchFileName(-1, name));
  manager().setCacheFolder(L"");
  EXPECT_FALSE(plaster->swatchFileName(0, name));
  EXPECT_TRUE(name.empty());
}

}  // namespace
