#pragma once
// The import of one "Material" node of a tool's XML into a drawing material open for write: the
// root through the legacy serializer, the luminance kind, the library asset data and the extended
// data, the channel kind's shaders with their channel records, and the channel maps with their
// bitmaps.
#include <vector>

#include "hostapi/com/com_ptr.h"
#include "hostapi/legacymtl/legacy_material.h"
#include "hostapi/msxml/msxml6.h"

class NyDbMaterial;
class NyGiMaterialMap;
class NyGiMapper;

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
  // The records, the second part and the map set of each shader kind imported.
  HRESULT ImportShaderChannels(IShaderWithoutSpecular* shader);
  HRESULT ImportShaderChannels(IShaderWithSpecular* shader);
  HRESULT ImportShaderChannels(IShaderKind3* shader);
  HRESULT ImportShaderChannels(IShaderKind5* shader);
  HRESULT ImportShaderChannels(IShaderKind6* shader);
  HRESULT ImportShaderChannels(IShaderKind7* shader);
  HRESULT ImportChannelColorAndMap(const VARIANT& record);
  HRESULT ImportExtendedParameters(IExtendedParameters* parameters);
  HRESULT ImportRefractionList(IRefractionList* list);
  HRESULT ImportMap(ITextureEntry* texture, IChannelMap* map);
  // realWorld turns false when the bitmap's scales are not in the material's units; units is the
  // material's unit code.
  HRESULT ImportBitmapMap(ILegacyBitmap* bitmap, NyGiMaterialMap& map, bool& realWorld, int units);
  HRESULT ImportBitmapMapper(ILegacyBitmap* bitmap, NyGiMapper& mapper, bool& realWorld, int units);
  HRESULT ImportUvTransform(IUvCoordinates* coordinates, NyGiMapper& mapper, bool& realWorld, int units);
  // Scales given in drawing units (a real-world part of 1) come back into the material's units, as
  // the export wrote them.
  HRESULT ImportXyzTransform(IXyzCoordinates* coordinates, NyGiMapper& mapper, int units);

  ILegacyMaterial* root() const { return root_; }
  IMapSet* mapSet() const { return mapSet_; }

 private:
  template <class Shader>
  HRESULT importShader(Shader* shader);
  // The records of the shader's channel collection; for the kind with a translucent colour, the
  // translucence they give.
  template <class Shader>
  HRESULT importRecords(Shader* shader, bool withTranslucence, bool& ran);

  NyDbMaterial* material_;
  IXMLDOMNode* node_ = nullptr;
  CComPtr<ILegacyMaterial> root_;
  // Released before the root.
  CComPtr<IMapSet> mapSet_;
};

// The bytes of a one-dimensional byte array; false when the array is missing, empty or an element
// cannot be read.
bool copySafeArrayBytes(SAFEARRAY* array, std::vector<unsigned char>& buffer);
