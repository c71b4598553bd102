#pragma once
// The export of one drawing material into the legacy material model: the root, the channel kind
// with its shaders and channel records, the luminance kind, and the channel maps both kinds share.
#include "exchange/material_xdata.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/legacymtl/legacy_material.h"

class NyDbMaterial;
class NyGiMaterialMap;
class NyGiMapper;
class NyGiVariant;

namespace Exchange {
struct ProceduralKind;
}

// How deep nested procedural definitions are exported; the import follows no deeper.
inline constexpr int kMaxExportNesting = 8;

class CMaterialXmlExporter {
 public:
  // The material stays the caller's (open for read or write).
  explicit CMaterialXmlExporter(const NyDbMaterial* material);
  virtual ~CMaterialXmlExporter() = default;
  CMaterialXmlExporter(const CMaterialXmlExporter&) = delete;
  CMaterialXmlExporter& operator=(const CMaterialXmlExporter&) = delete;

  // 1 when the root carries the material's identity, units, description, flags and asset data.
  int Init();
  HRESULT ExportStandardMaterial();
  HRESULT ExportArchitecturalMaterial();
  HRESULT ExportShaderWithSpecular();
  HRESULT ExportShaderWithoutSpecular();
  HRESULT ExportLegacyType(ILegacyUnits* units);
  HRESULT ExportAmbientColor(IAmbientChannel* channel);
  HRESULT ExportDiffuseColor(IDiffuseChannel* channel);
  HRESULT ExportSpecularColor(ISpecularChannel* channel);
  HRESULT ExportShininess(IShininessChannel* channel);
  HRESULT ExportOpacity(IOpacityChannel* channel);
  HRESULT ExportSelfIllumination(ISelfIlluminationChannel* channel);
  HRESULT ExportExtendedParameters(IExtendedParameters* parameters);
  HRESULT ExportChannelMaps();
  // One textured map (channel 1 diffuse, 2 opacity, 3 bump, 4 reflection) as a texture entry and
  // the channel map naming it: an image file as a bitmap, wood and marble as a wood/marble map, a
  // generic procedural texture by its definition.
  HRESULT ExportMap(const NyGiMaterialMap& map, int channel, const wchar_t* name, int channelFlags,
                    int units);
  HRESULT CreateObjectWithId(CComPtr<ITextureEntry>& entry, GUID& guid);
  // The map's wood or marble texture as a wood/marble map of the entry with its named properties.
  HRESULT ExportWoodMarbleTexture(const NyGiMaterialMap& map, ITextureEntry* entry);
  // A wood/marble map in the entry, with fixed XYZ coordinates (mapping kind 3, three axes of one
  // tile and a rotation).
  HRESULT CreateWoodMarbleMap(ITextureEntry* entry, CComPtr<IWoodMarbleMap>& map);
  // A generic texture's definition into the entry by its "Shader" (ignoring case), its sub-textures
  // first as entries of their own. A definition without a kind writes nothing.
  HRESULT ExportProceduralTexture(const NyGiVariant& definition, ITextureEntry* entry, int units);
  // The parameters of the named-property kinds; E_FAIL without a parameter list.
  HRESULT ExportCheckerTexture(const NyGiVariant& definition, ICheckerTexture* texture);
  HRESULT ExportTileTexture(const NyGiVariant& definition, ITileTexture* texture);
  HRESULT ExportSpeckleTexture(const NyGiVariant& definition, ISpeckleTexture* texture);
  HRESULT ExportNoiseTexture(const NyGiVariant& definition, INoiseTexture* texture);
  HRESULT ExportWaveTexture(const NyGiVariant& definition, IWaveTexture* texture);
  // The ramp's colour, type, interpolation, noise and nodes "Flag1", "Flag2", ... up to the first
  // number missing; E_FAIL when one of its parts is missing.
  HRESULT ExportGradientRampTexture(const NyGiVariant& definition, IGradientRampTexture* ramp, int units);
  // The file name as stored; nothing without "FileName".
  HRESULT ExportImageTexture(const NyGiVariant& definition, ILegacyBitmap* bitmap);
  // The mapper as UV coordinates in drawing units; the material's units are a unit code.
  HRESULT ExportUvCoordinates(CComPtr<IUvCoordinates>& coordinates, const NyGiMapper& mapper, int units);
  // The same in three dimensions; its scales are always in drawing units when the material has one.
  HRESULT ExportXyzCoordinates(CComPtr<IXyzCoordinates>& coordinates, const NyGiMapper& mapper, int units);

  const NyDbMaterial* material() const { return material_; }
  ILegacyMaterial* root() const { return root_; }
  IMapSet* mapSet() const { return mapSet_; }

 private:
  template <class Shader>
  HRESULT exportShader(bool withSpecular);
  HRESULT exportBitmap(ITextureEntry* entry, const NyGiMaterialMap& map, int units);
  template <class Kind>
  HRESULT exportParameters(const Exchange::ProceduralKind& kind, const NyGiVariant& definition,
                           Kind* texture);
  template <class Kind>
  HRESULT exportKind(const Exchange::ProceduralKind& kind, const NyGiVariant& definition,
                     ITextureEntry* entry, const GUID* slots[2], int units,
                     HRESULT (CMaterialXmlExporter::*exportValues)(const NyGiVariant&, Kind*));
  template <class Kind>
  HRESULT addSlot(Kind* texture, int index, const GUID& guid);
  template <class Kind>
  HRESULT attachCoordinates(Kind* texture, const NyGiMapper& mapper, int units);
  HRESULT exportGradientRamp(const NyGiVariant& definition, ITextureEntry* entry, const GUID* slot1,
                             int units);
  HRESULT exportGradientNode(const NyGiVariant& flag, int n, IGradientRampTexture* ramp,
                             IGradientNodeList* nodes, int units);
  HRESULT exportGenericWoodMarble(const NyGiVariant& definition, ITextureEntry* entry, bool wood, int units);
  int exportAssetData();
  void exportPhysicalProperties(IPhysicalProperties* physical);
  void exportTemplate(IMaterialTemplate* materialTemplate, IPhysicalProperties* physical);

  const NyDbMaterial* material_;
  // The material's extended data, read once for the whole export.
  const MaterialXdataItems xdata_;
  int exportDepth_ = 0;
  CComPtr<ILegacyMaterial> root_;
  // Released before the root.
  CComPtr<IMapSet> mapSet_;
};
