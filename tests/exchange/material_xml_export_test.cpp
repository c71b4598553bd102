// The export of drawing materials into legacy material XML: the root's identity, flags, units and
// asset data, the luminance kind's properties and template, the channel kind's shaders, and the
// failures that leave no text.
#include <cstdlib>

#include "exchange/material_xdata.h"
#include "exchange/material_xml_exporter.h"
#include "host/testkit/com_failures.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/win/text.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// Exports materials from the fixture's drawing, parses the text again and checks attributes by
// their XPath. A material's mode selects the element below the root: 0 gives ArchitecturalMaterial
// with its properties and template, 1 gives StandardMtl with a shader. Root flags and units come
// from the extended data that the tests write beforehand. Each change is made in its own block, so
// that the material is closed again before the next export opens it. The last test makes the
// export fail at different stages and expects 0 each time.
class MaterialXmlExport : public ExchangeTest {};

TEST_F(MaterialXmlExport, TheRootCarriesANewIdTheCreatorAndTheMaterialsFlags) {
  const NyDbObjectId id = addMaterial(L"Brick", &recipe(L"Brick"));
  const auto first = parse(exported(id));
  const std::wstring guid = attribute(first, L"/Material", L"id");
  // A GUID in registry form: 32 hex digits, 4 hyphens and 2 braces make 38 characters.
  EXPECT_EQ(guid.size(), 38u);
  EXPECT_EQ(guid.front(), L'{');
  EXPECT_EQ(guid.back(), L'}');
  EXPECT_NE(attribute(parse(exported(id)), L"/Material", L"id"), guid) << "a new id for every export";
  EXPECT_EQ(attribute(first, L"/Material", L"creator"), L"KORB");
  EXPECT_EQ(attribute(first, L"/Material/ArchitecturalMaterial", L"name"), L"Brick");
  EXPECT_EQ(attribute(first, L"/Material", L"description"), L"Red brick in running bond");
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    material->setChannelFlags(NyDbMaterial::kUseDiffuse | NyDbMaterial::kUseBump);
    // 5 is 1 | 4, so flag1 and flag4 are on and flag2 is off.
    setMaterialXdata(material.object(), kXdataFlags, 1071, 5, {});
  }
  const auto flagged = parse(exported(id));
  // Just the diffuse and bump bits were set, so the opacity and reflection switches must read
  // false. flag1 is written as a number, while flag2 and flag4 are written as boolean words.
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {{L"diffuseMapOn", L"true"},
                                                                {L"opacityMapOn", L"false"},
                                                                {L"reflectionMapOn", L"false"},
                                                                {L"bumpMapOn", L"true"},
                                                                {L"flag1", L"1"},
                                                                {L"flag2", L"false"},
                                                                {L"flag4", L"true"},
                                                                {L"item2Value", L"3"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(attribute(flagged, L"/Material", name), value) << name;
}

TEST_F(MaterialXmlExport, WithoutExtendedDataTheDefaultsAreWritten) {
  const NyDbObjectId id = addMaterial(L"Bare");
  const auto xml = parse(exported(id));
  EXPECT_EQ(attribute(xml, L"/Material", L"item2Value"), L"3");
  for (const wchar_t* flag : {L"flag1", L"flag2", L"flag4"}) {
    // Accepts both spellings of "off", because one loop covers the numeric flag1 and the two
    // boolean flags.
    EXPECT_TRUE(attribute(xml, L"/Material", flag) == L"0" || attribute(xml, L"/Material", flag) == L"false");
  }
  EXPECT_EQ(attribute(xml, L"/Material/Units", L"units"), L"0");
  EXPECT_EQ(attribute(xml, L"/Material/ArchitecturalMaterial/Template", L"name"), L"");
}

// The legacy index is not the unit code: 10 becomes 9 and 19 becomes 8. Codes without a
// counterpart, among them -1 and 20, fall back to 0, which is also the index of code 0, so the XML
// cannot tell the two apart.
TEST_F(MaterialXmlExport, UnitCodesBecomeLegacyUnitIndexes) {
  const NyDbObjectId id = addMaterial(L"Units");
  const std::pair<int, const wchar_t*> table[] = {{0, L"0"},  {1, L"1"},  {7, L"7"},  {8, L"0"},  {9, L"0"},
                                                  {10, L"9"}, {11, L"0"}, {19, L"8"}, {20, L"0"}, {-1, L"0"}};
  for (const auto& [code, index] : table) {
    {
      NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
      setMaterialXdata(material.object(), kXdataUnits, 1070, code, {});
    }
    const auto xml = parse(exported(id));
    EXPECT_EQ(attribute(xml, L"/Material/Units", L"units"), index) << "unit code " << code;
    EXPECT_EQ(attribute(xml, L"/Material/Units", L"factor"), L"1");
  }
}

// PhysicalProperties holds the material's own values, while Template adds limits around some of
// them, such as a refraction index of 1.52 between 1 and 10. The template colour is the diffuse
// colour scaled by reflectivity, so red is 150 in one place and 75 in the other.
TEST_F(MaterialXmlExport, LuminanceKindValuesAndTemplateLimits) {
  const NyDbObjectId id = addMaterial(L"Glass - Light Blue", &recipe(L"Glass - Light Blue"));
  const auto xml = parse(exported(id));
  const std::wstring p = L"/Material/ArchitecturalMaterial/PhysicalProperties/";
  // Ends in a slash so that child names can be appended; the row that checks the Template element
  // itself cuts that slash off again.
  const std::wstring t = L"/Material/ArchitecturalMaterial/Template/";
  const struct {
    std::wstring path;
    const wchar_t* attributeName;
    const wchar_t* value;
  } table[] = {
      {p + L"DiffuseColor/ColorRGB", L"red", L"150"},
      {p + L"DiffuseColor/ColorRGB", L"byObject", L"false"},
      {p + L"RefractionIndex", L"value", L"1.52"},
      {p + L"Glossiness", L"value", L"0.9"},
      {p + L"Transparency", L"value", L"0.7"},
      {p + L"Translucency", L"value", L"0.25"},
      {p + L"Luminance", L"value", L"0"},
      {p + L"FactorA", L"value", L"1"},
      {p + L"FactorB", L"value", L"1"},
      {p + L"TwoSided", L"value", L"0"},
      {p + L"ColorBleedScale", L"value", L"0.8"},
      {p + L"IndirectBumpScale", L"value", L"1.2"},
      {p + L"ReflectanceScale", L"value", L"0.95"},
      {p + L"TransmittanceScale", L"value", L"1.5"},
      {p + L"LuminanceMode", L"value", L"0"},
      {t.substr(0, t.size() - 1), L"name", L"Glass"},
      {t + L"IlluminationModel", L"value", L"1"},
      {t + L"Color/ColorRGB", L"red", L"75"},  // 150 at a reflectivity of 0.5
      {t + L"Color/ColorRGB", L"blue", L"115"},
      {t + L"ColorLow", L"value", L"0"},
      {t + L"ColorHigh", L"value", L"1"},
      {t + L"Glossiness", L"value", L"0.9"},
      {t + L"Transparency", L"value", L"0.7"},
      {t + L"TranslucencyHigh", L"value", L"1"},
      {t + L"RefractionIndex", L"value", L"1.52"},
      {t + L"RefractionIndexLow", L"value", L"1"},
      {t + L"RefractionIndexHigh", L"value", L"10"},
  };
  for (const auto& row : table) {
    // Copying wide characters one by one into a narrow string works here because the paths are
    // plain ASCII.
    EXPECT_EQ(attribute(xml, row.path.c_str(), row.attributeName), row.value)
        << std::string(row.path.begin(), row.path.end());
  }
}

// The lamp's luminance is written unchanged as 1500, whereas the panel's comes from its
// self-illumination as a percentage, 0.25 giving 25. Luminance mode 2 still writes the 1500 but
// reports its mode as 0.
TEST_F(MaterialXmlExport, LuminanceByModeAndByObjectColours) {
  const NyDbObjectId lamp = addMaterial(L"Lamp Shade", &recipe(L"Lamp Shade"));
  const NyDbObjectId panel = addMaterial(L"Self-lit Panel", &recipe(L"Self-lit Panel"));
  const std::wstring p = L"/Material/ArchitecturalMaterial/PhysicalProperties/";
  const auto lampXml = parse(exported(lamp));
  EXPECT_EQ(attribute(lampXml, (p + L"Luminance").c_str(), L"value"), L"1500");
  EXPECT_EQ(attribute(lampXml, (p + L"LuminanceMode").c_str(), L"value"), L"1");
  EXPECT_EQ(attribute(lampXml, (p + L"DiffuseColor/ColorRGB").c_str(), L"byObject"), L"true");
  EXPECT_EQ(attribute(lampXml, (p + L"ColorBleedScale").c_str(), L"value"), L"1");
  const auto panelXml = parse(exported(panel));
  EXPECT_EQ(attribute(panelXml, (p + L"Luminance").c_str(), L"value"), L"25") << "self-illumination 0.25";
  {
    NyDbObjectPointer<NyDbMaterial> material(lamp, NyDb::kForWrite);
    material->setLuminanceMode(2);
    material->setIlluminationModel(2);
  }
  const auto modeTwo = parse(exported(lamp));
  EXPECT_EQ(attribute(modeTwo, (p + L"Luminance").c_str(), L"value"), L"1500");
  EXPECT_EQ(attribute(modeTwo, (p + L"LuminanceMode").c_str(), L"value"), L"0");
  // Since nothing is written for model 2, the 0 read here is the value the legacy object starts
  // with. The glass material above shows model 1 being written as 1.
  EXPECT_EQ(attribute(modeTwo, L"//Template/IlluminationModel", L"value"), L"0") << "model 2 writes nothing";
}

// Data2 appears only when there is a second part; without one, length2 is still written, as 0.
// Readers can therefore rely on the length attribute being there.
TEST_F(MaterialXmlExport, AssetDataTravelsInOneOrTwoPartsUnlessSwitchedOff) {
  const NyDbObjectId brick = addMaterial(L"Brick", &recipe(L"Brick"));
  const NyDbObjectId plaster = addMaterial(L"Plaster", &recipe(L"Plaster"));
  const auto one = parse(exported(brick));
  EXPECT_EQ(attribute(one, L"/Material/TessaraMaterial", L"name"), L"KORB-BRICK-RED");
  EXPECT_EQ(attribute(one, L"/Material/TessaraMaterial", L"format"), L"14");
  EXPECT_TRUE(select(one, L"/Material/TessaraMaterial/Data1"));
  EXPECT_FALSE(select(one, L"/Material/TessaraMaterial/Data2")) << "no second part";
  EXPECT_EQ(attribute(one, L"/Material/TessaraMaterial", L"length2"), L"0");
  const auto two = parse(exported(plaster));
  EXPECT_EQ(attribute(two, L"/Material/TessaraMaterial", L"length2"), L"2");
  EXPECT_TRUE(select(two, L"/Material/TessaraMaterial/Data2"));

  setenv("DISABLETESSARA", "yes", 1);
  // The reset has to come after setenv and before the export, so that the switch is evaluated
  // again with the variable in place.
  resetTessaraEnabled();
  const auto off = parse(exported(plaster));
  unsetenv("DISABLETESSARA");
  EXPECT_FALSE(select(off, L"/Material/TessaraMaterial")) << "no asset data object at all";
}

// The illumination model picks the shader: 0 writes ShaderWithSpecular, 1 writes
// ShaderWithoutSpecular with no specular channel, and 2 leaves StandardMtl without any child
// element.
TEST_F(MaterialXmlExport, ChannelKindWritesAShaderWithItsRecords) {
  const NyDbObjectId id = addMaterial(L"Channels", &recipe(L"Self-lit Panel"));
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    material->setMode(1);
    material->setIlluminationModel(0);
    // Three different components make the ambient record recognisable, so the red value of 10
    // cannot come from another channel's colour.
    material->setAmbient(NyGiMaterialColor(NyCmEntityColor(10, 20, 30)));
  }
  const auto xml = parse(exported(id));
  const std::wstring s = L"/Material/StandardMtl/ShaderWithSpecular/";
  EXPECT_EQ(attribute(xml, L"/Material/StandardMtl", L"name"), L"Channels");
  // Percentages are whole numbers with the fraction dropped: 0.456 is 45.6 percent and is written
  // as 45, not 46. The refraction index further down is no percentage and keeps its decimals.
  EXPECT_EQ(attribute(xml, (s + L"Channels/Items/ShininessChannel").c_str(), L"percent"), L"45") << "0.456";
  EXPECT_EQ(attribute(xml, (s + L"Channels/Items/OpacityChannel").c_str(), L"percent"), L"100");
  EXPECT_EQ(attribute(xml, (s + L"Channels/Items/SelfIlluminationChannel/SelfIlluminationAmount").c_str(),
                      L"percent"),
            L"25");
  EXPECT_EQ(attribute(xml, (s + L"Channels/Items/AmbientChannel/ColorRGB").c_str(), L"red"), L"10");
  EXPECT_TRUE(select(xml, (s + L"Channels/Items/SpecularChannel").c_str()));
  EXPECT_EQ(attribute(xml, (s + L"ExtendedParameters").c_str(), L"translucence"), L"0");
  EXPECT_EQ(attribute(xml, (s + L"ExtendedParameters/Reflectivity/Amount").c_str(), L"value"), L"25");
  EXPECT_EQ(attribute(xml, (s + L"ExtendedParameters/Refraction/Index").c_str(), L"value"), L"2.42");
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    material->setIlluminationModel(1);
  }
  const auto without = parse(exported(id));
  EXPECT_TRUE(select(without, L"/Material/StandardMtl/ShaderWithoutSpecular"));
  EXPECT_FALSE(select(without, L"//SpecularChannel"));
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    material->setIlluminationModel(2);
  }
  const auto none = parse(exported(id));
  EXPECT_TRUE(select(none, L"/Material/StandardMtl"));
  EXPECT_FALSE(select(none, L"/Material/StandardMtl/*")) << "a model of 2 has no shader";
}

TEST_F(MaterialXmlExport, FailuresLeaveNoText) {
  Korb::Testkit::ComFailureScope scope;
  const NyDbObjectId id = addMaterial(L"Brick", &recipe(L"Brick"));
  // One string is passed to all the failing calls, so the length check after them shows that none
  // of them left text behind.
  CComBSTR text;
  EXPECT_EQ(exportMaterialXmlByName(nullptr, &text), 0);
  EXPECT_EQ(exportMaterialXmlByName(L"No Such Material", &text), 0);
  EXPECT_EQ(exportMaterialXmlById(NyDbObjectId(), &text), 0);
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    material->setMode(5);
  }
  EXPECT_EQ(exportMaterialXmlById(id, &text), 0) << "a mode that is no kind";
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    // Mode 0 is a valid kind again. Without this step the next export would still fail because of
    // the mode and would say nothing about the map.
    material->setMode(0);
    NyGiMaterialMap map;
    map.setSource(NyGiMaterialMap::kProcedural);
    // The texture holds a bare number, a value that the export cannot write as a procedural map.
    const NyGiGenericTexture notATable(NyGiVariant(2.0));
    map.setTexture(&notATable);
    NyGiMaterialColor colour;
    NyGiMaterialMap old;
    // Reads the current diffuse channel to keep its colour, because setDiffuse takes colour and
    // map together. The old map is read only to be replaced.
    material->getDiffuse(colour, old);
    material->setDiffuse(colour, map);
  }
  EXPECT_EQ(exportMaterialXmlById(id, &text), 0) << "a procedural map that cannot be written fails";
  EXPECT_EQ(text.Length(), 0u);
  // A new material is needed because Brick now carries a map that fails by itself, which would
  // hide whether the forced failures below have any effect.
  const NyDbObjectId plain = addMaterial(L"Plain");
  // Each row breaks a different stage: creating the material or the serializer, setting a
  // property, fetching a sub-object and saving. S_FALSE is a success code, so a check of the
  // HRESULT alone would let the missing object through.
  const struct {
    const wchar_t* operation;
    HRESULT result;
  } failures[] = {
      {L"CoCreateInstance:ILegacyMaterial", E_OUTOFMEMORY},
      {L"CoCreateInstance:ILegacyMaterialSerializer", E_FAIL},
      {L"ILegacyMaterial::put_Id", E_ACCESSDENIED},
      {L"IPhysicalProperties::get_Glossiness", S_FALSE},  // no object: E_POINTER inside
      {L"ILegacyMaterialSerializer::SaveXml", E_FAIL},
  };
  for (const auto& failure : failures) {
    Korb::Testkit::failComOperation(failure.operation, failure.result);
    EXPECT_EQ(exportMaterialXmlById(plain, &text), 0) << Korb::toUtf8(failure.operation);
    // Cleared within the loop so that each row tests a single failure and the export after the
    // loop runs with none.
    Korb::Testkit::clearComFailures();
  }
  // The same material exports once nothing is forced to fail, which proves that the zeros in the
  // loop came from the forced failures and not from the material.
  EXPECT_EQ(exportMaterialXmlById(plain, &text), 1);
}

}  // namespace
