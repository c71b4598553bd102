#pragma once
// Tool palettes of legacy material tools made from the legacy material set: each tool's data holds
// only its material's legacy XML, without library asset data, as palettes written before material
// libraries hold them. The migration's tests, its korb check and its benchmark start from these.
//
// A tool's data is its material's legacy XML, the root element <Material> (as a tool made from a
// material holds it), its material element named as the tool. Tool n (from 0) takes material n of
// the set, round again for n past the set's end with the names "NAME 2", "NAME 3", ...; the tools
// are dealt to the palettes in turn.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "exchange/material_tool_xml.h"
#include "exchange/tessara_setting.h"
#include "host/tools/legacy_material_set.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/tc/tool_catalog.h"

namespace Korb::Examples {

struct LegacyPaletteLayout {
  std::vector<std::wstring> paletteNames{L"Legacy Materials"};
  int toolCount = 0;  // 0: one tool a material of the set
};

// The legacy XML of one material, as a tool of it held it; the name is the tool's.
struct LegacyToolMaterial {
  std::wstring name;
  std::wstring xml;
};

namespace detail {

// The exchange writes legacy XML alone while DISABLETESSARA says so; the process's own setting comes
// back at the end of the scope.
class LegacyXmlOnly {
 public:
  LegacyXmlOnly() {
    if (const char* value = std::getenv("DISABLETESSARA")) before_ = value;
    setenv("DISABLETESSARA", "y", 1);
    resetTessaraEnabled();
  }
  ~LegacyXmlOnly() {
    if (before_) {
      setenv("DISABLETESSARA", before_->c_str(), 1);
    } else {
      unsetenv("DISABLETESSARA");
    }
    resetTessaraEnabled();
  }
  LegacyXmlOnly(const LegacyXmlOnly&) = delete;
  LegacyXmlOnly& operator=(const LegacyXmlOnly&) = delete;

 private:
  std::optional<std::string> before_;
};

inline bool addMaterial(NyDbDatabase& drawing, const LegacyMaterialRecipe& recipe, NyDbObjectId& id) {
  auto* material = new NyDbMaterial();
  material->setName(recipe.name);
  fillLegacyMaterial(*material, recipe);
  NyDbObjectPointer<NyDbDictionary> dictionary(drawing.materialDictionaryId(), NyDb::kForWrite);
  if (!dictionary || dictionary->setAt(recipe.name, material, id) != eOk) {
    delete material;
    return false;
  }
  material->close();
  return true;
}

// The tool's data document: the material's XML, its material element under the tool's name.
inline bool fillToolData(NyTcTool& tool, const LegacyToolMaterial& material) {
  CComPtr<IXMLDOMDocument> data;
  if (FAILED(tool.GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data))) || !data ||
      writeToolXml(data.get(), CComBSTR(material.xml.c_str()).Detach()) != 1)
    return false;
  CComPtr<IXMLDOMNode> named;
  if (data->selectSingleNode(CComBSTR(L"/Material//ArchitecturalMaterial"), &named) != S_OK &&
      data->selectSingleNode(CComBSTR(L"/Material//StandardMtl"), &named) != S_OK)
    return false;
  CComPtr<IXMLDOMElement> element;
  return SUCCEEDED(named->QueryInterface(IXMLDOMElement::iid, reinterpret_cast<void**>(&element))) &&
         SUCCEEDED(element->setAttribute(CComBSTR(L"name"), CComVariant(material.name.c_str())));
}

}  // namespace detail

// Adds each material of the set to the drawing and answers its legacy XML; empty with the material's
// name in `failed` when one does not export.
inline std::vector<LegacyToolMaterial> legacyToolMaterials(NyDbDatabase& drawing, std::wstring& failed) {
  const detail::LegacyXmlOnly legacyOnly;
  std::vector<LegacyToolMaterial> materials;
  for (const LegacyMaterialRecipe& recipe : legacyMaterialSet()) {
    NyDbObjectId id;
    CComBSTR text;
    if (!detail::addMaterial(drawing, recipe, id) || exportMaterialXmlById(id, &text) != 1) {
      failed = recipe.name;
      return {};
    }
    materials.push_back({recipe.name, text.str()});
  }
  return materials;
}

// The palettes of the layout, added to the host's catalog with their tools; empty when a tool's data
// cannot be made.
inline std::vector<NyTcPalette*> addLegacyPalettes(const LegacyPaletteLayout& layout,
                                                   const std::vector<LegacyToolMaterial>& materials) {
  std::vector<NyTcPalette*> palettes;
  for (const std::wstring& name : layout.paletteNames) palettes.push_back(NyTcGetManager()->AddPalette(name));
  const int count = layout.toolCount > 0 ? layout.toolCount : int(materials.size());
  for (int n = 0; n < count && !palettes.empty() && !materials.empty(); ++n) {
    LegacyToolMaterial material = materials[std::size_t(n) % materials.size()];
    const int round = n / int(materials.size());
    if (round > 0) material.name += L" " + std::to_wstring(round + 1);
    auto* tool = new NyTcTool;
    tool->SetName(material.name);
    tool->SetStockToolID(kNyTcMaterialStockToolId);
    palettes[std::size_t(n) % palettes.size()]->AddChild(tool);
    if (!detail::fillToolData(*tool, material)) return {};
  }
  return palettes;
}

}  // namespace Korb::Examples
