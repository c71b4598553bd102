#pragma once
// The export of one drawing material into the legacy material model: the root, the channel kind
// with its shaders and channel records, the luminance kind, and the channel maps both kinds share.
#include "hostapi/com/com_ptr.h"
#include "hostapi/legacymtl/legacy_material.h"

class NyDbMaterial;
class NyGiMaterialMap;
class NyGiMapper;

class CMaterialXmlExporter {
 public:
  // The material stays the caller's (open for read or write).
  explicit CMaterialXmlExporter(const NyDbMaterial* material) : material_(material) {}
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
  // the channel map naming it. A procedural texture is not written yet: E_NOTIMPL, so that its
  // material fails to export rather than lose the map.
  HRESULT ExportMap(const NyGiMaterialMap& map, int channel, const wchar_t* name, int channelFlags,
                    int units);
  HRESULT CreateObjectWithId(CComPtr<ITextureEntry>& entry, GUID& guid);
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
  int exportAssetData();
  void exportPhysicalProperties(IPhysicalProperties* physical);
  void exportTemplate(IMaterialTemplate* materialTemplate, IPhysicalProperties* physical);

  const NyDbMaterial* material_;
  CComPtr<ILegacyMaterial> root_;
  // Released before the root.
  CComPtr<IMapSet> mapSet_;
};
