#pragma once
// The import of one "Material" node of a tool's XML into a drawing material open for write: the
// root through the legacy serializer, the luminance kind, the library asset data and the extended
// data. The channel kind's shaders and the maps are not read yet (E_NOTIMPL).
#include <vector>

#include "hostapi/com/com_ptr.h"
#include "hostapi/legacymtl/legacy_material.h"
#include "hostapi/msxml/msxml6.h"

class NyDbMaterial;

// The longest part of library asset data that an import takes.
inline constexpr long kMaxAssetDataBytes = 8L << 20;

class CMaterialXmlImporter {
 public:
  explicit CMaterialXmlImporter(NyDbMaterial* material) : material_(material) {}
  virtual ~CMaterialXmlImporter() = default;
  CMaterialXmlImporter(const CMaterialXmlImporter&) = delete;
  CMaterialXmlImporter& operator=(const CMaterialXmlImporter&) = delete;

  // 1 when the content's kind was imported and the common part written, else 0.
  int Import(IXMLDOMNode* materialNode);
  int LoadXml();
  int ImportTessaraBlob();
  HRESULT ImportStandardMaterial(IStandardMtl* content);
  HRESULT ImportArchitecturalMaterial(IArchitecturalMaterial* content);
  HRESULT ImportMaterialProperties(IPhysicalProperties* properties);
  HRESULT ImportMapList(IMapSet* mapSet);
  // Not read yet: E_NOTIMPL.
  HRESULT ImportShaderChannels(ILegacyShader* shader);
  HRESULT ImportMap(ITextureEntry* texture, IChannelMap* map);

  ILegacyMaterial* root() const { return root_; }
  IMapSet* mapSet() const { return mapSet_; }

 private:
  NyDbMaterial* material_;
  IXMLDOMNode* node_ = nullptr;
  CComPtr<ILegacyMaterial> root_;
  // Released before the root.
  CComPtr<IMapSet> mapSet_;
};

// The bytes of a one-dimensional byte array; false when the array is missing, empty or an element
// cannot be read.
bool copySafeArrayBytes(SAFEARRAY* array, std::vector<unsigned char>& buffer);
