// The graphics variant's conversions and tables, the textures a map carries with their runtime
// classes, and procedural textures kept in the drawing file.
#include "hostapi/db/gi_texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/db/drawing_file.h"
#include "hostapi/db/database.h"
#include "hostapi/db/gi_material.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/text.h"

namespace {

// Checks the value type that texture definitions are made of, the texture classes themselves, and
// their way through the drawing file's JSON. The earlier tests work on values in memory; the last
// two save a database with savedDrawing and load the JSON into a second one with readDrawing.
// sampleDefinition builds an equal table on each call, so what is written and what is expected
// share no data. The last test alters the JSON between the two steps to see what the reader
// refuses.
TEST(GiVariant, ConvertsEveryTypeAsWrittenDown) {
  const struct {
    const char* what;
    NyGiVariant value;
    bool asBoolean;
    std::int32_t asInt;
    double asDouble;
    std::wstring asString;
  } cases[] = {
      {"nothing", NyGiVariant(), false, 0, 0.0, L""},
      {"true", NyGiVariant(true), true, 1, 1.0, L"true"},
      {"false", NyGiVariant(false), false, 0, 0.0, L"false"},
      {"integer", NyGiVariant(std::int32_t(-7)), true, -7, -7.0, L"-7"},
      {"double", NyGiVariant(2.9), true, 2, 2.9, L"2.9"},
      {"negative double", NyGiVariant(-0.5), true, 0, -0.5, L"-0.5"},
      {"huge double", NyGiVariant(1e12), true, std::numeric_limits<std::int32_t>::max(), 1e12, L"1e+12"},
      {"NaN", NyGiVariant(std::nan("")), true, 0, std::nan(""), L"nan"},
      {"numeric string", NyGiVariant(L"3.5"), true, 3, 3.5, L"3.5"},
      {"TRUE string", NyGiVariant(L"TRUE"), true, 0, 0.0, L"TRUE"},
      {"word", NyGiVariant(L"oak"), false, 0, 0.0, L"oak"},
      {"colour", NyGiVariant(NyCmColor::fromRGB(1, 2, 3)), false, 0, 0.0, L""},
      {"table", NyGiVariant(NyGiVariant::kTable), false, 0, 0.0, L""},
  };
  // Integers are cut toward zero (2.9 gives 2, -0.5 gives 0), 1e12 is held at the largest 32-bit
  // value and NaN gives 0. The boolean does not follow the integer: -0.5 is true though its
  // integer is 0, and so is the string TRUE.
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.asBoolean(), c.asBoolean) << c.what;
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.what;
    // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
    if (std::isnan(c.asDouble)) {
      EXPECT_TRUE(std::isnan(c.value.asDouble())) << c.what;
    } else {
      EXPECT_EQ(c.value.asDouble(), c.asDouble) << c.what;
    }
    EXPECT_EQ(c.value.asString(), c.asString) << c.what;
  }
  EXPECT_EQ(NyGiVariant(NyCmColor::fromRGB(1, 2, 3)).asColor(), NyCmColor::fromRGB(1, 2, 3));
  // An integer is not taken as a colour index: 5 gives the default colour.
  EXPECT_EQ(NyGiVariant(std::int32_t(5)).asColor(), NyCmColor());
}

TEST(GiVariant, TablesKeepTheirKeysInOrderAndTellAFailedLookup) {
  NyGiVariant table;
  table.setElem(L"Shader", NyGiVariant(L"Checker"));
  table.setElem(L"soften", NyGiVariant(0.25));
  // Setting a key again replaces the value where it stands: the count stays 2 and Shader stays at
  // position 0, before soften.
  table.setElem(L"Shader", NyGiVariant(L"Tile"));
  ASSERT_EQ(table.type(), NyGiVariant::kTable);
  ASSERT_EQ(table.getElemCount(), 2);
  EXPECT_EQ(table.elemAt(0)->first, L"Shader");
  EXPECT_EQ(table.elemAt(0)->second.asString(), L"Tile");
  EXPECT_EQ(table.elemAt(2), nullptr);

  // The 9 is a marker: it must still be there after the failed lookup.
  NyGiVariant out(std::int32_t(9));
  EXPECT_EQ(table.getElem(L"shader", out), Korb::eKeyNotFound);  // keys are exact
  EXPECT_EQ(out.asInt(), 9);
  // A value that is no table answers with an error of its own, so a caller can tell it from a
  // missing key.
  EXPECT_EQ(NyGiVariant(1.0).getElem(L"Shader", out), Korb::eNotThatKindOfClass);
  EXPECT_EQ(table.getElem(L"soften", out), Korb::eOk);
  EXPECT_EQ(out.asDouble(), 0.25);

  NyGiVariant number(3.0);
  number.setElem(L"a", NyGiVariant(true));  // a value that is no table becomes one
  EXPECT_EQ(number.type(), NyGiVariant::kTable);
  EXPECT_EQ(number.getElemCount(), 1);
  EXPECT_EQ(table.deleteElem(L"soften"), Korb::eOk);
  EXPECT_EQ(table.deleteElem(L"soften"), Korb::eKeyNotFound);
  // After a reset the value is undefined, not an empty table, and counting its elements still
  // gives 0.
  table.reset();
  EXPECT_EQ(table.type(), NyGiVariant::kUndefined);
  EXPECT_EQ(table.getElemCount(), 0);
}

TEST(GiTexture, KindsAreToldByTheirRuntimeClasses) {
  const NyGiImageFileTexture image(L"oak.png");
  const NyGiWoodTexture wood;
  const NyGiMarbleTexture marble;
  const NyGiGenericTexture generic;
  const NyGiMaterialTexture* textures[] = {&image, &wood, &marble, &generic};
  const NyRxClass* classes[] = {NyGiImageFileTexture::desc(), NyGiWoodTexture::desc(),
                                NyGiMarbleTexture::desc(), NyGiGenericTexture::desc()};
  // Both arrays list the kinds in the same order, so t == c marks a texture's own class. A new
  // kind needs the same position in both arrays and higher loop bounds.
  for (int t = 0; t < 4; ++t) {
    EXPECT_TRUE(textures[t]->isA()->isDerivedFrom(NyGiMaterialTexture::desc()));
    for (int c = 0; c < 4; ++c) EXPECT_EQ(textures[t]->isA()->isDerivedFrom(classes[c]), t == c) << t << c;
  }
}

TEST(GiTexture, AMapHoldsItsOwnCopyAndComparesTexturesByValue) {
  NyGiWoodTexture wood;
  wood.setGrainThickness(0.5);
  NyGiMaterialMap a;
  a.setSource(NyGiMaterialMap::kProcedural);
  a.setTexture(&wood);
  wood.setGrainThickness(2.0);  // the map's copy stays as it was
  ASSERT_NE(NyGiWoodTexture::cast(a.texture()), nullptr);
  EXPECT_EQ(NyGiWoodTexture::cast(a.texture())->grainThickness(), 0.5);

  NyGiMaterialMap b = a;
  EXPECT_EQ(a, b);
  // The thickness is now 2.0 against 0.5 in the other map, so one differing value within the same
  // kind is enough to make maps unequal.
  b.setTexture(&wood);
  EXPECT_NE(a, b);
  const NyGiMarbleTexture marble;
  b.setTexture(&marble);
  EXPECT_NE(a, b);
  EXPECT_TRUE(b.sourceFileName().empty());

  NyGiMaterialMap file;
  file.setSource(NyGiMaterialMap::kFile);
  file.setSourceFileName(L"oak.png");
  EXPECT_TRUE(file.hasImageFile());
  ASSERT_NE(NyGiImageFileTexture::cast(file.texture()), nullptr);
  // An empty name alone takes the image texture away; the source is not set again here.
  file.setSourceFileName(L"");
  EXPECT_EQ(file.texture(), nullptr);
  EXPECT_FALSE(file.hasImageFile());
}

// A definition with every type of value, nested.
NyGiVariant sampleDefinition() {
  NyGiVariant sub;
  sub.setElem(L"Shader", NyGiVariant(L"Noise"));
  sub.setElem(L"NoiseType", NyGiVariant(std::int32_t(2)));
  NyGiVariant map1;
  map1.setElem(L"Color", NyGiVariant(NyCmColor::fromRGB(10, 20, 30)));
  map1.setElem(L"SubTexture", sub);
  map1.setElem(L"enabled", NyGiVariant(true));
  NyGiVariant map2;
  map2.setElem(L"Color", NyGiVariant(NyCmColor::fromIndex(3)));
  NyGiVariant definition;
  // The letter outside ASCII shows whether text survives the conversion from wide strings to JSON
  // and back.
  definition.setElem(L"Shader", NyGiVariant(L"Checker \u00e9"));
  // 0.1 has no exact binary form, so it compares equal after loading only if enough digits are
  // written.
  definition.setElem(L"soften", NyGiVariant(0.1));
  definition.setElem(L"Map1", map1);
  definition.setElem(L"Map2", map2);
  definition.setElem(L"Nothing", NyGiVariant());
  definition.setElem(L"Book", NyGiVariant(NyCmColor::fromBook(L"Book", L"Red 1", 200, 0, 0)));
  return definition;
}

// A failed write is reported by EXPECT_EQ, as the ASSERT macros cannot be used in a function that
// returns a value. The caller then goes on with whatever the JSON holds.
NyDbJson savedDrawing(const NyDbDatabase& database) {
  NyDbJson json;
  std::wstring message;
  EXPECT_EQ(NyDbDrawingFile::toJson(database, json, message), Korb::eOk);
  return json;
}

// Goes through text, so the parser is tested along with the reader. Warnings are dropped; only the
// status and the message reach the caller.
Korb::ErrorStatus readDrawing(NyDbDatabase& database, const NyDbJson& json, std::wstring& message) {
  std::vector<std::wstring> warnings;
  return NyDbDrawingFile::readText(database, json.dump(), message, warnings);
}

TEST(GiTexture, ProceduralTexturesAndOutOfRangeValuesComeBackFromTheFile) {
  NyGiWoodTexture wood;
  wood.setColor1(NyGiMaterialColor(NyCmEntityColor(120, 80, 40)));
  wood.setColor2(NyGiMaterialColor(NyCmEntityColor(60, 30, 10), NyGiMaterialColor::kOverride, 0.5));
  wood.setRadialNoise(0.25), wood.setAxialNoise(0.75), wood.setGrainThickness(0.125);
  NyGiMarbleTexture marble;
  marble.setStoneColor(NyGiMaterialColor(NyCmEntityColor(240, 240, 230)));
  marble.setVeinColor(NyGiMaterialColor());
  marble.setVeinSpacing(2), marble.setVeinWidth(0.5);
  const NyGiGenericTexture generic(sampleDefinition());
  NyGiMaterialMap maps[3];
  const NyGiMaterialTexture* textures[] = {&wood, &marble, &generic};
  // Each map gets its own kind of texture and blend factor (0.5, 0.6, 0.7), so one read back into
  // the wrong channel compares unequal.
  for (int i = 0; i < 3; ++i) {
    maps[i].setSource(NyGiMaterialMap::kProcedural);
    maps[i].setTexture(textures[i]);
    maps[i].setBlendFactor(0.5 + i * 0.1);
  }
  NyDbDatabase database;
  {
    NyDbObjectPointer<NyDbMaterial> m(database.globalMaterial(), NyDb::kForWrite);
    m->setDiffuse(NyGiMaterialColor(NyCmEntityColor(1, 2, 3)), maps[0]);
    m->setBump(maps[1]);
    m->setReflection(maps[2]);
    // Legacy materials carry values beyond 0 to 1; they are kept as given.
    EXPECT_EQ(m->setOpacity(1.5, NyGiMaterialMap()), Korb::eOk);
    EXPECT_EQ(m->setSpecular(NyGiMaterialColor(), NyGiMaterialMap(), -0.2), Korb::eOk);
    // NaN is refused, unlike values out of range, and the refused call must leave the 1.5 set
    // before it, which is read back below.
    EXPECT_EQ(m->setOpacity(std::nan(""), NyGiMaterialMap()), Korb::eInvalidInput);
  }
  NyDbDatabase loaded(false);
  std::wstring message;
  ASSERT_EQ(readDrawing(loaded, savedDrawing(database), message), Korb::eOk) << Korb::toUtf8(message);
  NyDbObjectPointer<NyDbMaterial> read(loaded.globalMaterial(), NyDb::kForRead);
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  read->getDiffuse(colour, map);
  EXPECT_EQ(map, maps[0]);
  read->getBump(map);
  EXPECT_EQ(map, maps[1]);
  read->getReflection(map);
  EXPECT_EQ(map, maps[2]);
  ASSERT_NE(NyGiGenericTexture::cast(map.texture()), nullptr);
  EXPECT_EQ(NyGiGenericTexture::cast(map.texture())->definition(), sampleDefinition());
  // The start values differ from the expected 1.5 and -0.2, so a getter that writes nothing fails.
  // The calls below also overwrite map, so the texture checks have to come first.
  double opacity = 0, gloss = 0;
  read->getOpacity(opacity, map);
  EXPECT_EQ(opacity, 1.5);
  read->getSpecular(colour, map, gloss);
  EXPECT_EQ(gloss, -0.2);
}

// Each case puts one bad record into the Global material's bump map of a drawing that is otherwise
// as saved, so the refusal comes from that record.
TEST(GiTexture, ABadProceduralRecordIsRefusedWithAMessage) {
  std::string deep = R"({"int": 1})";
  // Each pass makes the text so far the value of a table with one entry, which ends as 40 tables
  // around the integer. If the reader's bound is raised past that depth, this count must rise too.
  for (int i = 0; i < 40; ++i) deep = R"({"table": [["k", )" + deep + "]]}";
  // 4294967296 is 2 to the power of 32: a reader that merely kept the low 32 bits would get 0 and
  // accept it.
  const struct {
    const char* what;
    std::string procedural;
    const char* message;
  } cases[] = {
      {"no kind", R"({"color1": {}})", "a texture with its kind"},
      {"unknown kind", R"({"kind": "granite"})", "wood, marble or generic"},
      {"wood number as text", R"({"kind": "wood", "axialNoise": "rough"})", "axialNoise: a number"},
      {"integer too large", R"({"kind": "generic", "definition": {"int": 4294967296}})", "a 32-bit integer"},
      {"table of bare values", R"({"kind": "generic", "definition": {"table": [1, 2]}})",
       "[key, value] pairs"},
      {"nested past the bound", R"({"kind": "generic", "definition": )" + deep + "}", "nested too deep"},
  };
  for (const auto& c : cases) {
    NyDbDatabase database;
    NyDbJson json = savedDrawing(database);
    for (NyDbJson& record : json["objects"]) {
      if (record["class"] == "NyDbMaterial" && record["fields"]["NyDbMaterial"]["name"] == "Global")
        record["fields"]["NyDbMaterial"]["channels"]["bump"]["map"]["procedural"] =
            NyDbJson::parse(c.procedural);
    }
    NyDbDatabase loaded(false);
    std::wstring message;
    EXPECT_EQ(readDrawing(loaded, json, message), Korb::eInvalidInput) << c.what;
    // The status is the same for all the cases, so only the message shows that a record was
    // refused for its own reason.
    EXPECT_NE(Korb::toUtf8(message).find(c.message), std::string::npos)
        << c.what << ": " << Korb::toUtf8(message);
  }
}

}  // namespace
