// Generic procedural textures through the legacy material XML: the mapper's variant form, every
// named-property kind both ways with its sub-textures, wood and marble definitions, image files
// found along the search places, and the inputs that must neither loop nor change anything else.
#include <cmath>
#include <string>
#include <vector>

#include "exchange/legacy_com.h"
#include "exchange/mapper_variant.h"
#include "exchange/material_xml_exporter.h"
#include "exchange/material_xml_importer.h"
#include "host/testkit/com_failures.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ed/profile_manager.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/win/registry.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// Builds a definition in the form the textures use: a table variant with named values, where a
// value may be a table itself. Nested calls therefore give whole trees of maps and sub-textures.
NyGiVariant table(std::initializer_list<std::pair<const wchar_t*, NyGiVariant>> elements) {
  NyGiVariant t(NyGiVariant::kTable);
  for (const auto& [key, value] : elements) t.setElem(key, value);
  return t;
}

// Only red varies, so two maps of one texture can be told apart after a round trip. The
// "SubTexture" key is left out when there is none, since sameDefinition() counts keys.
NyGiVariant colourMap(std::uint8_t red, const NyGiVariant* sub = nullptr) {
  NyGiVariant map = table({{L"Color", NyGiVariant(NyCmColor::fromRGB(red, 20, 30))}});
  if (sub) map.setElem(L"SubTexture", *sub);
  return map;
}

// Blue follows the position, giving 0, 100 and 200 for nodes at 0, 0.5 and 1. Nodes that came back
// in the wrong order would therefore differ in colour as well as in name.
NyGiVariant rampNode(const wchar_t* name, double position, std::int32_t interpolation,
                     const NyGiVariant* sub = nullptr) {
  NyGiVariant node = table({{L"Color", NyGiVariant(NyCmColor::fromRGB(10, 20, std::uint8_t(position * 200)))},
                            {L"Position", NyGiVariant(position)},
                            {L"InterpType", NyGiVariant(interpolation)},
                            {L"Name", NyGiVariant(name)}});
  if (sub) node.setElem(L"SubTexture", *sub);
  return node;
}

// A box mapper scaled in U and V, and in W too for the three-dimensional kinds (UV coordinates carry
// no W scale).
NyGiVariant boxMapper(double scale, bool solid = true) {
  NyGeMatrix3d m = NyGeMatrix3d::scaling(scale);
  // The scaling above is uniform, so W is set back to 1 for the flat kinds. Otherwise the
  // definition would ask for a W scale that cannot survive the round trip, and the comparison
  // would fail.
  if (!solid) m(2, 2) = 1;
  NyGiVariant variant;
  mapperToVariant(NyGiMapper(NyGiMapper::kBox, m, NyGiMapper::kTile, NyGiMapper::kTile, NyGiMapper::kNone),
                  &variant);
  return variant;
}

// Equal, numbers within single precision.
::testing::AssertionResult sameDefinition(const NyGiVariant& a, const NyGiVariant& b,
                                          const std::string& at = "") {
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << at << ": types " << a.type() << " and " << b.type();
  if (a.type() == NyGiVariant::kDouble) {
    // The tolerance is relative for large values and absolute for small ones: 1e-5 at 10, but 1e-6
    // at 0.5 and at 0. A purely relative one would demand exact equality at 0.
    if (std::abs(a.asDouble() - b.asDouble()) <= 1e-6 * std::max(1.0, std::abs(a.asDouble())))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a.asDouble() << " and " << b.asDouble();
  }
  if (a.type() != NyGiVariant::kTable)
    return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << at << " differs";
  // With equal key counts it is enough to look up each key of one table in the other. The order of
  // the keys may differ.
  if (a.getElemCount() != b.getElemCount())
    return ::testing::AssertionFailure()
           << at << ": " << a.getElemCount() << " and " << b.getElemCount() << " keys";
  for (int i = 0; i < a.getElemCount(); ++i) {
    const auto* element = a.elemAt(i);
    const NyGiVariant* other = b.getElem(element->first);
    // Builds the path that a failure message names, such as "/Map1/SubTexture/Size", as the
    // comparison goes down through the tables.
    const std::string key = at + "/" + Korb::toUtf8(element->first);
    if (!other) return ::testing::AssertionFailure() << key << " is missing";
    if (auto same = sameDefinition(element->second, *other, key); !same) return same;
  }
  return ::testing::AssertionSuccess();
}

// The map gets the texture and a blend factor but no mapper of its own. The mapper sits only
// inside the definition, and the round-trip test relies on that when it checks where the imported
// map's transform came from.
NyGiMaterialMap genericMap(const NyGiVariant& definition) {
  NyGiMaterialMap map;
  map.setSource(NyGiMaterialMap::kProcedural);
  const NyGiGenericTexture texture(definition);
  map.setTexture(&texture);
  map.setBlendFactor(0.5);
  return map;
}

class ProceduralTextureExchange : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    // The working database and the two search settings are fixed before each test, so an image is
    // not found through a folder that happens to be set where the tests run.
    nydbHostApplicationServices()->setWorkingDatabase(drawing());
    nyedSetVarValue(L"VDRPREFIX", NyVariableValue(std::wstring()));
    nyedSetEnv(L"QELMAPS", L"");
  }
  void TearDown() override {
    // The image search test leaves its last folder list in this setting, so it is emptied again
    // here.
    nyedSetEnv(L"QELMAPS", L"");
    ExchangeTest::TearDown();
  }

  // The material with the diffuse map given, exported and imported into a fresh material; its map.
  NyGiMaterialMap roundTrip(const NyGiMaterialMap& map, std::wstring* xml = nullptr) {
    // The counter gives each call a new name, such as "P1" and then "P2", so a test can make many
    // round trips in one drawing. The imported copy takes "Back" before the name and thus does not
    // meet the material it was exported from.
    const std::wstring name = L"P" + std::to_wstring(++made_);
    const NyDbObjectId id = addMaterial(name.c_str(), &recipe(L"Brick"));
    {
      // The inner block ends the write access before the export reads the material. setDiffuse()
      // takes a colour along with the map, so the present colour is read first and handed back
      // unchanged.
      NyDbObjectPointer<NyDbMaterial> m(id, NyDb::kForWrite);
      NyGiMaterialColor colour;
      NyGiMaterialMap old;
      m->getDiffuse(colour, old);
      m->setDiffuse(colour, map);
    }
    const std::wstring text = exported(id);

    if (xml) *xml = text;
    EXPECT_FALSE(text.empty());
    const auto tool =
        parse(L"<Tool><Properties><ItemName>Back" + name + L"</ItemName></Properties><Data/></Tool>");
    // Detach() gives up the string, so the temporary CComBSTR no longer frees it. The text goes
    // into the tool's empty data node, and importToolMaterial() then makes a new material from
    // that node and reports its id.
    EXPECT_EQ(writeToolXml(toolData(tool), CComBSTR(text).Detach()), 1);
    NyDbObjectId backId;
    EXPECT_EQ(importToolMaterial(drawing(), toolData(tool), backId), 1);
    NyDbObjectPointer<NyDbMaterial> back(backId, NyDb::kForRead);
    NyGiMaterialColor colour;
    NyGiMaterialMap result;
    back->getDiffuse(colour, result);
    return result;
  }

  // Answers null when the map's texture is not a generic one, as for wood, which is imported as a
  // native texture. The pointer leads into the texture of the map passed in, so a caller keeps
  // that map in a variable for as long as it reads the definition.
  static const NyGiVariant* definitionOf(const NyGiMaterialMap& map) {
    const auto* generic = NyGiGenericTexture::cast(map.texture());
    return generic ? &generic->definition() : nullptr;
  }

  int made_ = 0;
};

TEST(MapperVariant, ConvertsBothWaysAndAMissingEntryLeavesTheMapper) {
  NyGeMatrix3d m;
  // Gives the 16 cells different values, from -3 up to 4.5 in steps of 0.5. A swapped row and
  // column would show, and because the steps are exact in binary the mapper can be compared for
  // plain equality afterwards.
  for (int i = 0; i < 16; ++i) m(i / 4, i % 4) = 0.5 * i - 3;
  const NyGiMapper mapper(NyGiMapper::kCylinder, m, NyGiMapper::kMirror, NyGiMapper::kCrop,
                          NyGiMapper::kObject);
  NyGiVariant variant;
  mapperToVariant(mapper, &variant);
  // A null target is accepted and the call does nothing.
  mapperToVariant(mapper, nullptr);
  ASSERT_EQ(variant.getElemCount(), 5);
  // The transform is the fifth entry and holds its cells row by row, so the element at 6 = 1 * 4 +
  // 2 is row 1, column 2.
  EXPECT_EQ(variant.elemAt(4)->second.elemAt(6)->first, L"Row1Col2");
  NyGiMapper back;
  ASSERT_EQ(mapperFromVariant(&variant, back), Korb::eOk);
  EXPECT_EQ(back, mapper);

  // Takes a copy of the transform, removes one cell and puts the copy back. One missing cell out
  // of sixteen is enough for eKeyNotFound, and the mapper passed in keeps its default value
  // instead of being half filled.
  NyGiVariant transform = *variant.getElem(L"Transform");
  transform.deleteElem(L"Row2Col3");
  variant.setElem(L"Transform", transform);
  NyGiMapper kept;
  EXPECT_EQ(mapperFromVariant(&variant, kept), Korb::eKeyNotFound);
  EXPECT_EQ(kept, NyGiMapper());
  EXPECT_EQ(mapperFromVariant(nullptr, kept), Korb::eNullPtr);
  // Writes the whole variant again first. With the cell still missing, the next check could end in
  // eKeyNotFound instead of reaching the projection 9, which is out of range.
  mapperToVariant(mapper, &variant);
  variant.setElem(L"Projection", NyGiVariant(std::int32_t(9)));
  EXPECT_EQ(mapperFromVariant(&variant, kept), Korb::eInvalidInput);
}

TEST_F(ProceduralTextureExchange, EveryKindComesBackWithItsParametersAndSubTextures) {
  Korb::Testkit::TempFolder folder;
  // The file must really exist, since the import drops the name of an image it cannot find and the
  // definition would then come back one key short.
  Korb::Testkit::writeTextFile(folder / "grain.png", "x");
  const std::wstring image = folder.hostPath("grain.png");
  const NyGiVariant noise = table({{L"Shader", NyGiVariant(L"Noise")},
                                   {L"NoiseType", NyGiVariant(std::int32_t(2))},
                                   {L"Size", NyGiVariant(0.5)},
                                   {L"ThresholdLow", NyGiVariant(0.25)},
                                   {L"ThresholdHigh", NyGiVariant(0.75)},
                                   {L"Levels", NyGiVariant(3.0)},
                                   {L"Phase", NyGiVariant(1.5)},
                                   {L"Mapper", boxMapper(2)},
                                   {L"Map1", colourMap(1)},
                                   {L"Map2", colourMap(2)}});
  const NyGiVariant imageMapper = boxMapper(0.5, false);
  const NyGiVariant picture = table(
      {{L"Shader", NyGiVariant(L"Image")}, {L"FileName", NyGiVariant(image)}, {L"Mapper", imageMapper}});
  // Key counts are compared too, so the import has to give back the keys listed here and no
  // others. The checker, the tile and the ramp carry the noise and the image as sub-textures,
  // which takes the export and the import through entries that refer to further entries.
  const struct {
    const char* what;
    NyGiVariant definition;
  } cases[] = {
      {"checker with a noise and an image", table({{L"Shader", NyGiVariant(L"Checker")},
                                                   {L"soften", NyGiVariant(0.125)},
                                                   {L"Mapper", boxMapper(0.25, false)},
                                                   {L"Map1", colourMap(10, &noise)},
                                                   {L"Map2", colourMap(20, &picture)}})},
      {"tile with both slots", table({{L"Shader", NyGiVariant(L"Tile")},
                                      {L"HorizontalCount", NyGiVariant(4.0)},
                                      {L"VerticalCount", NyGiVariant(8.0)},
                                      {L"ColorVariance", NyGiVariant(0.25)},
                                      {L"VerticalGap", NyGiVariant(0.5)},
                                      {L"HorizontalGap", NyGiVariant(0.75)},
                                      {L"LineShift", NyGiVariant(0.5)},
                                      {L"RandomShift", NyGiVariant(0.25)},
                                      {L"Holes", NyGiVariant(std::int32_t(3))},
                                      {L"RandomSeed", NyGiVariant(std::int32_t(42))},
                                      {L"LockGapSymmetry", NyGiVariant(std::int32_t(1))},
                                      {L"FadeVariance", NyGiVariant(0.125)},
                                      {L"EdgeRoughness", NyGiVariant(0.375)},
                                      {L"UseRowEdit", NyGiVariant(true)},
                                      {L"UseColumnEdit", NyGiVariant(false)},
                                      {L"ChangeRow", NyGiVariant(2.0)},
                                      {L"ChangeColumn", NyGiVariant(3.0)},
                                      {L"PerColumn", NyGiVariant(std::int32_t(5))},
                                      {L"PerRow", NyGiVariant(std::int32_t(6))},
                                      {L"BrickType", NyGiVariant(std::int32_t(2))},
                                      {L"Mapper", boxMapper(0.5, false)},
                                      {L"Map1", colourMap(30, &noise)},
                                      {L"Map2", colourMap(40, &picture)}})},
      {"speckle", table({{L"Shader", NyGiVariant(L"Speckle")},
                         {L"Size", NyGiVariant(2.5)},
                         {L"Mapper", boxMapper(4)},
                         {L"Map1", colourMap(50)},
                         {L"Map2", colourMap(60)}})},
      {"wave", table({{L"Shader", NyGiVariant(L"Wave")},
                      {L"NumWaveSets", NyGiVariant(std::int32_t(3))},
                      {L"WaveRadius", NyGiVariant(10.0)},
                      {L"WaveLenMin", NyGiVariant(0.5)},
                      {L"WaveLenMax", NyGiVariant(2.0)},
                      {L"Amplitude", NyGiVariant(1.25)},
                      {L"Phase", NyGiVariant(0.75)},
                      {L"Distribution", NyGiVariant(std::int32_t(1))},
                      {L"RandomSeed", NyGiVariant(std::int32_t(7))},
                      {L"Mapper", boxMapper(1)},
                      {L"Map1", colourMap(70)},
                      {L"Map2", colourMap(80)}})},
      {"noise alone", noise},
      {"gradient ramp with nodes, node textures and noise",
       table({{L"Shader", NyGiVariant(L"GradientRamp")},
              {L"Type", NyGiVariant(std::int32_t(2))},
              {L"InterpType", NyGiVariant(std::int32_t(1))},
              {L"NoiseType", NyGiVariant(std::int32_t(3))},
              {L"Amount", NyGiVariant(0.5)},
              {L"Size", NyGiVariant(2.0)},
              {L"Phase", NyGiVariant(0.25)},
              {L"NoiseLevels", NyGiVariant(4.0)},
              {L"NoiseThresholdLow", NyGiVariant(0.125)},
              {L"NoiseThresholdHigh", NyGiVariant(0.875)},
              {L"NoiseThresholdSmooth", NyGiVariant(0.0625)},
              {L"Mapper", boxMapper(0.5, false)},
              {L"Map1", colourMap(90, &picture)},
              {L"Flag1", rampNode(L"start", 0.0, 0, &noise)},
              {L"Flag2", rampNode(L"middle", 0.5, 2)},
              {L"Flag3", rampNode(L"end", 1.0, 1, &picture)}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const NyGiMaterialMap back = roundTrip(genericMap(c.definition));
    EXPECT_EQ(back.source(), NyGiMaterialMap::kProcedural);
    ASSERT_NE(definitionOf(back), nullptr);
    EXPECT_TRUE(sameDefinition(c.definition, *definitionOf(back)));
    // genericMap() sets no mapper on the map, so a transform equal to this one can only have been
    // taken from the definition during the round trip.
    NyGiMapper expected;
    mapperFromVariant(c.definition.getElem(L"Mapper"), expected);
    EXPECT_EQ(back.mapper().transform(), expected.transform()) << "the map takes the definition's mapper";
  }
}

TEST_F(ProceduralTextureExchange, WhatChangesOnTheWay) {
  // Shader names and keys are matched in any letter case: "wOOd" and "grainthickness" are
  // understood. A generic wood does not come back as it went, but as a NyGiWoodTexture whose
  // values not given, such as the radial noise, are 0.
  const NyGiVariant wood = table({{L"Shader", NyGiVariant(L"wOOd")},
                                  {L"axialNoise", NyGiVariant(0.5)},
                                  {L"grainthickness", NyGiVariant(0.25)},
                                  {L"Map1", table({{L"Color", NyGiVariant(NyCmColor::fromRGB(100, 60, 20))},
                                                   {L"enabled", NyGiVariant(true)}})}});
  const NyGiMaterialMap back = roundTrip(genericMap(wood));
  const auto* native = NyGiWoodTexture::cast(back.texture());
  ASSERT_NE(native, nullptr) << "a generic wood comes back as the host's own";
  EXPECT_EQ(native->axialNoise(), 0.5);
  EXPECT_EQ(native->grainThickness(), 0.25);
  EXPECT_EQ(native->radialNoise(), 0.0);

  // The image inside the checker names a file that is in none of the search places. The
  // sub-texture must still come back with its shader and mapper, and only the file name is lost.
  // The checker's own shader name returns in its regular spelling.
  const NyGiVariant lost = table({{L"Shader", NyGiVariant(L"Image")},
                                  {L"FileName", NyGiVariant(L"nowhere-to-be-found.png")},
                                  {L"Mapper", boxMapper(1)}});
  const NyGiVariant checker = table({{L"Shader", NyGiVariant(L"cHeCkEr")}, {L"Map1", colourMap(1, &lost)}});
  const NyGiMaterialMap image = roundTrip(genericMap(checker));
  ASSERT_NE(definitionOf(image), nullptr);
  EXPECT_EQ(definitionOf(image)->getElem(L"Shader")->asString(), L"Checker");
  const NyGiVariant* sub = definitionOf(image)->getElem(L"Map1")->getElem(L"SubTexture");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->getElem(L"Shader")->asString(), L"Image");
  EXPECT_EQ(sub->getElem(L"FileName"), nullptr) << "a file found nowhere leaves no name";
  EXPECT_NE(sub->getElem(L"Mapper"), nullptr);
}

// The current profile's record of the system material library file; empty removes it.
void setSystemMaterialLibrary(const std::wstring& file) {
  CString profile;
  nyApProfileManagerPtr()->ProfileRegistryKey(profile, L"<<Unnamed Profile>>");
  // CRegKey takes the root key as a separate argument, so the 18 characters of
  // "HKEY_CURRENT_USER\" are cut from the front. The profile key has to begin with them, because
  // substr() throws when the text is shorter.
  const std::wstring key = std::wstring(profile.GetString()).substr(std::wcslen(L"HKEY_CURRENT_USER\\"));
  CRegKey general;
  // A failed ASSERT leaves only this function, so the calling test goes on with the library
  // setting it had before.
  ASSERT_EQ(general.Create(HKEY_CURRENT_USER, (key + L"\\General").c_str()), ERROR_SUCCESS);
  if (file.empty()) {
    // The result is not looked at, so removing a value that is not there is no error. The search
    // cases depend on this, as they pass an empty library again and again.
    general.DeleteValue(L"SystemMaterialLibrary");
  } else {
    ASSERT_EQ(general.SetStringValue(L"SystemMaterialLibrary", file.c_str()), ERROR_SUCCESS);
  }
}

TEST_F(ProceduralTextureExchange, AnImageFileIsLookedForInEachPlaceInTurn) {
  Korb::Testkit::TempFolder folder;
  // The three image names each exist in one folder only, so the path that comes back tells where a
  // file was found. The folder itself holds no image and serves as a search folder without a
  // match.
  std::filesystem::create_directories(folder / "drawing");
  std::filesystem::create_directories(folder / "maps");
  std::filesystem::create_directories(folder / "lib" / "Mats.kvf" / "1" / "Mats");
  Korb::Testkit::writeTextFile(folder / "drawing" / "a.png", "x");
  Korb::Testkit::writeTextFile(folder / "maps" / "b.png", "x");
  Korb::Testkit::writeTextFile(folder / "lib" / "Mats.kvf" / "1" / "Mats" / "d.png", "x");
  const std::wstring drawingFolder = Korb::Testkit::hostFolder(folder / "drawing");
  const std::wstring maps = Korb::Testkit::hostFolder(folder / "maps");
  const std::wstring empty = Korb::Testkit::hostFolder(folder.path());
  const std::wstring library = Korb::Testkit::hostFolder(folder / "lib") + L"Mats.torvlib";
  // The texture folder is derived from the library file's name: "Mats.torvlib" leads to
  // "Mats.kvf\1\Mats\" beside it.
  const std::wstring libraryMaps = Korb::Testkit::hostFolder(folder / "lib") + L"Mats.kvf\\1\\Mats\\";
  // The last field is the path after the call. On success it is the full path, and on E_FAIL it is
  // the name exactly as it was passed in, which the last two cases check. The search list with
  // ";;" shows that neither a folder without the file nor an empty field ends the search. The
  // overlong name has 304 characters.
  const struct {
    const char* what;
    std::wstring vdrprefix, qelmaps, library, path;
    HRESULT result;
    std::wstring found;
  } cases[] = {
      {"as named", L"", L"", L"", folder.hostPath("drawing/a.png"), S_OK, folder.hostPath("drawing/a.png")},
      {"a folder passes", L"", L"", L"", drawingFolder, S_OK, drawingFolder},
      {"the drawing's folder", drawingFolder, L"", L"", L"a.png", S_OK, drawingFolder + L"a.png"},
      {"the material library's texture folder", L"", L"", library, L"d.png", S_OK, libraryMaps + L"d.png"},
      {"the library's folder before the search folders", L"", maps, library, L"d.png", S_OK,
       libraryMaps + L"d.png"},
      {"a search folder past an empty field", L"", empty + L";;" + maps, L"", L"b.png", S_OK,
       maps + L"b.png"},
      {"nowhere", drawingFolder, maps, library, L"c.png", E_FAIL, L"c.png"},
      {"past the path limit", L"", maps, L"", std::wstring(300, L'x') + L".png", E_FAIL,
       std::wstring(300, L'x') + L".png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    nyedSetVarValue(L"VDRPREFIX", NyVariableValue(c.vdrprefix));
    nyedSetEnv(L"QELMAPS", c.qelmaps.c_str());
    setSystemMaterialLibrary(c.library);
    // The search needs no material, so the importer is made without one.
    CMaterialXmlImporter importer(nullptr);
    std::wstring path = c.path;
    EXPECT_EQ(importer.ResolveTextureFilePath(path), c.result);
    EXPECT_EQ(path, c.found);
  }
  // The registry value would outlive the test and offer later searches a library whose folder is
  // gone.
  setSystemMaterialLibrary(L"");
}

// A material whose diffuse channel map names entry 1; the entries given in its map set.
std::wstring mapSetXml(const std::wstring& entries) {
  // The texture id in the channel map is written out and must stay equal to entryId(1). A test
  // therefore makes its outermost texture entry 1, and the other entries are reached only through
  // slots.
  return L"<Material><Units factor=\"1\" units=\"0\"/><ArchitecturalMaterial "
         L"name=\"In\"><MapSet><Textures><Items>" +
         entries +
         L"</Items></Textures><Maps><ChannelMap textureId=\"{00000000-0000-0000-0000-000000000001}\" "
         L"channel=\"1\" "
         L"label=\"Diffuse Color\" amount=\"100\" enabled=\"1\"/></Maps></MapSet></ArchitecturalMaterial>"
         L"</Material>";
}

std::wstring entryId(int n) {
  wchar_t text[64];
  // The number is padded to twelve digits to keep the shape of a GUID, so 7 ends in
  // "000000000007". With its braces the text is 38 characters long and fits the buffer.
  swprintf(text, 64, L"{00000000-0000-0000-0000-%012d}", n);
  return text;
}

// A checker in entry n whose slot 1 names entry `next` (0: none).
std::wstring checkerEntry(int n, int next) {
  std::wstring slots;
  if (next) slots = L"<SubTextureSlot kind=\"1\" slot=\"1\" textureId=\"" + entryId(next) + L"\"/>";
  return L"<TextureEntry id=\"" + entryId(n) + L"\" name=\"e\"><CheckerTexture><Parameters/><SubTextures>" +
         slots + L"</SubTextures></CheckerTexture></TextureEntry>";
}

// Counts the steps from a definition through "Map1" and "SubTexture" to the innermost one. A
// texture without a sub-texture has depth 0, and so has a null definition.
int nesting(const NyGiVariant* definition) {
  int depth = 0;
  while (definition && definition->getElem(L"Map1") && definition->getElem(L"Map1")->getElem(L"SubTexture")) {
    definition = definition->getElem(L"Map1")->getElem(L"SubTexture");
    ++depth;
  }
  return depth;
}

TEST_F(ProceduralTextureExchange, CyclesAndDeepNestingEndAndUnknownKindsKeepTheOldMap) {
  std::wstring chain;
  // Entry 1 names 2, entry 2 names 3 and so on up to 20, which names none. The chain has to be
  // longer than kMaxTextureNesting, or the last case would end by itself and not at the limit.
  for (int n = 1; n <= 20; ++n) chain += checkerEntry(n, n < 20 ? n + 1 : 0);
  // A slot that leads back to an entry still being read is dropped, so the entry naming itself has
  // depth 0 and the pair has depth 1: entry 2 is read inside entry 1, and its way back is cut. The
  // outermost texture counts as a level, which is why the long chain ends at kMaxTextureNesting -
  // 1 steps.
  const struct {
    const char* what;
    std::wstring entries;
    int depth;
  } cases[] = {
      {"a slot back to itself", checkerEntry(1, 1), 0},
      {"two that name each other", checkerEntry(1, 2) + checkerEntry(2, 1), 1},
      {"a chain of twenty", chain, int(kMaxTextureNesting) - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const NyDbObjectId id = addMaterial(L"In");
    const auto tool = toolDocument(mapSetXml(c.entries), L"In");
    // Neither a cycle nor too deep a chain is an error: the import answers 1 with the part it
    // could read.
    ASSERT_EQ(importMaterialXml(select(tool, L"/Tool/Data/Material"), id), 1);
    NyDbObjectPointer<NyDbMaterial> m(id, NyDb::kForWrite);
    NyGiMaterialColor colour;
    NyGiMaterialMap map;
    m->getDiffuse(colour, map);
    const auto* generic = NyGiGenericTexture::cast(map.texture());
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(nesting(&generic->definition()), c.depth);
    // Frees the name "In" for the next round, which adds a material under it again.
    m->erase();
  }

  // A sub-texture list where a texture belongs is no kind of texture.
  const NyDbObjectId id = addMaterial(L"In");
  // Gives the material a file map first. The entry imported below has no usable texture, and only
  // a map that was there before can show that it is kept.
  NyGiMaterialMap before;
  before.setSource(NyGiMaterialMap::kFile);
  before.setSourceFileName(L"kept.png");
  {
    NyDbObjectPointer<NyDbMaterial> m(id, NyDb::kForWrite);
    NyGiMaterialColor colour;
    NyGiMaterialMap old;
    m->getDiffuse(colour, old);
    m->setDiffuse(colour, before);
  }
  const auto tool = toolDocument(
      mapSetXml(L"<TextureEntry id=\"" + entryId(1) + L"\" name=\"e\"><SubTextureList/></TextureEntry>"),
      L"In");
  NyDbObjectPointer<NyDbMaterial> m(id, NyDb::kForWrite);
  CMaterialXmlImporter importer(m.object());
  // The import still answers 1 for a texture it cannot use. The message printed during the call is
  // then the only sign, so the output is captured and searched.
  const std::wstring printed =
      Korb::Testkit::printedBy([&] { EXPECT_EQ(importer.Import(select(tool, L"/Tool/Data/Material")), 1); });
  EXPECT_NE(printed.find(L"does not know"), std::wstring::npos) << Korb::toUtf8(printed);
  NyGiMaterialColor colour;
  NyGiMaterialMap after;
  m->getDiffuse(colour, after);
  EXPECT_EQ(after.sourceFileName(), L"kept.png");
}

TEST_F(ProceduralTextureExchange, TheExportOrdersSlotsAndRefusesWhatItCannotWrite) {
  // Both maps carry the same speckle, so the entries' contents cannot show which map went into
  // which slot. Only the ids and the order of the entries can.
  const NyGiVariant speckle = table({{L"Shader", NyGiVariant(L"Speckle")}});
  const NyGiVariant tile = table({{L"Shader", NyGiVariant(L"Tile")},
                                  {L"Map1", colourMap(1, &speckle)},
                                  {L"Map2", colourMap(2, &speckle)}});
  std::wstring xml;
  roundTrip(genericMap(tile), &xml);
  const auto doc = parse(xml);
  const std::wstring slots = L"//TileTexture/SubTextures/SubTextureSlot";
  EXPECT_EQ(attribute(doc, (L"(" + slots + L")[1]").c_str(), L"slot"), L"1");
  EXPECT_EQ(attribute(doc, (L"(" + slots + L")[2]").c_str(), L"slot"), L"2");
  // Slot 1 holds "Map2"'s entry: the third entry made (after the channel's and "Map1"'s).
  const std::wstring first = attribute(doc, (L"(" + slots + L")[1]").c_str(), L"textureId");
  EXPECT_EQ(attribute(doc, L"(//TextureEntry)[3]", L"id"), first);
  EXPECT_EQ(attribute(doc, L"//TileTexture/Parameters/NamedProperty[@name='MortarColor']", L"id"), L"0");

  CMaterialXmlExporter exporter(nullptr);
  // Without a texture object to fill, the export answers E_INVALIDARG. The exporter has no
  // material either, so the argument is turned down before one is needed.
  EXPECT_EQ(exporter.ExportProceduralTexture(tile, nullptr, 0), E_INVALIDARG);
}

// A gradient ramp in entry 1 of type 2 and interpolation 1 with some noise: its colour, nodes and slots.
std::wstring rampEntry(const std::wstring& colour, const std::wstring& nodes, const std::wstring& slots) {
  // The noise has just two of its values and the colour may be empty, so the entry also shows what
  // the import puts in for parts that are left out.
  return L"<TextureEntry id=\"" + entryId(1) + L"\" name=\"e\"><GradientRampTexture><Gradient type=\"2\">" +
         colour + L"<Interpolation interpType=\"1\"><NodeSet><Nodes>" + nodes +
         L"</Nodes></NodeSet></Interpolation><Noise><NoiseType value=\"3\"/><Amount value=\"0.5\"/>"
         L"</Noise></Gradient><SubTextures>" +
         slots + L"</SubTextures></GradientRampTexture></TextureEntry>";
}

TEST_F(ProceduralTextureExchange, ARampImportsItsPartsAndEachNodeItFinds) {
  // The id is in upper case here and in lower case in the first slot below, so the slot finds its
  // entry only if ids are compared without regard to case.
  const std::wstring nested = L"{ABCDEF00-0000-0000-0000-000000000002}";
  // Three children, of which the second is not a node. It still uses up its number, so "c" becomes
  // "Flag3" and "Flag2" stays out. The interpolation values 2.9 and -0.5 must give 2 and 0, where
  // rounding down would make the second one -1.
  const std::wstring nodes =
      L"<GradientNode name=\"a\"><Color><ColorRGB red=\"200\" green=\"0\" blue=\"0\" "
      L"byObject=\"true\"/></Color>"
      L"<Position value=\"0.25\"/><InterpType value=\"2.9\"/></GradientNode>"
      L"<FloatValue value=\"1\"/>"
      L"<GradientNode name=\"c\"><InterpType value=\"-0.5\"/></GradientNode>";
  // Node n looks in slot n + 1, so "Flag1" gets its sub-texture from slot 2 and "Flag3" would look
  // in slot 4. That slot names the same checker but is of kind 2, so the node stays without one.
  const std::wstring slots =
      L"<SubTextureSlot kind=\"1\" slot=\"2\" textureId=\"{abcdef00-0000-0000-0000-"
      L"000000000002}\"/><SubTextureSlot kind=\"2\" slot=\"4\" textureId=\"" +
      nested + L"\"/>";
  const std::wstring checker = L"<TextureEntry id=\"" + nested +
                               L"\" name=\"n\"><CheckerTexture><Parameters/><SubTextures/></CheckerTexture>"
                               L"</TextureEntry>";
  const NyDbObjectId id = addMaterial(L"In");
  const auto tool = toolDocument(mapSetXml(rampEntry(L"", nodes, slots) + checker), L"In");
  ASSERT_EQ(importMaterialXml(select(tool, L"/Tool/Data/Material"), id), 1);
  NyDbObjectPointer<NyDbMaterial> m(id, NyDb::kForRead);
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  m->getDiffuse(colour, map);
  const NyGiVariant* ramp = definitionOf(map);
  ASSERT_NE(ramp, nullptr);
  EXPECT_EQ(ramp->getElem(L"Shader")->asString(), L"GradientRamp");
  EXPECT_EQ(ramp->getElem(L"Type")->asInt(), 2);
  EXPECT_EQ(ramp->getElem(L"InterpType")->asInt(), 1);
  EXPECT_EQ(ramp->getElem(L"NoiseType")->asInt(), 3);
  EXPECT_EQ(ramp->getElem(L"Amount")->asDouble(), 0.5);
  EXPECT_EQ(ramp->getElem(L"NoiseThresholdSmooth")->asDouble(), 0.0) << "a missing value object is 0";
  EXPECT_EQ(ramp->getElem(L"Map1")->getElem(L"Color")->asColor(), NyCmColor::fromRGB(255, 255, 255))
      << "a ramp without a colour is white";
  EXPECT_EQ(ramp->getElem(L"Map1")->getElem(L"SubTexture"), nullptr);

  const NyGiVariant* first = ramp->getElem(L"Flag1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getElem(L"Name")->asString(), L"a");
  EXPECT_EQ(first->getElem(L"Color")->asColor(), NyCmColor::fromRGB(200, 0, 0));
  EXPECT_EQ(first->getElem(L"Position")->asDouble(), 0.25);
  EXPECT_EQ(first->getElem(L"InterpType")->asInt(), 2) << "truncated toward zero";
  ASSERT_NE(first->getElem(L"SubTexture"), nullptr) << "slot 2, its id in other letter case";
  EXPECT_EQ(first->getElem(L"SubTexture")->getElem(L"Shader")->asString(), L"Checker");
  EXPECT_EQ(ramp->getElem(L"Flag2"), nullptr) << "a missing node leaves its number out";
  const NyGiVariant* third = ramp->getElem(L"Flag3");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->getElem(L"InterpType")->asInt(), 0) << "-0.5 truncated toward zero";
  EXPECT_EQ(third->getElem(L"Position")->asDouble(), 0.0);
  // A node without a colour gets a default NyCmColor, unlike the ramp itself, which becomes white.
  EXPECT_EQ(third->getElem(L"Color")->asColor(), NyCmColor());
  EXPECT_EQ(third->getElem(L"SubTexture"), nullptr) << "a slot of kind 2 is not followed";
  EXPECT_EQ(ramp->getElem(L"Flag4"), nullptr);
}

TEST_F(ProceduralTextureExchange, ARampMissingAPartWritesNothingAndANodeNeedsAMapSet) {
  CComPtr<IGradientRampTexture> ramp;
  ASSERT_EQ(Exchange::create(ramp), S_OK);
  ramp->Initialize();
  // The objects between the texture and its nodes, from the outside in, and then the noise. Each
  // round takes one of them away, as S_FALSE stands for a getter that hands out no object.
  const wchar_t* parts[] = {L"IGradientRampTexture::get_Gradient", L"IGradientParameters::get_Interpolation",
                            L"IGradientInterpolation::get_NodeSet", L"IGradientNodeSet::get_Nodes",
                            L"IGradientParameters::get_Noise"};
  CMaterialXmlImporter importer(nullptr);
  CMaterialXmlExporter exporter(nullptr);
  bool realWorld = false;
  // Type 5 is there to be noticed. An export that wrote the type before it had found all the parts
  // would leave 5 in the gradient, and the check below expects 0.
  const NyGiVariant typed = table({{L"Type", NyGiVariant(std::int32_t(5))}, {L"Flag1", table({})}});
  for (const wchar_t* part : parts) {
    SCOPED_TRACE(Korb::toUtf8(part));
    Korb::Testkit::ComFailureScope scope;
    Korb::Testkit::failComOperation(part, S_FALSE);
    NyGiVariant definition(NyGiVariant::kTable);
    EXPECT_EQ(importer.ImportProceduralTexture(ramp, &definition, realWorld, 0), E_FAIL);
    // The table is still empty after the failure, so the import has to fetch the parts before it
    // sets its first key.
    EXPECT_EQ(definition.getElemCount(), 0);
    // Set again for the export. The failure must be used up by the call it hits, since
    // get_Gradient has to work for the check that follows, even in the round that made it fail.
    Korb::Testkit::failComOperation(part, S_FALSE);
    EXPECT_EQ(exporter.ExportGradientRampTexture(typed, ramp, 0), E_FAIL);
    CComPtr<IGradientParameters> gradient;
    ramp->get_Gradient(&gradient);
    // Starts at -1 so that a get_Type that gives no answer is not taken for the 0 expected.
    LONG type = -1;
    gradient->get_Type(&type);
    EXPECT_EQ(type, 0) << "nothing written";
  }

  NyGiVariant empty(NyGiVariant::kTable);
  EXPECT_EQ(importer.ImportProceduralTexture(ramp, &empty, realWorld, 0), S_OK)
      << "no node, no map set needed";
  CComPtr<IGradientParameters> gradient;
  CComPtr<IGradientInterpolation> interpolation;
  CComPtr<IGradientNodeSet> set;
  CComPtr<IGradientNodeList> nodes;
  CComPtr<IGradientNode> node;
  ramp->get_Gradient(&gradient);
  gradient->get_Interpolation(&interpolation);
  interpolation->get_NodeSet(&set);
  set->get_Nodes(&nodes);
  // One node is enough to change the outcome: a node looks for its sub-texture in the map set, and
  // an importer used on its own has none.
  ASSERT_EQ(Exchange::create(node), S_OK);
  nodes->Add(Exchange::dispatchOf(node));
  NyGiVariant withNode(NyGiVariant::kTable);
  HRESULT raised = S_OK;
  // ImportProceduralTexture() lets the COM error out to its caller, while importMaterialXml()
  // turns such errors into an answer of 0. If nothing is thrown, the result stays S_OK and the
  // check below fails.
  try {
    importer.ImportProceduralTexture(ramp, &withNode, realWorld, 0);
  } catch (const _com_error& error) {
    raised = error.Error();
  }
  EXPECT_EQ(raised, E_POINTER);
}

TEST_F(ProceduralTextureExchange, TheRampExportWritesNodesInOrderUpToTheFirstMissingNumber) {
  const NyGiVariant speckle = table({{L"Shader", NyGiVariant(L"Speckle")}});
  const NyGiVariant wave = table({{L"Shader", NyGiVariant(L"Wave")}});
  NyGiVariant first = table({{L"Position", NyGiVariant(0.25)},
                             {L"InterpType", NyGiVariant(std::int32_t(3))},
                             {L"SubTexture", speckle}});
  // "Flag4" is missing, so the export stops after three nodes and "Flag5" is not written. An empty
  // table such as "Flag2" is no gap: it still gives a node, with an empty name and no position.
  const NyGiVariant ramp = table({{L"Shader", NyGiVariant(L"GradientRamp")},
                                  {L"InterpType", NyGiVariant(std::int32_t(3))},
                                  {L"Flag1", first},
                                  {L"Flag2", table({})},
                                  {L"Flag3", table({{L"SubTexture", wave}})},
                                  {L"Flag5", table({{L"Name", NyGiVariant(L"never")}})}});
  std::wstring xml;
  roundTrip(genericMap(ramp), &xml);
  const auto doc = parse(xml);
  const std::wstring node = L"(//GradientRampTexture/Gradient/Interpolation/NodeSet/Nodes/GradientNode)";
  EXPECT_EQ(attribute(doc, L"//GradientRampTexture/Gradient/Interpolation", L"interpType"), L"3");
  // "(none)" is the answer of attribute() when the path finds nothing, which keeps a missing
  // element apart from an attribute that is empty.
  EXPECT_EQ(attribute(doc, L"//GradientRampTexture/Gradient/Color/ColorRGB", L"red"), L"(none)")
      << "no ramp colour without \"Map1\"";
  EXPECT_EQ(attribute(doc, (node + L"[1]/Position").c_str(), L"value"), L"0.25");
  EXPECT_EQ(attribute(doc, (node + L"[1]/SecondValue").c_str(), L"value"), L"0");
  EXPECT_EQ(attribute(doc, (node + L"[1]/InterpType").c_str(), L"value"), L"3");
  EXPECT_EQ(attribute(doc, (node + L"[2]/Position").c_str(), L"value"), L"(none)") << "an empty node table";
  EXPECT_EQ(attribute(doc, (node + L"[2]").c_str(), L"name"), L"");
  EXPECT_EQ(attribute(doc, (node + L"[4]").c_str(), L"name"), L"(none)") << "flag 5 lies past the gap";
  // Slot numbers follow the node numbers and are not closed up. "Flag1" takes slot 2 and "Flag3"
  // slot 4, and slot 3 is left out because "Flag2" has no sub-texture. The slot that comes second
  // in the text therefore carries the number 4.
  const std::wstring slots = L"(//GradientRampTexture/SubTextures/SubTextureSlot)";
  EXPECT_EQ(attribute(doc, (slots + L"[1]").c_str(), L"slot"), L"2");
  // The speckle and the wave are different kinds, so an entry can be found by its element.
  // Comparing its id with the slot's shows that each node refers to its own sub-texture.
  EXPECT_EQ(attribute(doc, (slots + L"[1]").c_str(), L"textureId"),
            attribute(doc, L"//TextureEntry[SpeckleTexture]", L"id"));
  EXPECT_EQ(attribute(doc, (slots + L"[2]").c_str(), L"slot"), L"4");
  EXPECT_EQ(attribute(doc, (slots + L"[2]").c_str(), L"textureId"),
            attribute(doc, L"//TextureEntry[WaveTexture]", L"id"));
}

}  // namespace
