// Drawing materials: their channels and asset in the drawing file, the earlier record form, records
// of wrong field kinds, and the asset's life (the goodbye callback, the way back to the material).
#include "hostapi/db/material.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/drawing_file.h"
#include "host/testkit/case_printer.h"
#include "hostapi/db/database.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/open_object.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/win/text.h"

namespace {

// A drawing read from its JSON, as the file would give it.
Korb::ErrorStatus readDrawing(NyDbDatabase& database, const NyDbJson& json, std::wstring& message) {
  // Warnings are gathered only because the reader asks for them; callers judge a load by the
  // returned status and the message.
  std::vector<std::wstring> warnings;
  return NyDbDrawingFile::readText(database, json.dump(), message, warnings);
}

using torvelin::platform::assets::IAssetInstance;

// Blend and scale differ from caller to caller, so a map that ends up in the wrong channel
// compares unequal. The mapper's projection, tiling and transform modes are the same for every map
// built here.
NyGiMaterialMap fileMap(const wchar_t* file, double blend, double scale) {
  NyGiMaterialMap map;
  map.setSource(NyGiMaterialMap::kFile);
  map.setSourceFileName(file);
  map.setBlendFactor(blend);
  map.setMapper(NyGiMapper(NyGiMapper::kBox, NyGeMatrix3d::scaling(scale), NyGiMapper::kMirror,
                           NyGiMapper::kCrop, NyGiMapper::kObject));
  return map;
}

// Every channel away from its default, and an asset.
void fillMaterial(NyDbMaterial& m) {
  // The accented letter checks that text outside ASCII survives the way from wide text to JSON and
  // back.
  m.setDescription(L"Fired clay \u00e9");
  m.setDiffuse(NyGiMaterialColor(NyCmEntityColor(200, 40, 10), NyGiMaterialColor::kOverride, 0.75),
               fileMap(L"brick.png", 0.9, 0.5));
  m.setAmbient(NyGiMaterialColor(NyCmEntityColor(10, 20, 30), NyGiMaterialColor::kOverride, 0.5));
  m.setSpecular(NyGiMaterialColor(NyCmEntityColor(255, 255, 255)), fileMap(L"shine.jpg", 0.3, 2), 0.2);
  m.setBump(fileMap(L"bump.tif", 0.515, 4));
  m.setReflection(fileMap(L"sky.png", 0.1, 1));
  m.setOpacity(0.4, fileMap(L"holes.png", 1, 1));
  m.setRefraction(1.5, fileMap(L"glass.png", 0.6, 3));
  // Only two flags are set although other channels carry maps too, so flags worked out from the
  // channels' contents instead of being stored would not match.
  m.setChannelFlags(NyDbMaterial::kUseDiffuse | NyDbMaterial::kUseBump);
  m.setTwoSided(false);
  IAssetInstance asset;
  asset.setId(L"KORB-0007");
  asset.setName(L"Brick");
  // A second name under its own language key. The file has to keep the two apart, which the load
  // test checks by asking for the deu name.
  asset.setName(L"Ziegel", L"deu");
  asset.setCategory(L"Masonry");
  torvelin::platform::assets::Appearance look;
  look.diffuse[0] = 0.8;
  look.diffuseTexture = {L"brick.png", 24, 12};
  look.opacity = 0.9;
  asset.setAppearance(look);
  // False makes the material take a copy. It has to, because this asset is a local that dies when
  // the function returns.
  m.setTorvMaterialData(&asset, false);
  m.setTorvMaterialFlags(6);
  m.setMode(1);
  m.setIlluminationModel(1);
  m.setTranslucence(0.25);
  m.setSelfIllumination(0.125);
  m.setReflectivity(0.5);
  m.setLuminanceMode(1);
  m.setLuminance(1500);
  m.setColorBleedScale(80);
  m.setIndirectBumpScale(90);
  m.setReflectanceScale(110);
  m.setTransmittanceScale(120);
}

// The drawing's JSON with the fields of the material named replaced.
NyDbJson withMaterialFields(const NyDbDatabase& database, const wchar_t* name, const NyDbJson& fields) {
  // Writes the drawing to JSON and edits the matching record there, so that a test can load field
  // values the setters would not produce. If no material has the name, the JSON comes back
  // unchanged and the test would load an intact drawing.
  NyDbJson json;
  std::wstring message;
  EXPECT_EQ(NyDbDrawingFile::toJson(database, json, message), Korb::eOk);
  // The loop variable is a reference, so the edit below lands in the JSON that is returned.
  for (NyDbJson& record : json["objects"]) {
    if (record["class"] == "NyDbMaterial" && record["fields"]["NyDbMaterial"]["name"] == Korb::toUtf8(name)) {
      // The material's part is replaced as a whole, not merged: whatever the new fields leave out
      // is gone, the name included. Callers therefore pass the name again. The record's other keys
      // stay as written.
      record["fields"]["NyDbMaterial"] = fields;
    }
  }
  return json;
}

TEST(DbMaterial, ChannelsAssetAndFlagsComeBackFromTheFile) {
  NyDbDatabase database;
  {
    // The inner scope closes the write open before the drawing is written out and before the same
    // material is opened for read below. While a writer holds the object, a read open is refused
    // with eWasOpenForWrite.
    NyDbObjectPointer<NyDbMaterial> global(database.globalMaterial(), NyDb::kForWrite);
    fillMaterial(*global.object());
  }
  NyDbJson json;
  std::wstring message;
  ASSERT_EQ(NyDbDrawingFile::toJson(database, json, message), Korb::eOk);
  NyDbDatabase loaded(false);
  ASSERT_EQ(readDrawing(loaded, json, message), Korb::eOk) << Korb::toUtf8(message);

  NyDbObjectPointer<NyDbMaterial> original(database.globalMaterial(), NyDb::kForRead);
  NyDbObjectPointer<NyDbMaterial> read(loaded.globalMaterial(), NyDb::kForRead);
  ASSERT_EQ(read.openStatus(), Korb::eOk);
  NyGiMaterialColor c1, c2;
  NyGiMaterialMap m1, m2;
  double v1 = 0, v2 = 0;
  // Colours and maps are compared with what the original material returns, so both sides go
  // through the same getters.
  original->getDiffuse(c1, m1);
  read->getDiffuse(c2, m2);
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(m1, m2);
  EXPECT_EQ(m2.mapper().autoTransform(), NyGiMapper::kObject);  // a map's mapper is kept as given
  original->getAmbient(c1);
  read->getAmbient(c2);
  EXPECT_EQ(c1, c2);
  original->getSpecular(c1, m1, v1);
  read->getSpecular(c2, m2, v2);
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(m1, m2);
  // Checked against the literal and not against v1, so a setter that lost the value on both sides
  // would still be noticed. Exact equality is meant: a double written as JSON must read back as
  // the same double, even one like 0.2 that has no exact binary form.
  EXPECT_EQ(v2, 0.2);
  original->getBump(m1);
  read->getBump(m2);
  EXPECT_EQ(m1, m2);
  original->getReflection(m1);
  read->getReflection(m2);
  EXPECT_EQ(m1, m2);
  original->getOpacity(v1, m1);
  read->getOpacity(v2, m2);
  EXPECT_EQ(v2, 0.4);
  EXPECT_EQ(m1, m2);
  original->getRefraction(v1, m1);
  read->getRefraction(v2, m2);
  EXPECT_EQ(v2, 1.5);
  EXPECT_EQ(m1, m2);
  EXPECT_EQ(read->channelFlags(), NyDbMaterial::kUseDiffuse | NyDbMaterial::kUseBump);
  EXPECT_FALSE(read->twoSided());
  EXPECT_EQ(read->description(), L"Fired clay \u00e9");
  ASSERT_NE(read->getTorvMaterialData(), nullptr);
  EXPECT_TRUE(read->getTorvMaterialData()->isEqual(*original->getTorvMaterialData()));
  EXPECT_EQ(read->getTorvMaterialData()->name(L"deu"), L"Ziegel");
  EXPECT_EQ(read->getTorvMaterialFlags(), 6);
  // A material that holds an asset reports the current version after a load; one without an asset
  // reports 0, as the last test of this file checks.
  EXPECT_EQ(nydbTorvMaterialVersion(read.object()), nydbCurrentTorvMaterialVersion());
  EXPECT_FALSE(nydbHasFutureMatData(read.object()));
  // Each pair is the value read and the value expected, with the integers widened to double so
  // that one loop covers them all. The index in the failure text counts from 0: value 6 is the
  // luminance of 1500.
  const std::pair<double, double> legacy[] = {
      {read->mode(), 1},
      {read->illuminationModel(), 1},
      {read->translucence(), 0.25},
      {read->selfIllumination(), 0.125},
      {read->reflectivity(), 0.5},
      {read->luminanceMode(), 1},
      {read->luminance(), 1500},
      {read->colorBleedScale(), 80},
      {read->indirectBumpScale(), 90},
      {read->reflectanceScale(), 110},
      {read->transmittanceScale(), 120},
  };
  for (std::size_t i = 0; i < std::size(legacy); ++i)
    EXPECT_EQ(legacy[i].first, legacy[i].second) << "value " << i;
}

// Part 1 is the asset itself as JSON text, part 2 is a run of bytes the material only carries
// along. Both are set by one call and fetched by two, then compared after a trip through the file.
TEST(DbMaterial, LibraryAssetDataGoesInAsTwoPartsAndComesBackFromTheFile) {
  NyDbDatabase database;
  const std::string asset = R"({"id": "", "names": {"eng": "Brick"}, "description": "red"})";
  // The 0 and the 255 would not survive being handled as plain text, so they show that part 2 is
  // kept as raw bytes of a given length. The file holds it as base64.
  const std::vector<unsigned char> extra = {0, 1, 2, 255};
  {
    NyDbObjectPointer<NyDbMaterial> global(database.globalMaterial(), NyDb::kForWrite);
    const auto* bytes = reinterpret_cast<const unsigned char*>(asset.data());
    // A length of 3 cuts the text down to an opening brace, a quote and the letter i, which does
    // not parse. The refusal must leave the material without an asset, as the next check shows.
    EXPECT_EQ(nydbSetMaterialBlob(global.object(), bytes, 3, nullptr, 0, L"X"), Korb::eInvalidInput)
        << "part 1 that is no asset";
    EXPECT_EQ(global->getTorvMaterialData(), nullptr);
    // A length of zero is refused as well, even with a valid pointer.
    EXPECT_EQ(nydbSetMaterialBlob(global.object(), bytes, 0, nullptr, 0, L"X"), Korb::eInvalidInput);
    // The label passed here is not what comes back: after the load the asset is labelled with its
    // own name, Brick.
    ASSERT_EQ(nydbSetMaterialBlob(global.object(), bytes, long(asset.size()), extra.data(),
                                  long(extra.size()), L"KORB-BRICK"),
              Korb::eOk);
  }
  NyDbJson json;
  std::wstring message;
  ASSERT_EQ(NyDbDrawingFile::toJson(database, json, message), Korb::eOk);
  NyDbDatabase loaded(false);
  ASSERT_EQ(readDrawing(loaded, json, message), Korb::eOk) << Korb::toUtf8(message);
  NyDbObjectPointer<NyDbMaterial> read(loaded.globalMaterial(), NyDb::kForRead);
  std::vector<unsigned char> part1, part2;
  std::wstring name;
  // The second argument chooses the part: false fetches the asset text, true the extra bytes.
  ASSERT_EQ(nydbGetMaterialBlob(read.object(), false, part1, name), Korb::eOk);
  EXPECT_EQ(name, L"Brick") << "an asset without an id is labelled with its name";
  EXPECT_EQ(read->getTorvMaterialData()->id(), L"") << "and keeps its own id";
  // Part 1 is parsed and compared by content, which leaves its spacing and key order free. Part 2
  // has to match byte for byte.
  EXPECT_EQ(NyDbJson::parse(part1)["names"]["eng"], "Brick");
  ASSERT_EQ(nydbGetMaterialBlob(read.object(), true, part2, name), Korb::eOk);
  EXPECT_EQ(part2, extra);
}

TEST(DbMaterial, AMaterialRecordOfTheEarlierFormLoads) {
  NyDbDatabase database;
  // In this form the diffuse colour stands directly in the record and the maps are under
  // properties, with no channels object around them. The load must still fill the same diffuse and
  // bump channels that the current form does.
  const NyDbJson earlier = {
      {"name", "Global"},
      {"description", ""},
      {"diffuse", {{"method", 194}, {"rgb", {51, 115, 204}}}},
      {"properties",
       {{"diffuseMap", {{"source", 1}, {"texture", "imageFile"}, {"fileName", "C:\\maps\\oak.png"}}},
        {"bumpMap", {{"source", 2}, {"texture", "marble"}}}}}};
  NyDbDatabase loaded(false);
  std::wstring message;
  ASSERT_EQ(readDrawing(loaded, withMaterialFields(database, L"Global", earlier), message), Korb::eOk)
      << Korb::toUtf8(message);
  NyDbObjectPointer<NyDbMaterial> global(loaded.globalMaterial(), NyDb::kForRead);
  NyGiMaterialColor colour;
  NyGiMaterialMap diffuse, bump;
  global->getDiffuse(colour, diffuse);
  global->getBump(bump);
  // The three numbers of the rgb list arrive unchanged as red, green and blue.
  EXPECT_EQ(colour.color(), NyCmEntityColor(51, 115, 204));
  EXPECT_TRUE(diffuse.hasImageFile());
  EXPECT_EQ(diffuse.sourceFileName(), L"C:\\maps\\oak.png");
  EXPECT_FALSE(bump.hasImageFile());  // a procedural texture names no file
  // A record without an asset gives a null pointer, not an empty asset.
  EXPECT_EQ(global->getTorvMaterialData(), nullptr);
}

// One way to spoil a material record. The fields are laid over a record that has just a name, and
// the message is a piece of the text the load must report, not the whole of it.
struct BadRecord {
  const char* name;
  const char* fields;  // JSON
  const char* message;
};

// The test framework finds this overload through the namespace of the type. Without it a failing
// case would be printed as raw bytes.
void PrintTo(const BadRecord& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.fields);
}

class DbMaterialBadRecord : public testing::TestWithParam<BadRecord> {};

// Each case has a single bad field in a drawing that is otherwise sound, so the refusal and its
// message can come from that field alone.
TEST_P(DbMaterialBadRecord, IsRefusedWithAMessageAndTheDrawingStaysEmpty) {
  NyDbDatabase database;
  NyDbJson fields = {{"name", "Global"}};
  // The case's keys are added to the name, which stays, so the record still belongs to the global
  // material.
  fields.update(NyDbJson::parse(GetParam().fields));
  NyDbDatabase loaded(false);
  std::wstring message;
  EXPECT_EQ(readDrawing(loaded, withMaterialFields(database, L"Global", fields), message),
            Korb::eInvalidInput);
  EXPECT_NE(Korb::toUtf8(message).find(GetParam().message), std::string::npos) << Korb::toUtf8(message);
  // The load is all or nothing: one bad material must not leave the rest of the drawing behind in
  // the database.
  EXPECT_TRUE(loaded.namedObjectsDictionaryId().isNull());
}

// Numbers are tested just or clearly past their limit: 300 where 255 is the most, projection 5
// where 4 is the last, 3 numbers where a transform has 16. The others give a value of the wrong
// kind, such as the number 1 for a true or false field, which is not converted.
INSTANTIATE_TEST_SUITE_P(
    Fields, DbMaterialBadRecord,
    testing::Values(
        BadRecord{"ChannelsNotAnObject", R"({"channels": 3})", "an object of channels was expected"},
        BadRecord{"ColourOutOfRange", R"({"channels": {"diffuse": {"colour": {"rgb": [0, 300, 0]}}}})",
                  "red, green and blue from 0 to 255"},
        BadRecord{"MapSourceText", R"({"channels": {"bump": {"map": {"source": "file"}}}})", "a map source"},
        BadRecord{"MapperProjectionFive",
                  R"({"channels": {"diffuse": {"map": {"mapper": {"projection": 5}}}}})",
                  "a projection from 1 to 4"},
        BadRecord{"TransformShort",
                  R"({"channels": {"diffuse": {"map": {"mapper": {"transform": [1, 0, 0]}}}}})",
                  "a transform of 16 numbers"},
        BadRecord{"OpacityText", R"({"channels": {"opacity": {"value": "half"}}})", "value: a number"},
        BadRecord{"AssetNamesNotTexts", R"({"asset": {"names": {"eng": 4}}})", "names by language"},
        BadRecord{"AssetOpacityText", R"({"asset": {"appearance": {"opacity": "half"}}})",
                  "opacity from 0 to 1"},
        BadRecord{"TwoSidedNumber", R"({"twoSided": 1})", "twoSided"},
        BadRecord{"LegacyModeText", R"({"legacy": {"mode": "one"}})", "mode: an integer"},
        BadRecord{"LegacyLuminanceText", R"({"legacy": {"luminance": "bright"}})", "luminance: a number"},
        BadRecord{"AssetExtraNotBase64", R"({"assetExtra": "***"})", "base64"}),
    Korb::Testkit::CaseName{});

// The callback is a plain function with no place for state, so the list lives in a static. It
// outlasts a test, which is why its user clears it first. The pointers in it belong to assets that
// are dying and may only be compared, not followed.
std::vector<const IAssetInstance*>& goodbyes() {
  static std::vector<const IAssetInstance*> seen;
  return seen;
}

void recordGoodbye(IAssetInstance* asset) {
  goodbyes().push_back(asset);
}

TEST(DbMaterial, TheGoodbyeCallbackHearsOfEveryAssetThatDies) {
  goodbyes().clear();
  // Set before the first asset exists, so no death goes unheard, and taken away again before the
  // final checks.
  nydbSetAssetGoodbyeCB(&recordGoodbye);
  auto* kept = new IAssetInstance;
  const IAssetInstance* replaced = nullptr;
  {
    NyDbMaterial material;
    material.setName(L"Oak");
    // True hands the asset over: from here the material deletes it, and the test must not.
    ASSERT_EQ(material.setTorvMaterialData(kept, true), Korb::eOk);
    EXPECT_EQ(material.getTorvMaterialData(), kept);  // taken over, not copied
    EXPECT_TRUE(goodbyes().empty());
    IAssetInstance other;
    material.setTorvMaterialData(&other, false);  // a copy replaces the kept one, which dies
    ASSERT_EQ(goodbyes().size(), 1u);
    EXPECT_EQ(goodbyes()[0], kept);
    replaced = material.getTorvMaterialData();
    EXPECT_NE(replaced, &other);
  }  // `other` dies, then the material with its copy
  nydbSetAssetGoodbyeCB(nullptr);
  // Locals die in reverse order of declaration. The three goodbyes are therefore the asset that
  // was handed over, then the local one, then the material's copy at index 2.
  ASSERT_EQ(goodbyes().size(), 3u);
  EXPECT_EQ(goodbyes()[2], replaced);
}

TEST(DbMaterial, AnAssetLeadsBackToItsMaterialAndNameChangesReachIt) {
  NyDbDatabase database;
  NyDbObjectPointer<NyDbMaterial> global(database.globalMaterial(), NyDb::kForWrite);
  IAssetInstance asset;
  asset.setName(L"Polished Oak");
  asset.setDescription(L"oiled");
  global->setTorvMaterialData(&asset, false);
  // The material holds a copy, and only that copy leads back to it. The local asset it was made
  // from belongs to no material, so asking for its material gives a null id.
  IAssetInstance* held = global->getTorvMaterialData();
  EXPECT_EQ(nydbGetMaterialObjectIdFromAsset(held), database.globalMaterial());
  EXPECT_TRUE(nydbGetMaterialObjectIdFromAsset(&asset).isNull());
  // Carries the asset's name and description over to the material, so the material is no longer
  // called Global afterwards.
  EXPECT_EQ(nydbSetTorvMaterialNonPropChg(global.object(), held), Korb::eOk);
  EXPECT_EQ(global->name(), L"Polished Oak");
  EXPECT_EQ(global->description(), L"oiled");
  EXPECT_EQ(nydbSetTorvMaterialNonPropChg(global.object(), nullptr), Korb::eNullPtr);
  // Setting null takes the asset away, which also cuts the way back and drops the version to 0.
  global->setTorvMaterialData(nullptr, false);
  EXPECT_TRUE(nydbGetMaterialObjectIdFromAsset(held).isNull());
  EXPECT_EQ(nydbTorvMaterialVersion(global.object()), 0);
}

}  // namespace
