/*
 * Gives the exchange tests a fixture that owns a host session and carries a material from recipe
 * to database object to XML to DOM. A typical path runs from addMaterial, which yields an object
 * id, through exported for the XML text and toolDocument to wrap it as a tool, to select or
 * attribute for reading the result. The session is built before SetUp runs, so derived fixtures
 * can already add materials there. The Tessara setting is reset on both sides of a test, so a
 * change made in one does not reach the next.
 */
#pragma once
// A session with a drawing for the exchange tests: materials made from the legacy material set,
// tool documents holding legacy XML, and the XML read back through the DOM.
#include <gtest/gtest.h>

#include <string>

#include "exchange/material_tool_xml.h"
#include "exchange/tessara_setting.h"
#include "host/testkit/host_session.h"
#include "host/tools/legacy_material_set.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/msxml/msxml6.h"

class ExchangeTest : public testing::Test {
 protected:
  void SetUp() override { resetTessaraEnabled(); }
  void TearDown() override { resetTessaraEnabled(); }

  NyDbDatabase* drawing() const { return session.document()->database(); }

  NyDbObjectId addMaterial(const wchar_t* name,
                           const Korb::Examples::LegacyMaterialRecipe* recipe = nullptr) {
    auto* material = new NyDbMaterial();
    material->setName(name);
    if (recipe) Korb::Examples::fillLegacyMaterial(*material, *recipe);
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing()->materialDictionaryId(), NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(name, material, id), Korb::eOk);
    material->close();
    return id;
  }

  static const Korb::Examples::LegacyMaterialRecipe& recipe(const wchar_t* name) {
    for (const auto& s : Korb::Examples::legacyMaterialSet()) {
      // The comparison is by text and respects case; a name that is not in the set ends in the
      // exception below.
      if (std::wstring(s.name) == name) return s;
    }
    throw std::runtime_error("no such material in the set");
  }

  // The legacy XML of the material, or empty when the export fails.
  static std::wstring exported(const NyDbObjectId& id) {
    CComBSTR text;
    if (exportMaterialXmlById(id, &text) != 1) return {};
    return text.str();
  }

  static CComPtr<IXMLDOMDocument> parse(const std::wstring& xml) {
    CComPtr<IXMLDOMDocument> document;
    EXPECT_EQ(document.CoCreateInstance(CLSID_DOMDocument60), S_OK);
    // Starts as false, so a load that never writes the flag counts as failed.
    VARIANT_BOOL ok = VARIANT_FALSE;
    document->loadXML(CComBSTR(xml), &ok);
    EXPECT_EQ(ok, VARIANT_TRUE) << std::string(xml.begin(), xml.end());
    return document;
  }

  static CComPtr<IXMLDOMNode> select(IXMLDOMNode* node, const wchar_t* path) {
    CComPtr<IXMLDOMNode> found;
    node->selectSingleNode(CComBSTR(path), &found);
    return found;
  }

  // The attribute of the first element the path selects; "(none)" when there is none.
  static std::wstring attribute(IXMLDOMNode* node, const wchar_t* path, const wchar_t* name) {
    CComPtr<IXMLDOMNode> element = select(node, path);
    CComPtr<IXMLDOMElement> asElement;
    if (!element ||
        FAILED(element->QueryInterface(IXMLDOMElement::iid, reinterpret_cast<void**>(&asElement)))) {
      return L"(none)";
    }
    CComVariant value;
    asElement->getAttribute(CComBSTR(name), &value);
    // An attribute that is present but empty gives the empty string, while a missing one gives
    // "(none)", so a test can tell the two apart.
    return value.vt == VT_BSTR ? std::wstring(value.bstrVal ? value.bstrVal : L"") : L"(none)";
  }

  // A tool: "Properties"/"ItemName" beside the tool data, which holds the material XML.
  static CComPtr<IXMLDOMDocument> toolDocument(const std::wstring& materialXml, const wchar_t* itemName) {
    std::wstring xml = L"<Tool>";
    if (itemName) xml += std::wstring(L"<Properties><ItemName>") + itemName + L"</ItemName></Properties>";
    std::wstring body = materialXml;
    // An XML declaration may stand only at the start of a document, so it is cut before nesting:
    // `<?xml version="1.0"?><Material/>` becomes `<Material/>`. The 2 skips the closing "?>".
    if (body.rfind(L"<?xml", 0) == 0) body = body.substr(body.find(L"?>") + 2);
    xml += L"<Data>" + body + L"</Data></Tool>";
    return parse(xml);
  }

  static CComPtr<IXMLDOMNode> toolData(IXMLDOMDocument* tool) { return select(tool, L"/Tool/Data"); }

  NyDbObjectId materialNamed(const wchar_t* name) {
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing()->materialDictionaryId(), NyDb::kForRead);
    NyDbObjectId id;
    dictionary->getAt(name, id);
    return id;
  }

  // Being in the base class, it outlives the members of a derived fixture.
  Korb::Testkit::HostSession session;
};
