/*
 * Builds legacy material trees through their COM interfaces, writes them with SaveXml and reads
 * them back with ReadXml, checking that no value is lost on the way. The save and read helpers
 * carry this round trip, and each call to them uses a serializer of its own. A second group of
 * tests feeds in texts and objects that must be refused and looks for a part of the expected
 * message in ErrorText. That message has to be fetched from the serializer that failed, which is
 * why read hands it out together with its result.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/legacymtl/legacy_material.h"

namespace {

CComPtr<ILegacyMaterialSerializer> serializer() {
  CComPtr<ILegacyMaterialSerializer> made;
  EXPECT_EQ(made.CoCreateInstance(ILegacyMaterialSerializer::clsid, nullptr, 23), S_OK);
  return made;
}

std::wstring save(ILegacyMaterial* root) {
  CComBSTR text;
  EXPECT_EQ(serializer()->SaveXml(CComVariant(static_cast<IDispatch*>(root)), &text), S_OK);
  return text.str();
}

// Returns null when the text is refused, and also when the result is not an object with the
// ILegacyMaterial interface. The tests therefore take a null result as "refused" and use problem
// to tell the reasons apart.
CComPtr<ILegacyMaterial> read(const std::wstring& text, std::wstring* problem = nullptr) {
  auto reader = serializer();
  CComVariant root;
  const HRESULT hr = reader->ReadXml(CComBSTR(text), &root);
  CComBSTR error;
  reader->get_ErrorText(&error);
  if (problem) *problem = error.str();
  CComPtr<ILegacyMaterial> material;
  // The variant keeps its own reference and releases it at the end of this function.
  // QueryInterface adds the one that the returned pointer owns.
  if (SUCCEEDED(hr) && root.vt == VT_DISPATCH)
    root.pdispVal->QueryInterface(ILegacyMaterial::iid, reinterpret_cast<void**>(&material));
  return material;
}

TEST(LegacySerializer, TreeSurvivesTheXmlWithEveryKindOfValue) {
  CComPtr<ILegacyMaterial> root;
  ASSERT_EQ(root.CoCreateInstance(ILegacyMaterial::clsid), S_OK);
  root->put_Id(CComBSTR(L"{00000000-0000-0000-0000-000000000001}"));
  root->put_Description(CComBSTR(L"Zweite Zeile\n<&> \"quoted\""));
  root->put_Item2Value(-2);
  root->put_Flag2(VARIANT_TRUE);
  CComPtr<ILegacyUnits> units;
  root->get_Units(&units);
  units->put_Factor(0.1f);
  root->CreateBlob();
  CComPtr<ILegacyMaterialBlob> blob;
  root->get_Blob(&blob);
  // Five bytes, 250 to 254. They lie above 127, so a detour through signed characters would show
  // in the result.
  SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 5);
  for (LONG i = 0; i < 5; ++i) {
    BYTE b = static_cast<BYTE>(250 + i);
    SafeArrayPutElement(bytes, &i, &b);
  }
  blob->put_Data1(bytes);
  // The array is destroyed right after the put, so the bytes that are saved below must come from a
  // copy held by the blob.
  SafeArrayDestroy(bytes);
  CComPtr<IArchitecturalMaterial> content;
  content.CoCreateInstance(IArchitecturalMaterial::clsid);
  content->put_Name(CComBSTR(L"Brick"));
  root->put_Content(CComVariant(static_cast<IDispatch*>(content.get())));
  CComPtr<IPhysicalProperties> physical;
  content->get_PhysicalProperties(&physical);
  CComPtr<ILegacyColorValue> diffuse;
  physical->get_DiffuseColor(&diffuse);
  CComPtr<ILegacyColor> color;
  color.CoCreateInstance(ILegacyColor::clsid);
  color->put_Red(255);
  diffuse->put_Color(CComVariant(static_cast<IDispatch*>(color.get())));

  const std::wstring text = save(root);
  EXPECT_NE(text.find(L"<ArchitecturalMaterial name=\"Brick\""), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"<TessaraMaterial"), std::wstring::npos) << text;
  const auto back = read(text);
  ASSERT_TRUE(back);
  // Comparing the two texts covers the whole tree at once, but a value dropped by the first save
  // would be missing from both. The checks that follow look at single values for that reason.
  EXPECT_EQ(save(back), text) << "the text read back writes the same text";
  SHORT item2 = 0;
  back->get_Item2Value(&item2);
  EXPECT_EQ(item2, -2);
  CComBSTR description;
  back->get_Description(&description);
  EXPECT_EQ(description.str(), L"Zweite Zeile\n<&> \"quoted\"");
  CComPtr<ILegacyMaterialBlob> blobBack;
  back->get_Blob(&blobBack);
  ASSERT_TRUE(blobBack);
  SAFEARRAY* data = nullptr;
  ASSERT_EQ(blobBack->get_Data1(&data), S_OK);
  ASSERT_NE(data, nullptr);
  // Index 4 is the last of the five bytes, and 250 + 4 gives the 254 expected below.
  LONG last = 4;
  BYTE value = 0;
  SafeArrayGetElement(data, &last, &value);
  EXPECT_EQ(value, 254);
  SafeArrayDestroy(data);
  CComPtr<ILegacyUnits> unitsBack;
  back->get_Units(&unitsBack);
  FLOAT factor = 0;
  unitsBack->get_Factor(&factor);
  EXPECT_EQ(factor, 0.1f) << "floats are written so that they read back exactly";
}

TEST(LegacySerializer, WritesEveryFloatAsItsShortestTextThatReadsBack) {
  // Whole numbers, fractions, the edges of plain digits against an exponent, and -0.
  const float values[] = {0.0f,     -0.0f,    1.0f,      -1.0f, 0.5f,        -2.5f, 9999.0f, -9999.0f,
                          10000.0f, 12345.0f, 100000.0f, 1e6f,  16777216.0f, 0.1f,  1e-7f,   3.4e38f};
  for (const float value : values) {
    CComPtr<ILegacyMaterial> root;
    ASSERT_EQ(root.CoCreateInstance(ILegacyMaterial::clsid), S_OK);
    CComPtr<ILegacyUnits> units;
    root->get_Units(&units);
    units->put_Factor(value);
    char expected[64];
    // Without a precision, to_chars gives the shortest text that reads back to the same float:
    // 0.1f becomes "0.1", and 100000 becomes "1e+05", which is one character shorter than its
    // plain digits. It writes no terminating null, so the end pointer is needed to build the
    // string.
    const auto end = std::to_chars(expected, expected + sizeof expected, value).ptr;
    const std::wstring text = save(root);
    const std::wstring attribute = L"factor=\"" + std::wstring(expected, end) + L"\"";
    EXPECT_NE(text.find(attribute), std::wstring::npos)
        << value << ": " << std::string(text.begin(), text.end());
    CComPtr<ILegacyUnits> back;
    read(text)->get_Units(&back);
    // This variable hides the read function from here to the end of the loop body, so the text has
    // to be read back before it. Starting at 1 keeps a getter that writes nothing from passing as
    // 0.
    FLOAT read = 1;
    back->get_Factor(&read);
    // -0.0f == 0.0f is true, so the comparison below cannot see a lost minus sign. The sign bit is
    // compared separately.
    EXPECT_EQ(std::signbit(read), std::signbit(value)) << value;
    EXPECT_EQ(read, value);
  }
}

struct BadText {
  const char* what;
  const wchar_t* text;
  const wchar_t* problem;  // part of the text ReadXml answers
};

class LegacySerializerRefuses : public testing::TestWithParam<BadText> {};

// Checking the message as well as the refusal makes sure that the text failed for the reason its
// case is about, and not because of some other mistake in it.
TEST_P(LegacySerializerRefuses, NamingTheProblem) {
  std::wstring problem;
  EXPECT_FALSE(read(GetParam().text, &problem));
  EXPECT_NE(problem.find(GetParam().problem), std::wstring::npos) << problem;
}

// A few cases sit close to a rule: 70000 is a proper integer but above 32767, the largest signed
// 16-bit value, and "1" is refused for flag2 because the words true or false are wanted. The
// entity that is declared fails on its document type, the one that is not declared fails as
// malformed text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacySerializerRefuses,
    testing::Values(
        BadText{"malformed", L"<Material><ArchitecturalMaterial></Material>", L"not well-formed"},
        BadText{"empty", L"", L"not well-formed"},
        BadText{"other root", L"<Tool/>", L"element 'Tool' is not a legacy material"},
        BadText{"unknown element", L"<Material>\n<Cloud/></Material>",
                L"line 2: element 'Cloud' is not part of"},
        BadText{"unknown attribute", L"<Material colour=\"red\"/>", L"no attribute 'colour'"},
        BadText{"integer wanted", L"<Material flag1=\"one\"/>", L"'flag1' that is not an integer"},
        BadText{"16 bits", L"<Material item2Value=\"70000\"/>", L"not a 16-bit integer"},
        BadText{"boolean", L"<Material flag2=\"1\"/>", L"not true or false"},
        BadText{"bad base64", L"<Material><TessaraMaterial><Data1>**</Data1></TessaraMaterial></Material>",
                L"not base64"},
        BadText{"stray text", L"<Material>hello</Material>", L"holds text"},
        BadText{"two contents", L"<Material><StandardMtl/><ArchitecturalMaterial/></Material>",
                L"comes twice"},
        BadText{"document type", L"<!DOCTYPE Material [<!ENTITY e \"x\">]><Material description=\"&e;\"/>",
                L"document type"},
        BadText{"undeclared entity", L"<Material description=\"&e;\"/>", L"not well-formed"}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names may not contain spaces, so "bad base64" becomes "bad_base64". Two cases whose
      // names differ only in such characters would collide. The cast is needed because isalnum is
      // undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(LegacySerializer, RefusesTooDeepAndTooLongText) {
  std::wstring deep;
  for (int i = 0; i < 70; ++i) deep += L"<List>";
  std::wstring text = L"<Material><StandardMtl><ShaderWithSpecular><Channels><Items>" + deep;
  std::wstring problem;
  // None of the opened elements is closed properly, so this text is malformed as well as deep.
  // Just the refusal is checked, as either reason would do.
  EXPECT_FALSE(read(text + L"</x>", &problem));
  std::wstring nested = L"<Material><StandardMtl><ShaderWithSpecular><Channels><Items>";
  std::wstring closing = L"</Items></Channels></ShaderWithSpecular></StandardMtl></Material>";
  for (int i = 0; i < 70; ++i) {
    nested += L"<List>";
    // Closing tags go in front of those already there, so the text stays well-formed. With the
    // five outer elements the nesting reaches 75, past the limit of 64, and depth is the one thing
    // left to refuse.
    closing = L"</List>" + closing;
  }
  EXPECT_FALSE(read(nested + closing, &problem));
  EXPECT_NE(problem.find(L"nests deeper than 64"), std::wstring::npos) << problem;
  // 17u << 20 is 17,825,792 characters in a single attribute of an otherwise good material.
  const std::wstring huge = L"<Material description=\"" + std::wstring(17u << 20, L'a') + L"\"/>";
  EXPECT_FALSE(read(huge, &problem));
  EXPECT_NE(problem.find(L"longer than"), std::wstring::npos) << problem;
}

TEST(LegacySerializer, RefusesToWriteATextXmlCannotCarry) {
  CComPtr<ILegacyMaterial> root;
  ASSERT_EQ(root.CoCreateInstance(ILegacyMaterial::clsid), S_OK);
  // XML 1.0 has no way to write U+0007, not even as a character reference, so the save has to fail
  // instead of producing a text that no parser would take.
  root->put_Description(CComBSTR(L"bell \x07"));
  auto writer = serializer();
  CComBSTR text;
  EXPECT_EQ(writer->SaveXml(CComVariant(static_cast<IDispatch*>(root.get())), &text), E_FAIL);
  CComBSTR problem;
  writer->get_ErrorText(&problem);
  EXPECT_NE(problem.str().find(L"character that XML cannot carry"), std::wstring::npos);
  // A parser turns a literal tab or line break in an attribute into a space. These characters
  // survive only when they are written as character references, which this round trip checks.
  root->put_Description(CComBSTR(L"tab\tand line\r\nbreaks stay"));
  const auto back = read(save(root));
  ASSERT_TRUE(back);
  CComBSTR description;
  back->get_Description(&description);
  EXPECT_EQ(description.str(), L"tab\tand line\r\nbreaks stay");
}

TEST(LegacySerializer, SavesOnlyARoot) {
  CComPtr<IArchitecturalMaterial> content;
  content.CoCreateInstance(IArchitecturalMaterial::clsid);
  CComBSTR text;
  // An ArchitecturalMaterial is a valid part of a tree, as the content of a material, but it is no
  // root. It gets the same answer as a variant that holds no object at all.
  EXPECT_EQ(serializer()->SaveXml(CComVariant(static_cast<IDispatch*>(content.get())), &text), E_INVALIDARG);
  EXPECT_EQ(serializer()->SaveXml(CComVariant(3), &text), E_INVALIDARG);
}

}  // namespace
