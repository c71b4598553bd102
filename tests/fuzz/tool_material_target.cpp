// A tool's XML with its legacy material: the bytes through the DOM, the legacy serializer (the material
// node read where it stands and as its text, which must agree) and the import into a material of a
// side database. What was imported must export again into text the serializer reads back.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "exchange/material_tool_xml.h"
#include "fuzz_targets.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/legacymtl/legacy_material.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/win/text.h"

namespace Korb::Fuzz {
namespace {

CComPtr<ILegacyObject> objectOf(HRESULT read, const CComVariant& root) {
  CComPtr<ILegacyObject> object;
  if (SUCCEEDED(read) && root.vt == VT_DISPATCH)
    root.pdispVal->QueryInterface(ILegacyObject::iid, reinterpret_cast<void**>(&object));
  return object;
}

CComPtr<ILegacyObject> readLegacy(BSTR text) {
  CComPtr<ILegacyMaterialSerializer> serializer;
  if (FAILED(serializer.CoCreateInstance(ILegacyMaterialSerializer::clsid))) return nullptr;
  CComVariant root;
  return objectOf(serializer->ReadXml(text, &root), root);
}

CComPtr<ILegacyObject> readLegacyNode(IXMLDOMNode* node) {
  CComPtr<ILegacyMaterialSerializer> serializer;
  if (FAILED(serializer.CoCreateInstance(ILegacyMaterialSerializer::clsid))) return nullptr;
  CComVariant root;
  return objectOf(serializer->ReadXmlNode(node, &root), root);
}

// The tree's text, or none for no tree.
std::wstring savedText(ILegacyObject* object) {
  CComPtr<ILegacyMaterialSerializer> serializer;
  CComBSTR text;
  if (!object || FAILED(serializer.CoCreateInstance(ILegacyMaterialSerializer::clsid)) ||
      FAILED(serializer->SaveXml(CComVariant(static_cast<IDispatch*>(object)), &text)))
    return L"(none)";
  return text.str();
}

NyDbObjectId addMaterial(NyDbDatabase& database) {
  auto* material = new NyDbMaterial();
  material->setName(L"Fuzzed");
  NyDbObjectPointer<NyDbDictionary> dictionary(database.materialDictionaryId(), NyDb::kForWrite);
  NyDbObjectId id;
  if (dictionary->setAt(L"Fuzzed", material, id) != Korb::eOk) {
    delete material;
    return {};
  }
  material->close();
  return id;
}

}  // namespace

void fuzzToolMaterial(const std::uint8_t* data, std::size_t size) {
  startFuzzHost();
  const CComBSTR text(fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
  readLegacy(text);  // the whole text as a legacy material, whatever it holds
  CComPtr<IXMLDOMDocument> document;
  if (FAILED(document.CoCreateInstance(CLSID_DOMDocument60))) std::abort();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (FAILED(document->loadXML(text, &loaded)) || loaded != VARIANT_TRUE) return;
  CComPtr<IXMLDOMNode> materialNode;
  document->selectSingleNode(CComBSTR(L"//Material"), &materialNode);
  if (!materialNode) return;
  // The node read where it stands builds what its text builds.
  CComBSTR nodeText;
  materialNode->get_xml(&nodeText);
  if (savedText(readLegacyNode(materialNode)) != savedText(readLegacy(nodeText))) {
    std::fprintf(stderr, "a material node reads otherwise than its text:\n%s\n",
                 toUtf8(nodeText.str()).c_str());
    std::abort();
  }
  NyDbDatabase side;
  const NyDbObjectId id = addMaterial(side);
  if (id.isNull() || importMaterialXml(materialNode, id) != 1) return;
  CComBSTR exported;
  if (exportMaterialXmlById(id, &exported) != 1) return;
  if (!readLegacy(exported)) {
    std::fprintf(stderr, "an imported material exports text that does not read back:\n%s\n",
                 toUtf8(exported.str()).c_str());
    std::abort();
  }
}

}  // namespace Korb::Fuzz
