// The import of a tool's legacy material XML into drawing materials: the luminance kind's values,
// the units and the legacy root's items, library asset data and its guards, the kinds not handled,
// the process switch for asset data, and COM errors that end an import with 0.
#include <cstdlib>

#include "exchange/material_xdata.h"
#include "exchange/material_xml_importer.h"
#include "host/testkit/com_failures.h"
#include "host/win/base64.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/win/text.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// A luminance-kind material with the physical properties given (the XML of the stand-in's model).
std::wstring luminanceXml(const std::wstring& rootAttributes, const std::wstring& physical,
                          const std::wstring& extra = L"", const std::wstring& templateXml = L"") {
  // The attribute text and the element texts are pasted in unescaped, so a caller must pass
  // well-formed XML. The template goes inside the architectural material, after its physical
  // properties, while the extra text (the asset data in the blob tests) becomes a sibling of the
  // content element, directly under the root.
  return L"<Material " + rootAttributes +
         L"><Units factor=\"1\" units=\"0\"/><ArchitecturalMaterial name=\"M\">" + L"<PhysicalProperties>" +
         physical + L"</PhysicalProperties>" + templateXml + L"</ArchitecturalMaterial>" + extra +
         L"</Material>";
}

// A test imports with importInto() and then looks at the result through read() and item(). Each of
// these finds the material by name again, so a test can import into one material repeatedly and
// see what the later XML did to the earlier values.
class MaterialXmlImport : public ExchangeTest {
 protected:
  // Imports the XML into the material of that name (made when missing); the import's answer.
  int importInto(const wchar_t* name, const std::wstring& materialXml) {
    NyDbObjectId id = materialNamed(name);
    // Only the first import under a name makes the material. The units, root and flag checks rely
    // on this: they send several texts into one material and expect each to replace what the last
    // one stored.
    if (id.isNull()) id = addMaterial(name);
    const auto tool = toolDocument(materialXml, name);
    return importMaterialXml(select(tool, L"/Tool/Data/Material"), id);
  }

  NyDbObjectPointer<NyDbMaterial> read(const wchar_t* name) {
    return NyDbObjectPointer<NyDbMaterial>(materialNamed(name), NyDb::kForRead);
  }

  std::int32_t item(const wchar_t* name, int index, int groupCode) {
    // Starts from -99, a value no test expects, so a read that leaves it untouched fails the
    // comparison instead of passing for a stored 0.
    std::int32_t value = -99;
    getMaterialXdata(read(name).object(), index, groupCode, &value, nullptr);
    return value;
  }
};

TEST_F(MaterialXmlImport, LuminanceKindValuesComeIn) {
  ASSERT_EQ(
      importInto(L"M",
                 luminanceXml(L"description=\"Warm\"",
                              L"<DiffuseColor><ColorRGB red=\"10\" green=\"20\" blue=\"30\" "
                              L"byObject=\"true\"/></DiffuseColor><Glossiness value=\"0.25\"/>"
                              L"<Transparency value=\"0.75\"/><Translucency value=\"0.5\"/>"
                              L"<RefractionIndex value=\"1.5\"/><TwoSided value=\"0\"/>"
                              L"<ColorBleedScale value=\"0.5\"/><TransmittanceScale value=\"2\"/>",
                              L"", L"<Template name=\"Tmpl\"><IlluminationModel value=\"1\"/></Template>")),
      1);
  // One pass over the values, most easily read against the XML above. What the XML calls
  // glossiness comes back as the specular value, and byObject="true" on the colour turns its
  // method into kInherit.
  auto m = read(L"M");
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  double value = 0;
  m->getDiffuse(colour, map);
  EXPECT_EQ(colour.color(), NyCmEntityColor(10, 20, 30));
  EXPECT_EQ(colour.method(), NyGiMaterialColor::kInherit);
  m->getSpecular(colour, map, value);
  EXPECT_EQ(value, 0.25);
  // The XML gives transparency and the material keeps opacity, so 0.75 comes in as 1 - 0.75 =
  // 0.25.
  m->getOpacity(value, map);
  EXPECT_EQ(value, 0.25);
  m->getRefraction(value, map);
  EXPECT_EQ(value, 1.5);
  EXPECT_EQ(m->translucence(), 0.5);
  EXPECT_FALSE(m->twoSided());
  // Scales are factors in the XML and percentages in the material: 0.5 becomes 50 and 2 becomes
  // 200.
  EXPECT_EQ(m->colorBleedScale(), 50);
  EXPECT_EQ(m->transmittanceScale(), 200);
  EXPECT_EQ(m->reflectanceScale(), 0) << "a value the XML leaves out reads as its fresh 0";
  EXPECT_EQ(m->mode(), 0);
  EXPECT_EQ(m->illuminationModel(), 1);
  EXPECT_EQ(m->description(), L"Warm");
  std::wstring templateName;
  getMaterialXdataString(m.object(), templateName);
  EXPECT_EQ(templateName, L"Tmpl");
  EXPECT_EQ(m->channelFlags(), 0) << "a map set without textures clears the channel flags";
}

TEST_F(MaterialXmlImport, LuminanceGoesBySelfIlluminationOrLuminanceByMode) {
  const std::wstring templ = L"<Template><IlluminationModel value=\"0\"/></Template>";
  // The same 250 goes to different properties by the mode. Mode 0 makes it a self-illumination of
  // 250 / 100 = 2.5, while mode 1 keeps it as a luminance of 250 and leaves the self-illumination
  // at 0.
  importInto(L"Zero",
             luminanceXml(L"", L"<Luminance value=\"250\"/><LuminanceMode value=\"0\"/>", L"", templ));
  importInto(L"One",
             luminanceXml(L"", L"<Luminance value=\"250\"/><LuminanceMode value=\"1\"/>", L"", templ));
  EXPECT_EQ(read(L"Zero")->selfIllumination(), 2.5);
  EXPECT_EQ(read(L"Zero")->luminanceMode(), 0);
  EXPECT_EQ(read(L"One")->luminance(), 250);
  EXPECT_EQ(read(L"One")->luminanceMode(), 1);
  EXPECT_EQ(read(L"One")->selfIllumination(), 0);
}

TEST_F(MaterialXmlImport, ColourComponentsAreClampedNeverWrapped) {
  // Stored in a byte without a clamp, 300, -5 and 256 would wrap to 44, 251 and 0. The expected
  // colour is 255, 0, 255 instead.
  importInto(
      L"Int",
      luminanceXml(L"", L"<DiffuseColor><ColorRGB red=\"300\" green=\"-5\" blue=\"256\"/></DiffuseColor>"));
  // The float form is clamped to 0..1 as well, so 1.5 gives 255 and -0.5 gives 0. Then 0.5 * 255 =
  // 127.5 is cut to 127, not rounded to 128. Without byObject the colour's method is kOverride.
  importInto(L"Float",
             luminanceXml(
                 L"", L"<DiffuseColor><ColorRGBF red=\"1.5\" green=\"-0.5\" blue=\"0.5\"/></DiffuseColor>"));
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  read(L"Int")->getDiffuse(colour, map);
  EXPECT_EQ(colour.color(), NyCmEntityColor(255, 0, 255));
  read(L"Float")->getDiffuse(colour, map);
  EXPECT_EQ(colour.color(), NyCmEntityColor(255, 0, 127));
  EXPECT_EQ(colour.method(), NyGiMaterialColor::kOverride);
}

TEST_F(MaterialXmlImport, UnitIndexesAndTheLegacyRootValue) {
  // Pairs of the legacy index and the code expected in the units item. The numbers agree for 0, 5
  // and 7 but not for 8 and 9, which become 19 and 10, so an index cannot be stored as it stands.
  // Both 12 and -3 come in as 0.
  const std::pair<int, int> units[] = {{0, 0}, {5, 5}, {7, 7}, {8, 19}, {9, 10}, {12, 0}, {-3, 0}};
  for (const auto& [index, code] : units) {
    // Without a map set the units item keeps what the units record gave.
    const std::wstring xml = L"<Material><Units units=\"" + std::to_wstring(index) +
                             L"\"/><StandardMtl><ShaderKind4/></StandardMtl></Material>";
    importInto(L"U", xml);
    EXPECT_EQ(item(L"U", kXdataUnits, 1070), code) << "legacy index " << index;
  }
  // The values 1, 2 and 3 are stored unchanged, and 0, 4 and -1 come in as 3.
  const std::pair<int, int> roots[] = {{0, 3}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {-1, 3}};
  for (const auto& [value, stored] : roots) {
    importInto(L"R", luminanceXml(L"item2Value=\"" + std::to_wstring(value) + L"\"", L""));
    EXPECT_EQ(item(L"R", kXdataLegacyRoot, 1070), stored) << "item 2 value " << value;
  }
  // The flags are stored as one number with the weights 1, 2 and 4, so flags 1 and 2 give 1 + 2 =
  // 3. The second import must end at 4, which also shows that it clears the two bits left by the
  // first.
  importInto(L"F", luminanceXml(L"flag1=\"1\" flag2=\"true\" flag4=\"false\"", L""));
  EXPECT_EQ(item(L"F", kXdataFlags, 1071), 3);
  importInto(L"F", luminanceXml(L"flag1=\"2\" flag2=\"false\" flag4=\"true\"", L""));
  EXPECT_EQ(item(L"F", kXdataFlags, 1071), 4) << "flag 1 only for exactly 1";
}

// The cases fall into three groups. Whole data is stored and answers 1; data without a name, a
// part 1 or a length is passed over and still answers 1; data that contradicts its stated length,
// goes over the cap or is no asset answers 0 and stores neither part.
struct BlobCase {
  const char* what;
  std::wstring blob;  // the TessaraMaterial element
  bool stored;
  bool secondPart;
  int answer;
};

class MaterialXmlImportBlob : public MaterialXmlImport, public testing::WithParamInterface<BlobCase> {};

const std::string& assetJson() {
  // A static inside the function is built at the first call, so kAssetLength and the case list,
  // which use it while the program starts up, already get a finished string.
  static const std::string json = R"({"id": "KORB-X", "names": {"eng": "X"}})";
  return json;
}

std::wstring assetPart() {
  return Korb::fromUtf8(
      Korb::encodeBase64(reinterpret_cast<const unsigned char*>(assetJson().data()), assetJson().size()));
}

// The lengths are given apart from the data so that a case can state a wrong one. They count the
// bytes after base64 decoding, not the characters of the text: the four characters of "AQID" go
// with a length of 3.
std::wstring blobOf(const wchar_t* format, long length1, const std::wstring& data1, long length2,
                    const std::wstring& data2) {
  std::wstring xml = L"<TessaraMaterial name=\"KORB-X\" format=\"" + std::wstring(format) + L"\" length1=\"" +
                     std::to_wstring(length1) + L"\" length2=\"" + std::to_wstring(length2) + L"\">";
  // Empty data leaves the element out altogether, which is how the case without a part 1 is made.
  if (!data1.empty()) xml += L"<Data1>" + data1 + L"</Data1>";
  if (!data2.empty()) xml += L"<Data2>" + data2 + L"</Data2>";
  return xml + L"</TessaraMaterial>";
}

const long kAssetLength = static_cast<long>(assetJson().size());

TEST_P(MaterialXmlImportBlob, IsStoredOnlyWhenWhole) {
  const BlobCase& c = GetParam();
  EXPECT_EQ(importInto(L"B", luminanceXml(L"item2Value=\"2\"", L"", c.blob)), c.answer);
  auto m = read(L"B");
  std::vector<unsigned char> part1, part2;
  std::wstring name;
  // The flag chooses the part: false reads part 1 and true part 2.
  nydbGetMaterialBlob(m.object(), false, part1, name);
  EXPECT_EQ(!part1.empty(), c.stored);
  EXPECT_NE(m->getTorvMaterialData(), nullptr) << "its own asset, else one converted from its channels";
  nydbGetMaterialBlob(m.object(), true, part2, name);
  EXPECT_EQ(!part2.empty(), c.secondPart);
  if (c.answer == 1) {
    EXPECT_EQ(item(L"B", kXdataLegacyRoot, 1070), 2) << "the items after the asset data";
  }
}

// A length has to match the decoded bytes exactly: one byte more or one less than kAssetLength is
// refused. The cap case states 9 << 20, or 9437184, bytes. In the case with a length of 7 for a
// three-byte part 2, part 1 is whole and yet is not stored either, so a bad part 2 costs the
// material both.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialXmlImportBlob,
    testing::Values(
        BlobCase{"format 14 with both parts", blobOf(L"14", kAssetLength, assetPart(), 3, L"AQID"), true,
                 true, 1},
        BlobCase{"format 13 stores part 1 alone", blobOf(L"13", kAssetLength, assetPart(), 3, L"AQID"), true,
                 false, 1},
        BlobCase{"no part 1", blobOf(L"14", kAssetLength, L"", 0, L""), false, false, 1},
        BlobCase{"no name",
                 L"<TessaraMaterial length1=\"" + std::to_wstring(kAssetLength) + L"\"><Data1>" +
                     assetPart() + L"</Data1></TessaraMaterial>",
                 false, false, 1},
        BlobCase{"length 0", blobOf(L"14", 0, assetPart(), 0, L""), false, false, 1},
        BlobCase{"negative length", blobOf(L"14", -40, assetPart(), 0, L""), false, false, 0},
        BlobCase{"length above the cap", blobOf(L"14", 9L << 20, assetPart(), 0, L""), false, false, 0},
        BlobCase{"length beyond the array", blobOf(L"14", kAssetLength + 1, assetPart(), 0, L""), false,
                 false, 0},
        BlobCase{"shorter length", blobOf(L"14", kAssetLength - 1, assetPart(), 0, L""), false, false, 0},
        BlobCase{"part 2 of another length", blobOf(L"14", kAssetLength, assetPart(), 7, L"AQID"), false,
                 false, 0},
        BlobCase{"part 1 that is no asset", blobOf(L"14", 3, L"AQID", 0, L""), false, false, 0}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in the name of a parameterized case,
      // so "no part 1" becomes "no_part_1". The cast is needed because isalnum() is undefined for
      // a negative char.
      std::string name = info.param.what;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(MaterialXmlImport, DisableTessaraLeavesAssetDataAlone) {
  const std::wstring xml = luminanceXml(L"", L"", blobOf(L"14", kAssetLength, assetPart(), 0, L""));
  // A value switches the asset data off when it begins with y in either case and is short enough:
  // "Ynnnnnn" still does, and the row with one more n does not. Empty and unset both leave it on.
  const struct {
    const char* value;  // null: unset
    bool stored;
  } table[] = {{nullptr, true},    {"", true},         {"y", false}, {"Yes", false},
               {"Ynnnnnn", false}, {"Ynnnnnnn", true}, {"no", true}, {"1", true}};
  for (const auto& row : table) {
    if (row.value)
      setenv("DISABLETESSARA", row.value, 1);
    else
      unsetenv("DISABLETESSARA");
    // The answer is cached after its first use, so without this reset each row would see the
    // setting of the first one.
    resetTessaraEnabled();
    // Each row gets a material of its own, so asset data stored by an earlier row cannot be
    // mistaken for this row's.
    const std::wstring name = L"T" + Korb::fromUtf8(row.value ? row.value : "unset");
    importInto(name.c_str(), xml);
    std::vector<unsigned char> part1;
    std::wstring label;
    nydbGetMaterialBlob(read(name.c_str()).object(), false, part1, label);
    EXPECT_EQ(!part1.empty(), row.stored) << "DISABLETESSARA=" << (row.value ? row.value : "(unset)");
  }
  unsetenv("DISABLETESSARA");
  // The last row of the table, "1", left a cached answer of true. With no reset after the variable
  // changes to "y", that answer has to stay.
  setenv("DISABLETESSARA", "y", 1);
  EXPECT_TRUE(isTessaraEnabled()) << "read once per process until reset";
  unsetenv("DISABLETESSARA");
}

TEST_F(MaterialXmlImport, KindsNotHandledAnswerZeroButKeepTheCommonPart) {
  const std::wstring blob = blobOf(L"14", kAssetLength, assetPart(), 0, L"");
  // An answer of 0 does not mean an untouched material here. The description, asset data, root
  // item and flags are brought in although the content is not, and the kind with channels has its
  // mode set to 1 even when its shader is missing.
  const struct {
    const char* what;
    std::wstring content;
  } table[] = {{"content kind A", L"<ContentKindA name=\"A\"/>"},
               {"no content", L""},
               {"channel kind without shader", L"<StandardMtl name=\"S\"/>"}};
  for (const auto& row : table) {
    const std::wstring xml = L"<Material description=\"Kept\" item2Value=\"1\" flag4=\"true\">" +
                             row.content + blob + L"</Material>";
    const std::wstring name = Korb::fromUtf8(row.what);
    EXPECT_EQ(importInto(name.c_str(), xml), 0) << row.what;
    auto m = read(name.c_str());
    EXPECT_EQ(m->description(), L"Kept") << row.what;
    EXPECT_NE(m->getTorvMaterialData(), nullptr) << row.what;
    EXPECT_EQ(item(name.c_str(), kXdataLegacyRoot, 1070), 1) << row.what;
    EXPECT_EQ(item(name.c_str(), kXdataFlags, 1071), 4) << row.what;
  }
  EXPECT_EQ(read(L"channel kind without shader")->mode(), 1);
  EXPECT_EQ(importInto(L"Kind 4", L"<Material><StandardMtl><ShaderKind4/></StandardMtl></Material>"), 1)
      << "the shader kind that carries nothing imports as it is";
}

TEST_F(MaterialXmlImport, ComErrorsEndTheImportWithZeroAndNothingEscapes) {
  Korb::Testkit::ComFailureScope scope;
  // The text needs a glossiness and a template with an illumination model, or the calls that read
  // them would not be reached and their failures below would not show.
  const std::wstring xml = luminanceXml(L"", L"<Glossiness value=\"0.3\"/>", L"",
                                        L"<Template><IlluminationModel value=\"0\"/></Template>");
  // S_FALSE counts as success for the SUCCEEDED macro, so those rows end with 0 only if the
  // importer also checks that it was given an object.
  const struct {
    const wchar_t* operation;
    HRESULT result;
  } failures[] = {
      {L"CoCreateInstance:ILegacyMaterialSerializer", E_OUTOFMEMORY},
      {L"ILegacyMaterialSerializer::ReadXmlNode", E_FAIL},
      {L"ILegacyMaterial::get_Content", E_ACCESSDENIED},
      {L"IMaterialTemplate::get_IlluminationModel", S_FALSE},        // a required object missing
      {L"IArchitecturalMaterial::get_PhysicalProperties", S_FALSE},  // then its luminance mode is missing
      {L"ILegacyFloatValue::get_Value", E_FAIL},
      {L"ITextureTable::get_Items", S_FALSE},
  };
  for (const auto& failure : failures) {
    Korb::Testkit::failComOperation(failure.operation, failure.result);
    EXPECT_EQ(importInto(L"C", xml), 0) << Korb::toUtf8(failure.operation);
    Korb::Testkit::clearComFailures();
  }
  // The same text and material import once no failure is set, so the zeros above came from the
  // failures and not from the XML.
  EXPECT_EQ(importInto(L"C", xml), 1);
}

TEST_F(MaterialXmlImport, TextThatIsNoLegacyMaterialChangesNothingButTheReset) {
  // The first text has an unknown element as its content and the second a flag that is not a
  // number. Both go into one material, which must still have no items after the two attempts.
  EXPECT_EQ(importInto(L"Bad", L"<Material><Cloud/></Material>"), 0);
  EXPECT_EQ(importInto(L"Bad", L"<Material flag1=\"x\"/>"), 0);
  auto m = read(L"Bad");
  EXPECT_EQ(m->mode(), 0);
  std::int32_t value = 0;
  EXPECT_EQ(getMaterialXdata(m.object(), kXdataUnits, 1070, &value, nullptr), Korb::eNoXdata)
      << "the import stopped before it wrote anything";
}

}  // namespace
