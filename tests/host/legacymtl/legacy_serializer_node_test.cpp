// The serializer reading a node of the host's DOM where it stands: it must build what ReadXml builds
// from the node's own text, and refuse what ReadXml refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/legacymtl/legacy_material.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/win/text.h"

namespace {

// Each call creates another serializer. A caller that wants get_ErrorText must therefore hold on
// to the pointer that did the read or the save, as readNode does, instead of calling this again.
CComPtr<ILegacyMaterialSerializer> serializer() {
  CComPtr<ILegacyMaterialSerializer> made;
  EXPECT_EQ(made.CoCreateInstance(ILegacyMaterialSerializer::clsid, nullptr, 23), S_OK);
  return made;
}

// The tree written again, or "(refused)" when the read failed.
std::wstring written(HRESULT read, const CComVariant& root) {
  if (FAILED(read)) return L"(refused)";
  CComBSTR text;
  EXPECT_EQ(serializer()->SaveXml(root, &text), S_OK);
  return text.str();
}

// The reference path of these tests: the node's own xml goes through ReadXml. That text covers the
// node and what is below it, so a DOCTYPE at the head of the document, with its entity
// declarations, does not come along.
std::wstring readText(IXMLDOMNode* node) {
  CComBSTR text;
  EXPECT_EQ(node->get_xml(&text), S_OK);
  CComVariant root;
  return written(serializer()->ReadXml(text, &root), root);
}

// The path under test. The error text is fetched from the same serializer that read the node, and
// problem is overwritten on success too, so one string can serve several calls in a row.
std::wstring readNode(IXMLDOMNode* node, std::wstring* problem = nullptr) {
  auto reader = serializer();
  CComVariant root;
  const HRESULT hr = reader->ReadXmlNode(node, &root);
  CComBSTR error;
  reader->get_ErrorText(&error);
  if (problem) *problem = error.str();
  return written(hr, root);
}

// EXPECT is used because ASSERT needs a function that returns void. A text that fails to parse
// marks the test as failed, yet the document is still returned.
CComPtr<IXMLDOMDocument> load(const std::wstring& xml) {
  CComPtr<IXMLDOMDocument> document;
  EXPECT_EQ(document.CoCreateInstance(CLSID_DOMDocument60), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  document->loadXML(CComBSTR(xml), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE) << Korb::toUtf8(xml);
  return document;
}

// Matching on local-name() finds x:Material as well as Material, at whatever depth it stands. The
// result is null when there is no such element, so callers with doubtful input check it first.
CComPtr<IXMLDOMNode> materialOf(IXMLDOMDocument* document) {
  CComPtr<IXMLDOMNode> found;
  document->selectSingleNode(CComBSTR(L"//*[local-name()='Material']"), &found);
  return found;
}

struct NodeCase {
  const char* what;
  const wchar_t* xml;
  // Whether the read must succeed. Comparing the two paths alone would also pass if both refused a
  // good material, so each case fixes the outcome as well.
  bool reads;
};

TEST(LegacySerializerNode, ReadsANodeAsReadXmlReadsTheNodesText) {
  const NodeCase cases[] = {
      {"references in attributes", L"<Material description=\"a&#10;b &amp; &lt;c&gt; &quot;d&quot;\"/>",
       true},
      {"inside a tool",
       L"<Tool><Data><Material description=\"in a tool\"><Units units=\"3\"/></Material></Data></Tool>",
       true},
      {"prefixed names",
       L"<x:Material xmlns:x=\"urn:x\" x:description=\"d\"><x:Units factor=\"0.5\"/></x:Material>", true},
      {"comments and instructions",
       L"<Material><!-- kept apart --><?step one?><Units units=\"2\"/></Material>", true},
      {"unknown element", L"<Material>\n<Cloud/></Material>", false},
      {"integer wanted", L"<Material flag1=\"one\"/>", false},
      {"stray text", L"<Material>hello</Material>", false},
      {"two contents", L"<Material><StandardMtl/><ArchitecturalMaterial/></Material>", false},
      {"cdata for bytes",
       L"<Material><TessaraMaterial><Data1><![CDATA[AAAA]]></Data1></TessaraMaterial></Material>", false},
      {"entity in an attribute", L"<!DOCTYPE Material [<!ENTITY e \"x\">]><Material description=\"&e;\"/>",
       false},
      {"entity in the content", L"<!DOCTYPE Material [<!ENTITY e \"<Units/>\">]><Material>&e;</Material>",
       false},
  };
  for (const NodeCase& c : cases) {
    const auto document = load(c.xml);
    const auto material = materialOf(document);
    // ASSERT leaves the whole test here, so the cases after a document without a Material are not
    // run.
    ASSERT_TRUE(material) << c.what;
    const std::wstring fromNode = readNode(material);
    EXPECT_EQ(fromNode, readText(material)) << c.what;
    EXPECT_EQ(fromNode != L"(refused)", c.reads) << c.what;
  }
}

// The fixture holds several XML documents one after another in one file. It is cut at each
// "<?xml", and every piece is parsed and compared by itself.
TEST(LegacySerializerNode, ReadsEveryRecordedMaterialAsItsText) {
  std::ifstream file(KORB_TEST_FIXTURES "/exchange/legacy-material-set.xml", std::ios::binary);
  std::stringstream recorded;
  recorded << file.rdbuf();
  const std::string all = recorded.str();
  int documents = 0;
  for (std::size_t at = all.find("<?xml"); at != std::string::npos; ++documents) {
    const std::size_t next = all.find("<?xml", at + 1);
    // The piece runs up to the next declaration. For the last document next is npos, which takes
    // the rest of the file, and the assignment below then ends the loop.
    const std::wstring text =
        Korb::fromUtf8(all.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
    const auto document = load(text);
    const std::wstring fromNode = readNode(materialOf(document));
    EXPECT_EQ(fromNode, readText(materialOf(document)));
    EXPECT_EQ(readNode(document), fromNode) << "the document reads as its element";
    // Both sides are compared from "<Material" on, which leaves the XML declaration out. The
    // comparison runs to the end of the piece, so whatever follows the closing tag in the
    // recording counts too.
    EXPECT_EQ(fromNode.substr(fromNode.find(L"<Material")), text.substr(text.find(L"<Material")))
        << "what is read writes its own text again";
  }
  // A fixture that cannot be opened gives an empty string and a loop that never runs. Without this
  // check the test would then pass having compared nothing.
  EXPECT_GT(documents, 0);
}

TEST(LegacySerializerNode, ANodeBuiltThroughTheDomReadsAsItsText) {
  // Text split over several nodes, as DOM calls leave it, where a parse would give one.
  const auto document =
      load(L"<Material><TessaraMaterial length1=\"6\"><Data1>AAEC</Data1></TessaraMaterial></Material>");
  CComPtr<IXMLDOMNode> data;
  document->selectSingleNode(CComBSTR(L"//Data1"), &data);
  ASSERT_TRUE(data);
  CComPtr<IXMLDOMNode> more;
  ASSERT_EQ(
      document->createNode(CComVariant(static_cast<LONG>(NODE_TEXT)), CComBSTR(L""), CComBSTR(L""), &more),
      S_OK);
  ASSERT_EQ(more->put_text(CComBSTR(L"AwQF")), S_OK);
  CComPtr<IXMLDOMNode> added;
  // Data1 now has two text nodes side by side, "AAEC" for the bytes 0, 1, 2 and "AwQF" for 3, 4,
  // 5. A reader that took just the first would write "AAEC" back, while the joined text is
  // "AAECAwQF".
  ASSERT_EQ(data->appendChild(more, &added), S_OK);
  const std::wstring fromNode = readNode(materialOf(document));
  EXPECT_NE(fromNode.find(L"<Data1>AAECAwQF</Data1>"), std::wstring::npos) << Korb::toUtf8(fromNode);
  EXPECT_EQ(fromNode, readText(materialOf(document)));
}

TEST(LegacySerializerNode, RefusesWhatIsNoMaterialNamingItsLineInTheDocument) {
  const auto tool = load(L"<Tool>\n<Data>\n<Material>\n<Cloud/></Material></Data></Tool>");
  std::wstring problem;
  EXPECT_EQ(readNode(materialOf(tool), &problem), L"(refused)");
  EXPECT_NE(problem.find(L"line 4: element 'Cloud'"), std::wstring::npos) << Korb::toUtf8(problem);
  // Here the document itself is passed, so its root element Tool is what gets judged. The Material
  // further down is not searched for.
  EXPECT_EQ(readNode(tool, &problem), L"(refused)");
  EXPECT_NE(problem.find(L"element 'Tool' is not a legacy material"), std::wstring::npos)
      << Korb::toUtf8(problem);
  const auto withText = load(L"<Data>words</Data>");
  CComPtr<IXMLDOMNode> text;
  withText->selectSingleNode(CComBSTR(L"/Data/text()"), &text);
  ASSERT_TRUE(text);
  EXPECT_EQ(readNode(text, &problem), L"(refused)");
  EXPECT_NE(problem.find(L"neither an element nor a document"), std::wstring::npos) << Korb::toUtf8(problem);
  // The two bad arguments have different codes: a null node gives E_INVALIDARG, a null place for
  // the result gives E_POINTER.
  CComVariant root;
  EXPECT_EQ(serializer()->ReadXmlNode(nullptr, &root), E_INVALIDARG);
  EXPECT_EQ(serializer()->ReadXmlNode(materialOf(tool), nullptr), E_POINTER);
}

}  // namespace
