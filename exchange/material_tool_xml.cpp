/*
 * Carries materials between a drawing and legacy XML text in both directions. Export narrows a
 * name to an id and an id to an open material, then lets the exporter build a COM tree and
 * serializes its root. Import finds the tool's "Material" node, makes sure the drawing has a
 * material of that name, resets its channels and hands it to the importer. The COM work runs
 * inside `guarded`, so a COM error or a failed allocation there comes back as 0.
 */
#include "exchange/material_tool_xml.h"

#include <new>
#include <string>

#include "core/doc_lock.h"
#include "core/palette_xml.h"
#include "exchange/legacy_com.h"
#include "exchange/material_xml_exporter.h"
#include "exchange/material_xml_importer.h"
#include "exchange/xml_dom_utilities.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "materials/material_utilities.h"

using namespace Exchange;

namespace {

// Runs one step of the exchange: a COM error or exhausted memory below it answers `failure`.
template <class Body>
int guarded(int failure, Body&& body) noexcept {
  // Because of noexcept, an exception of a type not caught here ends the program instead of
  // reaching the caller.
  try {
    return body();
  } catch (const _com_error&) {
    return failure;
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

int exportRoot(const NyDbMaterial* material, BSTR* text) {
  CMaterialXmlExporter exporter(material);
  if (exporter.Init() != 1 || !exporter.material() || !exporter.root()) return 0;
  // Starting from E_FAIL makes a mode other than 0 or 1 end with 0, since neither export below
  // then runs.
  HRESULT kind = E_FAIL;
  if (material->mode() == 0) kind = exporter.ExportArchitecturalMaterial();
  if (material->mode() == 1) kind = exporter.ExportStandardMaterial();
  if (FAILED(kind)) return 0;
  CComPtr<ILegacyMaterialSerializer> serializer;
  if (FAILED(create(serializer))) return 0;
  const CComPtr<ILegacyMaterial> root(exporter.root());
  // Holds the text until Detach, so an error raised while saving still frees it; after Detach the
  // caller has to free it.
  CComBSTR written;
  check(serializer.get(), serializer->SaveXml(dispatchOf(root), &written));
  *text = written.Detach();
  return 1;
}

}  // namespace

int exportMaterialXml(const NyDbMaterial* material, BSTR* text) {
  // Cleared before the arguments are tested, so a caller that ignores the 0 finds null and not a
  // stale pointer.
  if (text) *text = nullptr;
  if (!material || !text) return 0;
  return guarded(0, [&] { return exportRoot(material, text); });
}

int exportMaterialXmlById(const NyDbObjectId& materialId, BSTR* text) {
  if (text) *text = nullptr;
  if (materialId.isNull() || !text) return 0;
  NyDbObjectPointer<NyDbMaterial> material(materialId, NyDb::kForRead);
  if (material.openStatus() != Korb::eOk) return 0;
  return exportMaterialXml(material.object(), text);
}

int exportMaterialXmlByName(const wchar_t* name, BSTR* text) {
  if (text) *text = nullptr;
  NyDbObjectId id;
  if (!name || !text || !getWorkingMaterialIdByName(id, name)) return 0;
  return exportMaterialXmlById(id, text);
}

int writeToolXml(IXMLDOMNode* toolData, BSTR text) {
  CComBSTR owned;
  // Attach takes the text over without copying it, and does so before the null test, so that early
  // return frees it too.
  owned.Attach(text);
  if (!toolData) return 0;
  return guarded(0, [&] {
    CComPtr<IXMLDOMDocument> document;
    if (FAILED(document.CoCreateInstance(CLSID_DOMDocument60))) return 0;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // loadXML answers malformed text with S_FALSE, which FAILED lets through, so the flag has to
    // be tested as well.
    if (FAILED(document->loadXML(owned, &loaded)) || loaded != VARIANT_TRUE) return 0;
    CComPtr<IXMLDOMElement> element;
    if (FAILED(document->get_documentElement(&element)) || !element) return 0;
    // The removal waits until the new document element is in hand; from here on the old children
    // are gone.
    if (!RemoveXmlChildren(toolData)) return 0;
    return copyXmlNode(element, toolData);
  });
}

int writeToolXml(IXMLDOMDocument* toolData, BSTR text) {
  // The cast selects the node overload; without it this function would call itself without end.
  return writeToolXml(static_cast<IXMLDOMNode*>(toolData), text);
}

int resetLegacyChannels(NyDbMaterial* material) {
  if (!material) return 1;
  const NyGiMaterialColor grey(NyCmEntityColor(128, 128, 128), NyGiMaterialColor::kOverride, 1.0);
  const NyGiMaterialColor white(NyCmEntityColor(255, 255, 255), NyGiMaterialColor::kOverride, 1.0);
  const NyGiMaterialMap none;
  material->setDiffuse(grey, none);
  material->setAmbient(grey);
  material->setSpecular(white, none, 0.5);
  material->setChannelFlags(NyDbMaterial::kUseAll);
  material->setOpacity(1.0, none);
  material->setReflection(none);
  material->setReflectivity(1.0);
  material->setBump(none);
  material->setRefraction(1.0, none);
  material->setTranslucence(0.0);
  material->setSelfIllumination(0.0);
  // Mode 0 is the one `exportRoot` writes as an architectural material.
  material->setMode(0);
  material->setIlluminationModel(0);
  return 1;
}

int newDrawingMaterialNoDescription(NyDbDatabase* database, const std::wstring& name) {
  if (!database || name.empty()) return 0;
  return newDrawingMaterial(database, name, L"", nullptr) == 1 ? 1 : 0;
}

int importMaterialXml(IXMLDOMNode* materialNode, const NyDbObjectId& materialId) {
  if (!materialNode || materialId.isNull()) return 0;
  // Declared before the material pointer and so destroyed after it: the material is let go while
  // the document is still locked.
  DocLock lock;
  if (lockObjectDocument(lock, materialId) != Korb::eOk) return 0;
  // A material that is gone or cannot be opened is a failure like any other: nothing is imported.
  NyDbObjectPointer<NyDbMaterial> material(materialId, NyDb::kForWrite);
  if (material.openStatus() != Korb::eOk) return 0;
  return guarded(0, [&] {
    // The reset comes first, so a channel the importer leaves untouched shows the default and not
    // its earlier value.
    resetLegacyChannels(material.object());
    CMaterialXmlImporter importer(material.object());
    return importer.Import(materialNode);
  });
}

int importToolMaterial(NyDbDatabase* database, IXMLDOMNode* toolDataNode, NyDbObjectId& materialId) {
  if (!database || !toolDataNode) return 0;
  return guarded(0, [&] {
    CComPtr<IXMLDOMNode> materialNode;
    if (!findXmlChild(toolDataNode, L"Material", &materialNode)) return 0;
    std::wstring name;
    if (!getToolItemName(materialNode, name) && !getMaterialXmlName(materialNode, name)) return 0;
    materialId = NyDbObjectId();
    if (!newDrawingMaterialNoDescription(database, name)) return 0;
    // The id is handed out before the import starts, so the caller knows the material even when
    // the import then answers 0.
    NyDbObjectId id;
    if (!getMaterialIdByName(database, id, name)) return 0;
    materialId = id;
    return importMaterialXml(materialNode, id);
  });
}
