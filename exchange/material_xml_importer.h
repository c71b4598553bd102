#pragma once
// The import of one "Material" node of a tool's XML into a drawing material open for write: the
// root through the legacy serializer, the luminance kind, the library asset data and the extended
// data, the channel kind's shaders with their channel records, and the channel maps with their
// bitmaps.
#include <string>
#include <vector>

#include "hostapi/com/com_ptr.h"
#include "hostapi/legacymtl/legacy_material.h"
#include "hostapi/msxml/msxml6.h"

class NyDbMaterial;
class NyGiMaterialMap;
class NyGiMapper;
class NyGiVariant;

namespace Exchange {
struct ProceduralKind;
}

// How deep procedural textures nest through their sub-textures; deeper slots are not followed.
inline constexpr std::size_t kMaxTextureNesting = 8;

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
  // A wood (class id 532) or marble (528) map with its switch off becomes the host's own texture;
  // the map's mapper stays.
  HRESULT ImportWoodMarbleTexture(IWoodMarbleMap* woodMarble, NyGiMaterialMap& map);
  // realWorld turns false when the bitmap's scales are not in the material's units; units is the
  // material's unit code.
  HRESULT ImportBitmapMap(ILegacyBitmap* bitmap, NyGiMaterialMap& map, bool& realWorld, int units);
  HRESULT ImportBitmapMapper(ILegacyBitmap* bitmap, NyGiMapper& mapper, bool& realWorld, int units);
  HRESULT ImportUvTransform(IUvCoordinates* coordinates, NyGiMapper& mapper, bool& realWorld, int units);
  // Scales given in drawing units (a real-world part of 1) come back into the material's units, as
  // the export wrote them.
  HRESULT ImportXyzTransform(IXyzCoordinates* coordinates, NyGiMapper& mapper, int units);

  // A procedural texture of the legacy model as a generic texture's definition; realWorld is handed
  // on to nested imports only. E_FAIL (with a message for a kind it does not know) when nothing fits.
  HRESULT ImportProceduralTexture(IDispatch* texture, NyGiVariant* definition, bool& realWorld, int units);
  // The "SubTexture" of the slot's table from the slots of kind 1 naming an entry of the map set.
  HRESULT ImportSubTexture(ISubTextureList* slots, NyGiVariant& table, int slot, bool& realWorld, int units);
  // S_OK when the path, or the path found in the drawing's folder (VDRPREFIX), the material
  // library's texture folder or a folder of QELMAPS, exists; the path then names it.
  HRESULT ResolveTextureFilePath(std::wstring& path);

  ILegacyMaterial* root() const { return root_; }
  IMapSet* mapSet() const { return mapSet_; }

 private:
  template <class Shader>
  HRESULT importShader(Shader* shader);
  // The records of the shader's channel collection; for the kind with a translucent colour, the
  // translucence they give.
  template <class Shader>
  HRESULT importRecords(Shader* shader, bool withTranslucence, bool& ran);

  template <class Kind>
  HRESULT importParameterKind(const Exchange::ProceduralKind& kind, Kind* texture, NyGiVariant& definition,
                              bool& realWorld, int units);
  HRESULT importGradientRamp(IGradientRampTexture* ramp, NyGiVariant& definition, bool& realWorld, int units);
  HRESULT importGenericWoodMarble(IWoodMarbleMap* map, bool wood, NyGiVariant& definition, int units);
  HRESULT importGenericTexture(IDispatch* texture, NyGiMaterialMap& map, bool& realWorld, int units);
  HRESULT importImage(ILegacyBitmap* bitmap, IBitmapParameters* parameters, NyGiVariant& definition,
                      int units);

  NyDbMaterial* material_;
  IXMLDOMNode* node_ = nullptr;
  // The procedural textures being imported, outermost first.
  std::vector<IDispatch*> importing_;
  CComPtr<ILegacyMaterial> root_;
  // Released before the root.
  CComPtr<IMapSet> mapSet_;
};

// The bytes of a one-dimensional byte array; false when the array is missing, empty or an element
// cannot be read.
bool copySafeArrayBytes(SAFEARRAY* array, std::vector<unsigned char>& buffer);
