// The exporter's channel maps: texture entries with their bitmaps and the UV coordinates of their
// mappers.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "exchange/legacy_com.h"
#include "exchange/material_xml_exporter.h"
#include "exchange/texture_units.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/material.h"

using namespace Exchange;

namespace {

struct ChannelNaming {
  LONG channel;
  const wchar_t* label;
  const wchar_t* suffix;
  int flag;
};

// By the exporter's channel number 1 to 4.
constexpr ChannelNaming kChannels[] = {
    {1, L"Diffuse Color", L"", NyDbMaterial::kUseDiffuse},
    {6, L"Opacity", L".Opacity", NyDbMaterial::kUseOpacity},
    {8, L"Bump", L".Bump", NyDbMaterial::kUseBump},
    {9, L"Reflection", L".Reflect", NyDbMaterial::kUseReflection},
};

// The bump channel's strength runs from -1000 to 1000 around a blend of one half.
LONG amountOf(int channel, double blendFactor) {
  if (channel == 3) return static_cast<LONG>((blendFactor - 0.5) * 2000);
  return static_cast<LONG>(blendFactor * 100);
}

template <class Part, class Value, class Declaring>
void putPartValue(Part* part, HRESULT (Declaring::*getter)(Value**), auto value) {
  const CComPtr<Value> held = required(part, getter);
  check(held.get(), held->put_Value(value));
}

// The legacy tiling mode of a host tiling, or -1 when it has none.
LONG tilingModeOf(NyGiMapper::Tiling tiling) {
  switch (tiling) {
    case NyGiMapper::kTile:
      return 1;
    case NyGiMapper::kCrop:
      return 2;
    case NyGiMapper::kMirror:
      return 0;
    default:
      return -1;
  }
}

template <class Axis>
void putTilingMode(Axis* axis, NyGiMapper::Tiling tiling) {
  if (const LONG mode = tilingModeOf(tiling); mode >= 0) putPartValue(axis, &Axis::get_TilingMode, mode);
}

// A row's length read as the texture's scale; a row of zero length leaves its offset at 0.
float offsetOf(double translation, float length) {
  return length == 0.0f ? 0.0f : static_cast<float>(translation) / length;
}

// The rotation about W in [0, 2 pi): the angle of the first row, whose length is `d` (1 for none).
float angleOf(double m00, double m01, double length, double ratio) {
  const double d = length == 0.0 ? 1.0 : length;
  const double c = std::clamp(m00 * ratio / d, -1.0, 1.0);
  float theta = static_cast<float>(std::acos(c));
  if (m01 > 0) theta = static_cast<float>(2 * std::numbers::pi - theta);
  return theta;
}

}  // namespace

HRESULT CMaterialXmlExporter::ExportMap(const NyGiMaterialMap& map, int channel, const wchar_t* name,
                                        int channelFlags, int units) {
  if (!mapSet_) return E_INVALIDARG;
  if (channel < 1 || channel > 4) return E_INVALIDARG;
  if (map.source() == NyGiMaterialMap::kScene) return S_OK;
  if (map.source() == NyGiMaterialMap::kFile && map.sourceFileName().empty()) return S_OK;
  // The host's maps carry no procedural texture that the legacy form could take yet.
  if (map.source() == NyGiMaterialMap::kProcedural) return E_NOTIMPL;
  CComPtr<ITextureEntry> entry;
  GUID guid;
  if (const HRESULT hr = CreateObjectWithId(entry, guid); FAILED(hr)) return hr;
  CComPtr<IChannelMap> channelMap;
  if (const HRESULT hr = create(channelMap); FAILED(hr)) return hr;
  check(channelMap.get(), channelMap->Initialize());
  const CComPtr<IMapList> maps = required(mapSet_.get(), &IMapSet::get_Maps);
  check(maps.get(), maps->Add(dispatchOf(channelMap)));
  wchar_t guidText[kGuidTextCapacity];
  StringFromGUID2(guid, guidText, kGuidTextCapacity);
  check(channelMap.get(), channelMap->put_TextureId(CComBSTR(guidText)));
  const ChannelNaming& naming = kChannels[channel - 1];
  check(channelMap.get(), channelMap->put_Channel(naming.channel));
  check(channelMap.get(), channelMap->put_Label(CComBSTR(naming.label)));
  check(entry.get(), entry->put_Name(CComBSTR(std::wstring(name ? name : L"") + naming.suffix)));
  check(channelMap.get(), channelMap->put_Amount(static_cast<SHORT>(amountOf(channel, map.blendFactor()))));
  check(channelMap.get(), channelMap->put_Enabled((channelFlags & naming.flag) ? 1 : 0));
  return exportBitmap(entry, map, units);
}

HRESULT CMaterialXmlExporter::exportBitmap(ITextureEntry* entry, const NyGiMaterialMap& map, int units) {
  if (!entry || !map.hasImageFile()) return E_INVALIDARG;
  CComPtr<ILegacyBitmap> bitmap;
  if (const HRESULT hr = create(bitmap); FAILED(hr)) return hr;
  if (const HRESULT hr = bitmap->Initialize(); FAILED(hr)) return hr;
  check(entry, entry->put_Texture(dispatchOf(bitmap)));
  const CComPtr<IBitmapParameters> parameters = required(bitmap.get(), &ILegacyBitmap::get_BitmapParameters);
  const CComPtr<IBitmapFile> file = required(parameters.get(), &IBitmapParameters::get_File);
  check(file.get(), file->put_FileName(CComBSTR(map.sourceFileName())));
  const NyGiMapper mapper = map.mapper();
  CComPtr<IUvCoordinates> coordinates;
  ExportUvCoordinates(coordinates, mapper, units);
  const CComPtr<ICoordinatesHolder> holder = required(bitmap.get(), &ILegacyBitmap::get_CoordinatesHolder);
  check(holder.get(), holder->put_Coordinates(dispatchOf(coordinates)));
  check(parameters.get(), parameters->put_AutoTransform(VARIANT_FALSE));
  if (mapper.autoTransform() == NyGiMapper::kObject)
    check(parameters.get(), parameters->put_AutoTransform(VARIANT_TRUE));
  const CComPtr<IBitmapTiling> tiling = required(parameters.get(), &IBitmapParameters::get_Tiling);
  check(tiling.get(), tiling->put_Tile(0));
  if (mapper.uTiling() == NyGiMapper::kCrop && mapper.vTiling() == NyGiMapper::kCrop)
    check(tiling.get(), tiling->put_Tile(1));
  return S_OK;
}

HRESULT CMaterialXmlExporter::CreateObjectWithId(CComPtr<ITextureEntry>& entry, GUID& guid) {
  if (!mapSet_) return E_FAIL;
  if (const HRESULT hr = create(entry); FAILED(hr)) return hr;
  check(entry.get(), entry->Initialize());
  const CComPtr<ITextureTable> table = required(mapSet_.get(), &IMapSet::get_Textures);
  const CComPtr<ITextureList> textures = required(table.get(), &ITextureTable::get_Items);
  check(textures.get(), textures->Add(dispatchOf(entry)));
  if (const HRESULT hr = CoCreateGuid(&guid); FAILED(hr)) return hr;
  wchar_t guidText[kGuidTextCapacity];
  if (StringFromGUID2(guid, guidText, kGuidTextCapacity) == 0) return E_FAIL;
  check(entry.get(), entry->put_Id(CComBSTR(guidText)));
  return S_OK;
}

HRESULT CMaterialXmlExporter::ExportUvCoordinates(CComPtr<IUvCoordinates>& coordinates,
                                                  const NyGiMapper& mapper, int units) {
  if (const HRESULT hr = create(coordinates); FAILED(hr)) return hr;
  check(coordinates.get(), coordinates->Initialize());
  CComPtr<ICoordinateParts> parts;
  if (const HRESULT hr = create(parts); FAILED(hr)) return hr;
  check(parts.get(), parts->Initialize());
  check(parts.get(), parts->put_MappingKind(0));
  check(coordinates.get(), coordinates->put_Parts(dispatchOf(parts)));
  CComPtr<IAxisPartU> u;
  CComPtr<IAxisPartV> v;
  CComPtr<IAxisPartW> w;
  CComPtr<IRotationPart> rotation;
  CComPtr<IRealWorldScalePart> realWorld;
  for (const HRESULT hr : {create(u), create(v), create(w), create(rotation), create(realWorld)}) {
    if (FAILED(hr)) return hr;
  }
  check(u.get(), u->Initialize());
  check(v.get(), v->Initialize());
  check(w.get(), w->Initialize());
  check(rotation.get(), rotation->Initialize());
  check(realWorld.get(), realWorld->Initialize());
  const CComPtr<ILegacyObjectList> items = required(parts.get(), &ICoordinateParts::get_Items);
  for (IDispatch* part :
       {static_cast<IDispatch*>(u.get()), static_cast<IDispatch*>(v.get()), static_cast<IDispatch*>(w.get()),
        static_cast<IDispatch*>(rotation.get()), static_cast<IDispatch*>(realWorld.get())}) {
    check(items.get(), items->Add(dispatchOf(part)));
  }
  const NyGeMatrix3d m = mapper.transform();
  const NyGeVector3d t = m.translationPart();
  float su = static_cast<float>(std::hypot(m(0, 0), m(0, 1)));
  float sv = static_cast<float>(std::hypot(m(1, 0), m(1, 1)));
  putPartValue(u.get(), &IAxisPartU::get_Offset, offsetOf(t.x, su));
  putPartValue(v.get(), &IAxisPartV::get_Offset, offsetOf(t.y, sv));
  putPartValue(w.get(), &IAxisPartW::get_Offset, 0.0f);
  const double ratio = unitsRatioToDrawing(units);
  const bool inDrawingUnits = units != 0 && mapper.autoTransform() != NyGiMapper::kObject;
  check(realWorld.get(), realWorld->put_Value(inDrawingUnits ? 1 : 0));
  if (inDrawingUnits) {
    su *= static_cast<float>(ratio);
    sv *= static_cast<float>(ratio);
  }
  putPartValue(u.get(), &IAxisPartU::get_Scale, su);
  putPartValue(v.get(), &IAxisPartV::get_Scale, sv);
  putPartValue(w.get(), &IAxisPartW::get_Scale, 1.0f);
  LONG switchValue = 0;
  check(realWorld.get(), realWorld->get_Value(&switchValue));
  // The ratio scales m00 and the length it is divided by alike.
  const double angleRatio = switchValue == 1 ? static_cast<float>(ratio) : 1.0;
  putPartValue(rotation.get(), &IRotationPart::get_AngleU, 0.0f);
  putPartValue(rotation.get(), &IRotationPart::get_AngleV, 0.0f);
  putPartValue(rotation.get(), &IRotationPart::get_Angle, angleOf(m(0, 0), m(0, 1), su, angleRatio));
  putTilingMode(u.get(), mapper.uTiling());
  putTilingMode(v.get(), mapper.vTiling());
  return S_OK;
}
