// The glue between tools' XML and drawing materials: names of the tool and its material, the child
// search, writing a tool's data, a material made or reused and refilled, and the legacy channel reset.
#include "exchange/xml_dom_utilities.h"
#include "host/testkit/com_failures.h"
#include "hostapi/win/text.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// Feeds small hand-written tool documents through the exchange functions and reads the results
// back from the drawing. Most tests parse XML, select the tool's Data node, call
// importToolMaterial and then open the material found under the expected name. The remaining tests
// call the steps behind that import on their own: finding a child or the material element, taking
// a name, resetting channels, and replacing the Data content. The drawing belongs to the fixture,
// so materials added earlier in a test stay visible to its later checks.
class MaterialToolXml : public ExchangeTest {};

// Carries glossiness as its single property, so any other value seen after an import must come
// from defaults. Its name differs from the tool names used below, which shows whose name won.
const wchar_t* const kLuminance =
    L"<Material><ArchitecturalMaterial name=\"FromXml\"><PhysicalProperties><Glossiness value=\"0.75\"/>"
    L"</PhysicalProperties></ArchitecturalMaterial></Material>";

TEST_F(MaterialToolXml, ResetPutsTheLegacyChannelDefaults) {
  const NyDbObjectId id = addMaterial(L"Used", &recipe(L"Glass - Light Blue"));
  NyDbObjectPointer<NyDbMaterial> m(id, NyDb::kForWrite);
  // Mode and illumination model start nonzero so that the zeros expected at the end can come only
  // from the reset.
  m->setMode(1);
  m->setIlluminationModel(1);
  EXPECT_EQ(resetLegacyChannels(m.object()), 1);
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  double value = 0;
  const NyGiMaterialColor grey(NyCmEntityColor(128, 128, 128), NyGiMaterialColor::kOverride, 1.0);
  m->getDiffuse(colour, map);
  EXPECT_EQ(colour, grey);
  EXPECT_EQ(map, NyGiMaterialMap());
  m->getAmbient(colour);
  EXPECT_EQ(colour, grey);
  m->getSpecular(colour, map, value);
  EXPECT_EQ(colour, NyGiMaterialColor(NyCmEntityColor(255, 255, 255), NyGiMaterialColor::kOverride, 1.0));
  EXPECT_EQ(value, 0.5);
  EXPECT_EQ(m->channelFlags(), 0x7F);
  m->getOpacity(value, map);
  EXPECT_EQ(value, 1.0);
  m->getRefraction(value, map);
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(m->reflectivity(), 1.0);
  EXPECT_EQ(m->translucence(), 0.0);
  EXPECT_EQ(m->selfIllumination(), 0.0);
  EXPECT_EQ(m->mode(), 0);
  EXPECT_EQ(m->illuminationModel(), 0);
}

// A child matches when its whole name is a leading part of the searched name, not the reverse.
// "Material" therefore finds Mat but passes over Materials, which is longer, and "Ma" finds
// nothing. Mat and material both fit "Material"; the first in document order is returned. The row
// "r" shows that the parent itself is no candidate.
TEST_F(MaterialToolXml, TheChildSearchMatchesALeadingPartInAnyCase) {
  const auto doc = parse(L"<r><Materials/><Mat/><material/></r>");
  const struct {
    const wchar_t* searched;
    const wchar_t* found;  // null: none
  } table[] = {{L"Material", L"Mat"},
               {L"MATERIAL", L"Mat"},
               {L"Ma", nullptr},
               {L"Materialx", L"Mat"},
               {L"r", nullptr}};
  for (const auto& row : table) {
    CComPtr<IXMLDOMNode> child;
    const int found = findXmlChild(select(doc, L"/r"), row.searched, &child);
    EXPECT_EQ(found, row.found ? 1 : 0) << Korb::toUtf8(row.searched);
    // Both conditions are needed: child stays null when nothing was found, and a row with a null
    // name has nothing to compare with.
    if (found && row.found) {
      CComBSTR name;
      child->get_nodeName(&name);
      EXPECT_EQ(name.str(), row.found) << Korb::toUtf8(row.searched);
    }
  }
}

// An item name takes precedence, and the material's own name serves when the tool has no
// Properties element at all. Properties without an ItemName makes the import answer 0 instead of
// falling back to the material's name. The same holds for an item name that points to a library
// which is refused or missing.
TEST_F(MaterialToolXml, NamesComeFromTheToolOrItsMaterial) {
  const struct {
    const char* what;
    const wchar_t* xml;
    const wchar_t* madeName;  // null: nothing is made
  } table[] = {
      {"item name", L"<Tool><Properties><ItemName>Tool Name</ItemName></Properties><Data>%s</Data></Tool>",
       L"Tool Name"},
      {"material name without properties", L"<Tool><Data>%s</Data></Tool>", L"FromXml"},
      {"properties without item name", L"<Tool><Properties/><Data>%s</Data></Tool>", nullptr},
      {"item name from a resource library",
       L"<Tool><Properties><ItemName resource=\"6003\" "
       L"src=\"NySceneRes.dll\"/></Properties><Data>%s</Data></Tool>",
       L"Motion Path Animation"},
      {"refused library",
       L"<Tool><Properties><ItemName resource=\"6003\" src=\"..\\bin\\NySceneRes.dll\"/>"
       L"</Properties><Data>%s</Data></Tool>",
       nullptr},
      {"missing library",
       L"<Tool><Properties><ItemName resource=\"6003\" src=\"Nowhere.dll\"/></Properties>"
       L"<Data>%s</Data></Tool>",
       nullptr},
  };
  for (const auto& row : table) {
    std::wstring xml = row.xml;
    // Replaces the two characters of the placeholder in a copy of the row. A row without %s would
    // make find return npos and replace throw std::out_of_range.
    xml.replace(xml.find(L"%s"), 2, kLuminance);
    const auto tool = parse(xml);
    NyDbObjectId id;
    const int answer = importToolMaterial(drawing(), select(tool, L"/Tool/Data"), id);
    EXPECT_EQ(answer, row.madeName ? 1 : 0) << row.what;
    if (row.madeName) {
      ASSERT_FALSE(materialNamed(row.madeName).isNull()) << row.what;
      EXPECT_EQ(id, materialNamed(row.madeName)) << row.what;
    }
  }
  // Nothing but the two names was made.
  NyDbObjectPointer<NyDbDictionary> dictionary(drawing()->materialDictionaryId(), NyDb::kForRead);
  // Counting the entries catches a material left behind by a row that answered 0: three present
  // from the start plus three rows with a madeName give 6.
  int count = 0;
  for (auto it = dictionary->newIterator(); !it->done(); it->next()) ++count;
  EXPECT_EQ(count, 3 + 3) << "ByBlock, ByLayer, Global and the three named";
}

// The name is either a plain attribute or a string resource, which needs both a numeric resource
// and a src. A src holding a full path is turned down even though its resource number is valid.
// Both element kinds can supply a name.
TEST_F(MaterialToolXml, TheMaterialsNameFromAResourceOrNone) {
  const struct {
    const wchar_t* element;
    const wchar_t* name;  // null: none
  } table[] = {
      {L"<ArchitecturalMaterial name=\"Plain\"/>", L"Plain"},
      {L"<ArchitecturalMaterial resource=\"6003\" src=\"NySceneRes.dll\"/>", L"Motion Path Animation"},
      {L"<ArchitecturalMaterial resource=\"6003\" src=\"C:\\Windows\\evil.dll\"/>", nullptr},
      {L"<ArchitecturalMaterial resource=\"x\" src=\"NySceneRes.dll\"/>", nullptr},
      {L"<ArchitecturalMaterial resource=\"6003\"/>", nullptr},
      {L"<StandardMtl name=\"Channel\"/>", L"Channel"},
      {L"<Other/>", nullptr},
  };
  for (const auto& row : table) {
    const auto doc = parse(std::wstring(L"<Material>") + row.element + L"</Material>");
    // The preset text differs from every expected name, so a row that answers 1 without writing
    // its output fails.
    std::wstring name = L"unchanged";
    EXPECT_EQ(getMaterialXmlName(select(doc, L"/Material"), name), row.name ? 1 : 0)
        << Korb::toUtf8(row.element);
    if (row.name) {
      EXPECT_EQ(name, row.name);
    }
  }
}

// The channel element stands first and directly under Material, the luminance one later and a
// level deeper. The kind thus outranks both document order and depth in the search.
TEST_F(MaterialToolXml, BothKindsUnderOneMaterialReadAsTheLuminanceKind) {
  const auto doc = parse(
      L"<Material><StandardMtl name=\"S\"/><Group><ArchitecturalMaterial name=\"A\"/></Group></Material>");
  CComPtr<IXMLDOMNode> element;
  ASSERT_EQ(findMaterialXmlNode(doc, &element), 1);
  CComBSTR name;
  element->get_nodeName(&name);
  EXPECT_EQ(name.str(), L"ArchitecturalMaterial");
}

// The material starts with the glass recipe, whose values differ from the defaults. Its
// reflectivity of 0.5, for example, must read 1.0 afterwards, so nothing of the old material may
// survive a reuse.
TEST_F(MaterialToolXml, AReusedMaterialIsResetAndRefilled) {
  const NyDbObjectId id = addMaterial(L"Tool Name", &recipe(L"Glass - Light Blue"));
  const auto tool = toolDocument(kLuminance, L"Tool Name");
  NyDbObjectId imported;
  ASSERT_EQ(importToolMaterial(drawing(), toolData(tool), imported), 1);
  EXPECT_EQ(imported, id) << "the material of the tool's name is reused";
  NyDbObjectPointer<NyDbMaterial> m(id, NyDb::kForRead);
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  double gloss = 0, opacity = 0;
  m->getSpecular(colour, map, gloss);
  m->getOpacity(opacity, map);
  EXPECT_FLOAT_EQ(gloss, 0.75);
  EXPECT_EQ(opacity, 1.0) << "what the XML does not carry comes from the reset and the fresh model";
  EXPECT_EQ(m->reflectivity(), 1.0);
  EXPECT_TRUE(m->twoSided() == false) << "the fresh two-sided value 0";
}

TEST_F(MaterialToolXml, WriteToolXmlReplacesTheDataOnlyWithTextThatLoads) {
  const auto tool = parse(L"<Tool><Data><Old/><Older/></Data></Tool>");
  const auto data = toolData(tool);
  // The unclosed Broken element makes the text fail to load, and the old children must then still
  // be there. The BSTR is handed over with the call; the test keeps no pointer to free, even when
  // the answer is 0.
  EXPECT_EQ(writeToolXml(data.get(), SysAllocString(L"<Material><Broken></Material>")), 0);
  EXPECT_TRUE(select(tool, L"/Tool/Data/Old")) << "left as it was";
  EXPECT_EQ(writeToolXml(static_cast<IXMLDOMNode*>(nullptr), SysAllocString(L"<a/>")), 0);
  EXPECT_EQ(writeToolXml(data.get(),
                         SysAllocString(L"<Material a=\"1\"><Child>text</Child><!--note--></Material>")),
            1);
  EXPECT_FALSE(select(tool, L"/Tool/Data/Old"));
  EXPECT_EQ(attribute(tool, L"/Tool/Data/Material", L"a"), L"1");
  CComBSTR xml;
  // Comparing the whole serialized element proves that both old children are gone and that
  // attribute, text and comment nodes were all carried over.
  data->get_xml(&xml);
  EXPECT_EQ(xml.str(), L"<Data><Material a=\"1\"><Child>text</Child><!--note--></Material></Data>");
  // A document as the tool data: its element is the one child.
  CComPtr<IXMLDOMDocument> document;
  ASSERT_EQ(document.CoCreateInstance(CLSID_DOMDocument60), S_OK);
  EXPECT_EQ(writeToolXml(document.get(), SysAllocString(L"<Material/>")), 1);
  EXPECT_TRUE(select(document, L"/Material"));
}

// The item name differs from the exported material's name, so the import has to make a second
// material. Asset id and description can reach it only through the XML.
TEST_F(MaterialToolXml, AnExportedMaterialGoesIntoAToolAndBackIntoAnotherDrawingMaterial) {
  addMaterial(L"Brick", &recipe(L"Brick"));
  CComBSTR text;
  ASSERT_EQ(exportMaterialXmlByName(L"Brick", &text), 1);
  const auto tool = parse(L"<Tool><Properties><ItemName>Brick Copy</ItemName></Properties><Data/></Tool>");
  // Detach gives up the wrapper's ownership, because the string now belongs to writeToolXml and
  // must not be freed a second time by the destructor.
  ASSERT_EQ(writeToolXml(toolData(tool), text.Detach()), 1);
  NyDbObjectId copy;
  ASSERT_EQ(importToolMaterial(drawing(), toolData(tool), copy), 1);
  NyDbObjectPointer<NyDbMaterial> m(copy, NyDb::kForRead);
  ASSERT_NE(m->getTorvMaterialData(), nullptr);
  EXPECT_EQ(m->getTorvMaterialData()->id(), L"KORB-BRICK-RED");
  EXPECT_EQ(m->description(), L"Red brick in running bond");
}

TEST_F(MaterialToolXml, NullArgumentsAndMissingMaterialsAnswerZero) {
  const auto tool = toolDocument(kLuminance, L"X");
  NyDbObjectId id;
  EXPECT_EQ(importToolMaterial(nullptr, toolData(tool), id), 0);
  EXPECT_EQ(importToolMaterial(drawing(), nullptr, id), 0);
  EXPECT_EQ(importMaterialXml(nullptr, materialNamed(L"Global")), 0);
  EXPECT_EQ(importMaterialXml(select(tool, L"/Tool/Data/Material"), NyDbObjectId()), 0);
  const NyDbObjectId gone = addMaterial(L"Gone");
  {
    // The inner scope closes the material before the import tries to open it. The id stays
    // non-null but leads to an erased object, a different case from the null id above.
    NyDbObjectPointer<NyDbMaterial> m(gone, NyDb::kForWrite);
    m->erase();
  }
  EXPECT_EQ(importMaterialXml(select(tool, L"/Tool/Data/Material"), gone), 0) << "not E_FAIL";
  const auto noMaterial =
      parse(L"<Tool><Properties><ItemName>N</ItemName></Properties><Data><Other/></Data></Tool>");
  EXPECT_EQ(importToolMaterial(drawing(), toolData(noMaterial), id), 0);
  // The tool has a usable item name but no material element, so the import must find the element
  // before it creates anything under that name.
  EXPECT_TRUE(materialNamed(L"N").isNull());
}

}  // namespace
