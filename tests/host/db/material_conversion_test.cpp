// Drawing materials of the legacy kinds without an asset of their own: the asset converted from their
// channels and maps, its mark, its life beside the material, and a material that takes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/db/drawing_file.h"
#include "host/db/material_channel_record.h"
#include "host/tools/legacy_material_set.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/open_object.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/win/text.h"

namespace {

using Korb::Examples::LegacyMaterialRecipe;
using torvelin::platform::assets::IAssetInstance;

// The channels as the drawing file keeps them: what a material made from the converted asset must
// have again.
NyDbJson channelFields(const NyDbMaterial& material) {
  NyDbDwgFiler filer(NyDb::kCopyFiler, nullptr);
  EXPECT_EQ(material.dwgOutFields(&filer), Korb::eOk);
  NyDbJson fields = filer.fields()["NyDbMaterial"];
  NyDbJson kept;
  for (const char* key : {"channels", "channelFlags", "twoSided", "legacy"})
    kept[key] = fields.value(key, NyDbJson());
  return kept;
}

const LegacyMaterialRecipe& recipe(const wchar_t* name) {
  for (const auto& r : Korb::Examples::legacyMaterialSet()) {
    if (std::wstring(r.name) == name) return r;
  }
  throw std::runtime_error("no such material in the set");
}

NyGiMaterialMap reflectionOf(const NyDbMaterial& m) {
  NyGiMaterialMap map;
  m.getReflection(map);
  return map;
}

class ConvertedMaterial : public testing::TestWithParam<LegacyMaterialRecipe> {};

// Every material of the set that has no library asset data: a material made from its converted
// asset has every channel, map, texture and legacy value again.
TEST_P(ConvertedMaterial, AMaterialTakingTheAssetGetsTheSameChannels) {
  const LegacyMaterialRecipe& r = GetParam();
  NyDbMaterial legacy;
  legacy.setName(r.name);
  Korb::Examples::fillLegacyMaterial(legacy, r);
  IAssetInstance* asset = legacy.getTorvMaterialData();
  if (r.sampleAsset != nullptr) {
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->appearance().channels.is_null()) << "library asset data is the material's own";
    EXPECT_EQ(legacy.getTorvMaterialFlags() & 1, 0);
    return;
  }
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(legacy.getTorvMaterialFlags() & 1, 1);
  EXPECT_EQ(asset->name(), r.name);
  EXPECT_EQ(asset->description(), r.description);
  NyDbMaterial made;
  made.setName(L"Made");
  ASSERT_EQ(made.setTorvMaterialData(asset, false), Korb::eOk);
  EXPECT_EQ(channelFields(made), channelFields(legacy));
  EXPECT_TRUE(made.getTorvMaterialData()->isEqual(*asset));
  // Through the asset's own file form too (the library, the drawing file, the tool's asset data).
  IAssetInstance read;
  std::wstring problem;
  ASSERT_TRUE(read.fromJson(asset->toJson(), problem)) << Korb::toUtf8(problem);
  EXPECT_TRUE(read.isEqual(*asset));
}

INSTANTIATE_TEST_SUITE_P(Set, ConvertedMaterial, testing::ValuesIn(Korb::Examples::legacyMaterialSet()),
                         [](const auto& info) {
                           std::string name = Korb::toUtf8(info.param.name);
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(ConvertedMaterialAsset, ShowsImageMapsToTheLibraryAndStaysOneObjectThatFollowsTheChannels) {
  NyDbMaterial oak;
  oak.setName(L"Oak");
  Korb::Examples::fillLegacyMaterial(oak, recipe(L"Oak - Native Wood"));
  IAssetInstance* asset = oak.getTorvMaterialData();
  ASSERT_NE(asset, nullptr);
  const auto& look = asset->appearance();
  EXPECT_EQ(look.diffuseTexture.fileName, L"korb_planks.png");
  EXPECT_EQ(look.bumpTexture.fileName, L"korb_brick.png");
  EXPECT_DOUBLE_EQ(look.bumpAmount, 0.55);
  EXPECT_NEAR(look.diffuse[0], 170 / 255.0, 1e-12);
  EXPECT_EQ(oak.lookAsset(), asset) << "swatches show the converted asset";
  EXPECT_EQ(oak.getTorvMaterialData(), asset) << "one object for the material's life";

  oak.setDiffuseColor(NyCmEntityColor(10, 20, 30));
  oak.setReflection(NyGiMaterialMap());
  EXPECT_EQ(oak.getTorvMaterialData(), asset);
  EXPECT_NEAR(asset->appearance().diffuse[2], 30 / 255.0, 1e-12);
  NyDbMaterial made;
  made.setTorvMaterialData(asset, false);
  EXPECT_EQ(reflectionOf(made), NyGiMaterialMap()) << "the asset follows the channels";
}

TEST(ConvertedMaterialAsset, OnlyAMaterialOfALegacyKindWithoutAnAssetOfItsOwnGivesOne) {
  NyDbMaterial plain;
  plain.setDiffuseColor(NyCmEntityColor(1, 2, 3));
  EXPECT_EQ(plain.getTorvMaterialData(), nullptr);
  EXPECT_EQ(plain.getTorvMaterialFlags(), 0);

  NyDbMaterial owned;
  IAssetInstance own;
  own.setName(L"Own");
  owned.setTorvMaterialData(&own, false);
  owned.setMode(1);
  EXPECT_EQ(owned.getTorvMaterialData()->name(), L"Own");
  EXPECT_EQ(owned.getTorvMaterialFlags() & 1, 0);
  owned.setTorvMaterialData(nullptr, false);
  ASSERT_NE(owned.getTorvMaterialData(), nullptr) << "without its asset it is a converted material again";
  EXPECT_FALSE(owned.getTorvMaterialData()->appearance().channels.is_null());
  EXPECT_EQ(owned.getTorvMaterialFlags() & 1, 1);

  // Library asset data that arrives with the legacy XML is the material's own; the mark goes.
  NyDbMaterial imported;
  imported.setMode(0);
  const std::string json = own.toJson().dump();
  ASSERT_EQ(nydbSetMaterialBlob(&imported, reinterpret_cast<const unsigned char*>(json.data()),
                                long(json.size()), nullptr, 0, L"Own"),
            Korb::eOk);
  EXPECT_EQ(imported.getTorvMaterialData()->name(), L"Own");
  EXPECT_EQ(imported.getTorvMaterialFlags() & 1, 0);
}

TEST(ConvertedMaterialAsset, WrittenBackItBecomesTheMaterialsOwnAndOthersLeadBackToTheMaterial) {
  NyDbDatabase database(true);
  auto* material = new NyDbMaterial();
  material->setName(L"Steel");
  Korb::Examples::fillLegacyMaterial(*material, recipe(L"Steel - Channel Kind"));
  NyDbObjectId id;
  {
    NyDbObjectPointer<NyDbDictionary> dictionary(database.materialDictionaryId(), NyDb::kForWrite);
    ASSERT_EQ(dictionary->setAt(L"Steel", material, id), Korb::eOk);
    material->close();
  }
  IAssetInstance* converted = nullptr;
  {
    NyDbObjectPointer<NyDbMaterial> read(id, NyDb::kForRead);
    converted = read->getTorvMaterialData();
    ASSERT_NE(converted, nullptr);
  }
  EXPECT_EQ(nydbGetMaterialObjectIdFromAsset(converted), id);
  NyDbObjectPointer<NyDbMaterial> write(id, NyDb::kForWrite);
  ASSERT_EQ(write->setTorvMaterialData(converted, true), Korb::eOk);
  EXPECT_EQ(write->getTorvMaterialData(), converted) << "adopted, not copied (nor deleted twice)";
  EXPECT_EQ(nydbGetMaterialObjectIdFromAsset(converted), id);
  std::vector<unsigned char> bytes;
  std::wstring name;
  EXPECT_EQ(nydbGetMaterialBlob(write.object(), false, bytes, name), Korb::eOk);
  EXPECT_FALSE(bytes.empty()) << "now library asset data of its own";
}

// A drawing's material of channels alone (as older drawings hold them) is converted as a legacy kind
// is; the reserved three stand for other materials and give none. Its drawing file stays as it was.
TEST(ConvertedMaterialAsset, ADrawingsMaterialOfChannelsAloneGivesOneButTheReservedThreeDoNot) {
  NyDbDatabase database(true);
  auto* material = new NyDbMaterial();
  material->setName(L"Brick");
  material->setDiffuseColor(NyCmEntityColor(204, 64, 51));
  NyDbObjectId id;
  {
    NyDbObjectPointer<NyDbDictionary> dictionary(database.materialDictionaryId(), NyDb::kForWrite);
    ASSERT_EQ(dictionary->setAt(L"Brick", material, id), Korb::eOk);
    material->close();
  }
  NyDbObjectPointer<NyDbMaterial> brick(id, NyDb::kForRead);
  NyDbDwgFiler before(NyDb::kCopyFiler, nullptr);
  ASSERT_EQ(brick->dwgOutFields(&before), Korb::eOk);
  const IAssetInstance* asset = brick->getTorvMaterialData();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->name(), L"Brick");
  EXPECT_NEAR(asset->appearance().diffuse[0], 204 / 255.0, 1e-12);
  EXPECT_EQ(brick->getTorvMaterialFlags() & 1, 1);
  NyDbMaterial made;
  ASSERT_EQ(made.setTorvMaterialData(const_cast<IAssetInstance*>(asset), false), Korb::eOk);
  EXPECT_EQ(channelFields(made), channelFields(*brick.object()));
  NyDbDwgFiler after(NyDb::kCopyFiler, nullptr);
  ASSERT_EQ(brick->dwgOutFields(&after), Korb::eOk);
  EXPECT_EQ(after.fields(), before.fields()) << "no asset, mark or legacy values are written for it";

  for (const NyDbObjectId& reserved :
       {database.byBlockMaterial(), database.byLayerMaterial(), database.globalMaterial()}) {
    NyDbObjectPointer<NyDbMaterial> other(reserved, NyDb::kForRead);
    ASSERT_EQ(other.openStatus(), Korb::eOk);
    EXPECT_EQ(other->getTorvMaterialData(), nullptr) << Korb::toUtf8(other->name());
    EXPECT_EQ(other->getTorvMaterialFlags() & 1, 0) << Korb::toUtf8(other->name());
  }
}

TEST(ConvertedMaterialAsset, TheLegacyKindAndAClearedMarkSurviveTheDrawingFile) {
  NyDbDatabase database(true);
  auto* material = new NyDbMaterial();
  material->setName(L"Plain Legacy");
  material->setMode(0);  // every other value at its default
  material->setTorvMaterialFlags(material->getTorvMaterialFlags() & ~1);
  NyDbObjectId id;
  {
    NyDbObjectPointer<NyDbDictionary> dictionary(database.materialDictionaryId(), NyDb::kForWrite);
    ASSERT_EQ(dictionary->setAt(L"Plain Legacy", material, id), Korb::eOk);
    material->close();
  }
  NyDbJson json;
  std::wstring message;
  ASSERT_EQ(NyDbDrawingFile::toJson(database, json, message), Korb::eOk) << Korb::toUtf8(message);
  NyDbDatabase back(false);
  std::vector<std::wstring> warnings;
  ASSERT_EQ(NyDbDrawingFile::readText(back, json.dump(), message, warnings), Korb::eOk)
      << Korb::toUtf8(message);
  NyDbObjectId backId;
  {
    NyDbObjectPointer<NyDbDictionary> dictionary(back.materialDictionaryId(), NyDb::kForRead);
    ASSERT_EQ(dictionary->getAt(L"Plain Legacy", backId), Korb::eOk);
  }
  NyDbObjectPointer<NyDbMaterial> read(backId, NyDb::kForRead);
  EXPECT_NE(read->getTorvMaterialData(), nullptr);
  EXPECT_EQ(read->getTorvMaterialFlags() & 1, 0);
}

TEST(ConvertedMaterialAsset, AnAssetWhoseChannelsCannotBeReadIsRefused) {
  IAssetInstance good;
  NyDbMaterial legacy;
  legacy.setMode(1);
  good.setAppearance(legacy.getTorvMaterialData()->appearance());
  nlohmann::ordered_json json = good.toJson();
  const struct {
    const char* what;
    nlohmann::ordered_json channels;
  } cases[] = {
      {"no record", 3},
      {"no channels", {{"channelFlags", 1}}},
      {"a map of the wrong kind", {{"channels", {{"diffuse", {{"map", "oak.png"}}}}}}},
      {"a refraction index of 0", {{"channels", {{"refraction", {{"index", 0}}}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json["appearance"]["channels"] = c.channels;
    IAssetInstance read;
    read.setName(L"Kept");
    std::wstring problem;
    EXPECT_FALSE(read.fromJson(json, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(read.name(), L"Kept") << "the asset is left as it was";
  }
  torvelin::platform::assets::Appearance look;
  look.channels = {{"channels", {{"opacity", {{"value", "half"}}}}}};
  IAssetInstance bad;
  bad.setAppearance(look);
  NyDbMaterial target;
  target.setDiffuseColor(NyCmEntityColor(9, 9, 9));
  EXPECT_EQ(target.setTorvMaterialData(&bad, false), Korb::eInvalidInput);
  EXPECT_EQ(target.getTorvMaterialData(), nullptr);
  EXPECT_EQ(target.diffuseColor().red(), 9);
}

// What a material has of the record's channels that an appearance also shows, as the edits below
// change it.
struct EditedParts {
  NyCmEntityColor diffuse;
  std::wstring image;
  double opacity = 1;
  std::wstring bumpImage;
  double bumpAmount = 0;
};

EditedParts partsOf(const NyDbMaterial& m) {
  EditedParts parts;
  NyGiMaterialColor colour;
  NyGiMaterialMap map, bump;
  m.getDiffuse(colour, map);
  parts.diffuse = colour.color();
  parts.image = map.sourceFileName();
  m.getOpacity(parts.opacity, map);
  m.getBump(bump);
  parts.bumpImage = bump.sourceFileName();
  parts.bumpAmount = bump.blendFactor();
  return parts;
}

// An edit of a converted asset (as the material editor or the library's editable form makes it:
// a new appearance that keeps the record) wins over the record: a material taking the asset has the
// edit, and what the edit did not touch (the reflection map, the legacy values) as the record had it.
TEST(ConvertedMaterialAsset, AnEditOfWhatTheRecordHoldsShowsInAMaterialTakingTheAsset) {
  using torvelin::platform::assets::Appearance;
  struct Case {
    const char* name;
    void (*edit)(Appearance&);
    void (*expect)(EditedParts&);
  };
  const Case cases[] = {
      {"colour", [](Appearance& a) { a.diffuse[0] = 1, a.diffuse[1] = 0.5, a.diffuse[2] = 0; },
       [](EditedParts& p) { p.diffuse = NyCmEntityColor(255, 128, 0); }},
      {"image", [](Appearance& a) { a.diffuseTexture.fileName = L"korb_stone.png"; },
       [](EditedParts& p) { p.image = L"korb_stone.png"; }},
      {"image taken away", [](Appearance& a) { a.diffuseTexture.fileName.clear(); },
       [](EditedParts& p) { p.image.clear(); }},
      {"opacity", [](Appearance& a) { a.opacity = 0.25; }, [](EditedParts& p) { p.opacity = 0.25; }},
      {"bump", [](Appearance& a) { a.bumpTexture.fileName = L"korb_tiles.png", a.bumpAmount = 0.2; },
       [](EditedParts& p) { p.bumpImage = L"korb_tiles.png", p.bumpAmount = 0.2; }},
  };
  NyDbMaterial oak;
  oak.setName(L"Oak");
  Korb::Examples::fillLegacyMaterial(oak, recipe(L"Oak - Native Wood"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<IAssetInstance> asset = oak.getTorvMaterialData()->clone();
    Appearance look = asset->appearance();
    c.edit(look);
    asset->setAppearance(look);
    NyDbMaterial made;
    ASSERT_EQ(made.setTorvMaterialData(asset.get(), false), Korb::eOk);
    EditedParts expected = partsOf(oak);
    c.expect(expected);
    const EditedParts got = partsOf(made);
    EXPECT_EQ(got.diffuse, expected.diffuse);
    EXPECT_EQ(got.image, expected.image);
    EXPECT_DOUBLE_EQ(got.opacity, expected.opacity);
    EXPECT_EQ(got.bumpImage, expected.bumpImage);
    EXPECT_DOUBLE_EQ(got.bumpAmount, expected.bumpAmount);
    EXPECT_EQ(reflectionOf(made), reflectionOf(oak));
    EXPECT_EQ(channelFields(made)["legacy"], channelFields(oak)["legacy"]);
    // The drawing file keeps the edited record.
    IAssetInstance read;
    std::wstring problem;
    ASSERT_TRUE(read.fromJson(asset->toJson(), problem)) << Korb::toUtf8(problem);
    EXPECT_EQ(read.appearance().channels, asset->appearance().channels);
  }
}

TEST(ConvertedMaterialAsset, AnEditTheRecordDoesNotHoldLeavesItOrDropsIt) {
  NyDbMaterial oak;
  oak.setName(L"Oak");
  Korb::Examples::fillLegacyMaterial(oak, recipe(L"Oak - Native Wood"));
  IAssetInstance& converted = *oak.getTorvMaterialData();
  const NyDbJson record = converted.appearance().channels;
  auto asset = converted.clone();
  auto look = asset->appearance();
  asset->setAppearance(look);
  EXPECT_EQ(asset->appearance().channels, record) << "the same appearance again is no edit";
  look.reflectance = 0.4;  // the renderer and the record's reflection map know nothing of it
  asset->setAppearance(look);
  EXPECT_EQ(asset->appearance().channels, record);
  look.diffuseTexture.realWidth = 24;  // a real-world size the record's maps cannot take
  asset->setAppearance(look);
  EXPECT_TRUE(asset->appearance().channels.is_null()) << "the appearance is then the whole look";
  // A record brought by the caller is taken as it is.
  auto other = converted.clone();
  auto whole = other->appearance();
  whole.diffuse[0] = 0;
  whole.channels = record;
  whole.channels["channelFlags"] = 0;
  other->setAppearance(whole);
  EXPECT_EQ(other->appearance().channels["channelFlags"], 0);
}

// The editor edits a material's own asset in place and writes it back: the material takes the edit.
TEST(ConvertedMaterialAsset, TheMaterialsOwnAssetEditedAndWrittenBackGivesItTheEdit) {
  NyDbMaterial oak;
  oak.setName(L"Oak");
  Korb::Examples::fillLegacyMaterial(oak, recipe(L"Oak - Native Wood"));
  IAssetInstance* asset = oak.getTorvMaterialData();
  ASSERT_EQ(oak.setTorvMaterialData(asset, true), Korb::eOk);
  ASSERT_EQ(oak.getTorvMaterialData(), asset);
  auto look = asset->appearance();
  look.diffuse[0] = look.diffuse[1] = look.diffuse[2] = 0;
  look.diffuseTexture.fileName = L"korb_stone.png";
  asset->setAppearance(look);
  ASSERT_EQ(oak.setTorvMaterialData(asset, true), Korb::eOk);
  EXPECT_EQ(partsOf(oak).diffuse, NyCmEntityColor(0, 0, 0));
  EXPECT_EQ(partsOf(oak).image, L"korb_stone.png");
}

// The editor edits the converted asset it was given in place, and looks the material up by it before
// writing it back: the look does not undo the edit, and the material written back has it.
TEST(ConvertedMaterialAsset, AnEditInPlaceOutlivesTheNextLookAndIsWrittenBack) {
  NyDbMaterial oak;
  oak.setName(L"Oak");
  Korb::Examples::fillLegacyMaterial(oak, recipe(L"Oak - Native Wood"));
  IAssetInstance* asset = oak.getTorvMaterialData();
  auto look = asset->appearance();
  look.opacity = 0.5;
  asset->setAppearance(look);
  ASSERT_EQ(oak.getTorvMaterialData(), asset);
  EXPECT_DOUBLE_EQ(asset->appearance().opacity, 0.5);
  ASSERT_EQ(oak.setTorvMaterialData(asset, true), Korb::eOk);
  EXPECT_DOUBLE_EQ(partsOf(oak).opacity, 0.5);
  EXPECT_EQ(asset->appearance().channels, NyDbMaterialChannelRecord::of(oak));
}

}  // namespace
