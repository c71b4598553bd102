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

// Ties a channel to its legacy number, its label, the suffix for the texture entry's name and the
// host's flag bit. The importer's readChannel knows the same legacy numbers, so the two must
// change together.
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
  // A blend of 0.5 gives 0, 0.75 gives 500 and 1 gives 1000. The importer's blendFactorOf undoes
  // it: 500 / 2000 + 0.5 is 0.75 again.
  if (channel == 3) return static_cast<LONG>((blendFactor - 0.5) * 2000);
  // The cast drops the fraction, so 0.255 gives 25.
  return static_cast<LONG>(blendFactor * 100);
}

// A part keeps each number in a value object of its own, so the object is fetched first and then
// written to. Declaring is separate from Part because a getter inherited from a base interface has
// that base in its pointer type.
template <class Part, class Value, class Declaring>
void putPartValue(Part* part, HRESULT (Declaring::*getter)(Value**), auto value) {
  const CComPtr<Value> held = required(part, getter);
  check(held.get(), held->put_Value(value));
}

// The legacy tiling mode of a host tiling, or -1 when it has none.
LONG tilingModeOf(NyGiMapper::Tiling tiling) {
  // The inverse of the importer's applyTilingMode; the numbers in both must agree.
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
  // Without a legacy mode nothing is written, and the part keeps the mode it has after Initialize.
  if (const LONG mode = tilingModeOf(tiling); mode >= 0) putPartValue(axis, &Axis::get_TilingMode, mode);
}

// A row's length read as the texture's scale; a row of zero length leaves its offset at 0.
float offsetOf(double translation, float length) {
  // The importer multiplies the offset by the scale when it builds the matrix, so the division
  // recovers it: offset 0.25 at scale 2 is stored as 0.5, and 0.5 / 2 is 0.25. The test for zero
  // avoids a division by zero.
  return length == 0.0f ? 0.0f : static_cast<float>(translation) / length;
}

// The rotation about W in [0, 2 pi): the angle of the first row, whose length is `d` (1 for none).
float angleOf(double m00, double m01, double length, double ratio) {
  const double d = length == 0.0 ? 1.0 : length;
  // For a scaled rotation the first row is (s cos, -s sin), so dividing by its length leaves the
  // cosine. Rounding can push that just past 1, where acos would give NaN; the clamp prevents it.
  const double c = std::clamp(m00 * ratio / d, -1.0, 1.0);
  float theta = static_cast<float>(std::acos(c));
  // acos covers 0 to pi alone. A positive m01 means a negative sine, so the angle lies in the
  // other half: m00 = 0 and m01 = 1 give pi / 2 from acos and 3 pi / 2 here.
  if (m01 > 0) theta = static_cast<float>(2 * std::numbers::pi - theta);
  return theta;
}

}  // namespace

HRESULT CMaterialXmlExporter::ExportMap(const NyGiMaterialMap& map, int channel, const wchar_t* name,
                                        int channelFlags, int units) {
  if (!mapSet_) return E_INVALIDARG;
  if (channel < 1 || channel > 4) return E_INVALIDARG;
  // Nothing to export counts as success. These tests must stay ahead of CreateObjectWithId, which
  // adds an entry to the map set and would leave an empty one behind for a skipped map.
  if (!map.texture() || map.source() == NyGiMaterialMap::kScene) return S_OK;
  if (map.source() == NyGiMaterialMap::kFile && !map.hasImageFile()) return S_OK;
  CComPtr<ITextureEntry> entry;
  GUID guid;
  if (const HRESULT hr = CreateObjectWithId(entry, guid); FAILED(hr)) return hr;
  CComPtr<IChannelMap> channelMap;
  if (const HRESULT hr = create(channelMap); FAILED(hr)) return hr;
  check(channelMap.get(), channelMap->Initialize());
  const CComPtr<IMapList> maps = required(mapSet_.get(), &IMapSet::get_Maps);
  check(maps.get(), maps->Add(dispatchOf(channelMap)));
  // The channel map refers to its texture by this text. CreateObjectWithId wrote the same GUID in
  // the same form as the entry's id, and the two must match for the link to hold.
  wchar_t guidText[kGuidTextCapacity];
  StringFromGUID2(guid, guidText, kGuidTextCapacity);
  check(channelMap.get(), channelMap->put_TextureId(CComBSTR(guidText)));
  // The range check at the top keeps this index within the table: channel 1 is element 0, channel
  // 4 element 3.
  const ChannelNaming& naming = kChannels[channel - 1];
  check(channelMap.get(), channelMap->put_Channel(naming.channel));
  check(channelMap.get(), channelMap->put_Label(CComBSTR(naming.label)));
  // The suffix tells apart the entries of one material: "Oak" becomes "Oak.Opacity" for channel 2
  // and stays "Oak" for the diffuse channel. A null name counts as empty.
  check(entry.get(), entry->put_Name(CComBSTR(std::wstring(name ? name : L"") + naming.suffix)));
  check(channelMap.get(), channelMap->put_Amount(static_cast<SHORT>(amountOf(channel, map.blendFactor()))));
  check(channelMap.get(), channelMap->put_Enabled((channelFlags & naming.flag) ? 1 : 0));
  if (map.source() == NyGiMaterialMap::kProcedural) {
    const auto* generic = NyGiGenericTexture::cast(map.texture());
    // A procedural texture that is not generic goes to the wood and marble export; a generic one
    // must have a table as its definition, since its values are looked up by name.
    if (!generic) return ExportWoodMarbleTexture(map, entry);
    if (generic->definition().type() != NyGiVariant::kTable) return E_FAIL;
    return ExportProceduralTexture(generic->definition(), entry, units);
  }
  return exportBitmap(entry, map, units);
}

HRESULT CMaterialXmlExporter::exportBitmap(ITextureEntry* entry, const NyGiMaterialMap& map, int units) {
  // The cast serves as a type test; the file name itself is taken from the map.
  if (!entry || !NyGiImageFileTexture::cast(map.texture())) return E_INVALIDARG;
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
  // Written in both cases, so the result does not rest on the default of a new object. The
  // importer reads true as kObject and anything else as kNone.
  check(parameters.get(), parameters->put_AutoTransform(VARIANT_FALSE));
  if (mapper.autoTransform() == NyGiMapper::kObject)
    check(parameters.get(), parameters->put_AutoTransform(VARIANT_TRUE));
  const CComPtr<IBitmapTiling> tiling = required(parameters.get(), &IBitmapParameters::get_Tiling);
  check(tiling.get(), tiling->put_Tile(0));
  // This switch covers both directions at once, so it is set when both crop. A mix, such as crop
  // in U and tile in V, is carried by the tiling modes of the axis parts, which the importer keeps
  // as long as this value is not 1.
  if (mapper.uTiling() == NyGiMapper::kCrop && mapper.vTiling() == NyGiMapper::kCrop)
    check(tiling.get(), tiling->put_Tile(1));
  return S_OK;
}

HRESULT CMaterialXmlExporter::CreateObjectWithId(CComPtr<ITextureEntry>& entry, GUID& guid) {
  // The new entry goes into the map set's texture table, so there must be a set. The caller may
  // use entry and guid after success alone.
  if (!mapSet_) return E_FAIL;
  if (const HRESULT hr = create(entry); FAILED(hr)) return hr;
  check(entry.get(), entry->Initialize());
  const CComPtr<ITextureTable> table = required(mapSet_.get(), &IMapSet::get_Textures);
  const CComPtr<ITextureList> textures = required(table.get(), &ITextureTable::get_Items);
  check(textures.get(), textures->Add(dispatchOf(entry)));
  if (const HRESULT hr = CoCreateGuid(&guid); FAILED(hr)) return hr;
  wchar_t guidText[kGuidTextCapacity];
  // StringFromGUID2 answers 0 when the buffer is too small for the text.
  if (StringFromGUID2(guid, guidText, kGuidTextCapacity) == 0) return E_FAIL;
  check(entry.get(), entry->put_Id(CComBSTR(guidText)));
  return S_OK;
}

namespace {

// The parts holder of texture coordinates and its five parts.
struct CoordinateParts {
  CComPtr<ICoordinateParts> holder;
  CComPtr<IAxisPartU> u;
  CComPtr<IAxisPartV> v;
  CComPtr<IAxisPartW> w;
  CComPtr<IRotationPart> rotation;
  CComPtr<IRealWorldScalePart> realWorld;
};

// Separate from makeFiveParts because the callers attach the holder to their coordinates between
// the two steps.
HRESULT makeHolder(CoordinateParts& parts) {
  if (const HRESULT hr = create(parts.holder); FAILED(hr)) return hr;
  check(parts.holder.get(), parts.holder->Initialize());
  check(parts.holder.get(), parts.holder->put_MappingKind(0));
  return S_OK;
}

// Made all or none, then appended in order.
HRESULT makeFiveParts(CoordinateParts& parts) {
  CoordinateParts made;
  // The braced list runs the five create calls before the loop starts, and the first failure in
  // their order is returned. They fill the local made, so a failure leaves the caller's parts and
  // the holder's list untouched.
  for (const HRESULT hr :
       {create(made.u), create(made.v), create(made.w), create(made.rotation), create(made.realWorld)}) {
    if (FAILED(hr)) return hr;
  }
  check(made.u.get(), made.u->Initialize());
  check(made.v.get(), made.v->Initialize());
  check(made.w.get(), made.w->Initialize());
  check(made.rotation.get(), made.rotation->Initialize());
  check(made.realWorld.get(), made.realWorld->Initialize());
  const CComPtr<ILegacyObjectList> items = required(parts.holder.get(), &ICoordinateParts::get_Items);
  for (IDispatch* part : {static_cast<IDispatch*>(made.u.get()), static_cast<IDispatch*>(made.v.get()),
                          static_cast<IDispatch*>(made.w.get()), static_cast<IDispatch*>(made.rotation.get()),
                          static_cast<IDispatch*>(made.realWorld.get())}) {
    check(items.get(), items->Add(dispatchOf(part)));
  }
  // made has no holder of its own; without this line the assignment below would clear the one in
  // parts.
  made.holder = parts.holder;
  parts = made;
  return S_OK;
}

// Rotation does not change the length of a row, so the length is the scale: (1.2, -1.6) gives 2.
// UV coordinates pass 2 columns, XYZ coordinates 3.
float rowLength(const NyGeMatrix3d& m, int row, int columns) {
  double sum = 0;
  for (int c = 0; c < columns; ++c) sum += m(row, c) * m(row, c);
  return static_cast<float>(std::sqrt(sum));
}

// The real-world switch, then the scales (times the ratio when it is on) and the angle.
void writeScalesAndAngle(const CoordinateParts& parts, const NyGeMatrix3d& m, bool inDrawingUnits, int units,
                         float scales[3]) {
  const double ratio = unitsRatioToDrawing(units);
  check(parts.realWorld.get(), parts.realWorld->put_Value(inDrawingUnits ? 1 : 0));
  // The importer divides by the same ratio: at a ratio of 2 a length of 3 is written as 6 and read
  // back as 3. The caller's array is changed in place, so offsets that need the plain lengths must
  // be worked out before this call.
  if (inDrawingUnits) {
    for (int i = 0; i < 3; ++i) scales[i] *= static_cast<float>(ratio);
  }
  putPartValue(parts.u.get(), &IAxisPartU::get_Scale, scales[0]);
  putPartValue(parts.v.get(), &IAxisPartV::get_Scale, scales[1]);
  putPartValue(parts.w.get(), &IAxisPartW::get_Scale, scales[2]);
  // Read back from the part, so that the angle follows the value the part really holds.
  LONG switchValue = 0;
  check(parts.realWorld.get(), parts.realWorld->get_Value(&switchValue));
  // The ratio scales m00 and the length it is divided by alike.
  const double angleRatio = switchValue == 1 ? static_cast<float>(ratio) : 1.0;
  putPartValue(parts.rotation.get(), &IRotationPart::get_AngleU, 0.0f);
  putPartValue(parts.rotation.get(), &IRotationPart::get_AngleV, 0.0f);
  // scales[0] may already carry the ratio, so m00 has to carry it too. With m00 = 1.2, a length of
  // 2 and a ratio of 10 the cosine is 1.2 * 10 / 20 = 0.6, the same as 1.2 / 2.
  putPartValue(parts.rotation.get(), &IRotationPart::get_Angle,
               angleOf(m(0, 0), m(0, 1), scales[0], angleRatio));
}

}  // namespace

HRESULT CMaterialXmlExporter::ExportUvCoordinates(CComPtr<IUvCoordinates>& coordinates,
                                                  const NyGiMapper& mapper, int units) {
  if (const HRESULT hr = create(coordinates); FAILED(hr)) return hr;
  check(coordinates.get(), coordinates->Initialize());
  CoordinateParts parts;
  if (const HRESULT hr = makeHolder(parts); FAILED(hr)) return hr;
  check(coordinates.get(), coordinates->put_Parts(dispatchOf(parts.holder)));
  if (const HRESULT hr = makeFiveParts(parts); FAILED(hr)) return hr;
  const NyGeMatrix3d m = mapper.transform();
  const NyGeVector3d t = m.translationPart();
  // A flat texture has no third direction, so the lengths of U and V leave out the matrix's third
  // column.
  float scales[3] = {rowLength(m, 0, 2), rowLength(m, 1, 2), 1.0f};
  putPartValue(parts.u.get(), &IAxisPartU::get_Offset, offsetOf(t.x, scales[0]));
  putPartValue(parts.v.get(), &IAxisPartV::get_Offset, offsetOf(t.y, scales[1]));
  putPartValue(parts.w.get(), &IAxisPartW::get_Offset, 0.0f);
  // Units of 0 mean no real-world scale, and neither does a map fitted to its object, whose size
  // does not depend on drawing units.
  const bool inDrawingUnits = units != 0 && mapper.autoTransform() != NyGiMapper::kObject;
  // W's scale is not the material's.
  float uv[3] = {scales[0], scales[1], 1.0f};
  writeScalesAndAngle(parts, m, inDrawingUnits, units, uv);
  // writeScalesAndAngle has multiplied W's scale by the ratio if the switch is on, so 1 is written
  // again over it.
  putPartValue(parts.w.get(), &IAxisPartW::get_Scale, 1.0f);
  putTilingMode(parts.u.get(), mapper.uTiling());
  putTilingMode(parts.v.get(), mapper.vTiling());
  return S_OK;
}

// The counterpart of ExportUvCoordinates for textures in three dimensions: W has a scale and an
// offset from the matrix, and the real-world switch depends on the units alone, not on the auto
// transform.
HRESULT CMaterialXmlExporter::ExportXyzCoordinates(CComPtr<IXyzCoordinates>& coordinates,
                                                   const NyGiMapper& mapper, int units) {
  if (const HRESULT hr = create(coordinates); FAILED(hr)) return hr;
  check(coordinates.get(), coordinates->Initialize());
  CoordinateParts parts;
  if (const HRESULT hr = makeHolder(parts); FAILED(hr)) return hr;
  check(coordinates.get(), coordinates->put_Parts(parts.holder));
  if (const HRESULT hr = makeFiveParts(parts); FAILED(hr)) return hr;
  const NyGeMatrix3d m = mapper.transform();
  const NyGeVector3d t = m.translationPart();
  float scales[3] = {rowLength(m, 0, 3), rowLength(m, 1, 3), rowLength(m, 2, 3)};
  // The offsets come before writeScalesAndAngle because that call changes scales. With a
  // translation of 6, a length of 3 and a ratio of 10 the offset is 2; afterwards it would come
  // out as 0.2.
  putPartValue(parts.u.get(), &IAxisPartU::get_Offset, offsetOf(t.x, scales[0]));
  putPartValue(parts.v.get(), &IAxisPartV::get_Offset, offsetOf(t.y, scales[1]));
  putPartValue(parts.w.get(), &IAxisPartW::get_Offset, offsetOf(t.z, scales[2]));
  writeScalesAndAngle(parts, m, units != 0, units, scales);
  // Written for U and V as with UV coordinates, although ImportXyzTransform does not read them
  // back.
  putTilingMode(parts.u.get(), mapper.uTiling());
  putTilingMode(parts.v.get(), mapper.vTiling());
  return S_OK;
}
