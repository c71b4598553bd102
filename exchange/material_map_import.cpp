// The importer's channel maps: a channel map and its texture entry become the map of one channel of
// the material, a bitmap its image file and mapper.
#include <cmath>

#include "exchange/legacy_com.h"
#include "exchange/mapper_variant.h"
#include "exchange/material_xdata.h"
#include "exchange/material_xml_importer.h"
#include "exchange/texture_units.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/material.h"
#include "hostapi/db/resbuf.h"

using namespace Exchange;

namespace {

// One channel of the material as the legacy channel numbers name it: what is read before the map
// and kept, and the bit of the channel flags.
struct Channel {
  int flag = 0;
  NyGiMaterialMap map;
  NyGiMaterialColor colour;  // diffuse
  // setOpacity takes the percentage together with the map, so it is carried along to be written
  // back unchanged.
  double percentage = 0;     // opacity
};

// Fills the fields that belong to the channel and leaves the others at their defaults. False means
// a number the material has no channel for, which ImportMap skips.
bool readChannel(const NyDbMaterial& material, LONG number, Channel& channel) {
  switch (number) {
    case 1:
      channel.flag = NyDbMaterial::kUseDiffuse;
      material.getDiffuse(channel.colour, channel.map);
      return true;
    // Both numbers lead to the opacity channel; the exporter writes 6.
    case 6:
    case 24:
      channel.flag = NyDbMaterial::kUseOpacity;
      material.getOpacity(channel.percentage, channel.map);
      return true;
    case 9:
      channel.flag = NyDbMaterial::kUseReflection;
      material.getReflection(channel.map);
      return true;
    case 8:
      channel.flag = NyDbMaterial::kUseBump;
      material.getBump(channel.map);
      return true;
    default:
      return false;
  }
}

// Needs the same cases as readChannel. There is no default because ImportMap gets here after
// readChannel has accepted the number; a channel added there alone would be read and then silently
// not written.
void writeChannel(NyDbMaterial& material, LONG number, const Channel& channel) {
  switch (number) {
    case 1:
      material.setDiffuse(channel.colour, channel.map);
      return;
    case 6:
    case 24:
      material.setOpacity(channel.percentage, channel.map);
      return;
    case 9:
      material.setReflection(channel.map);
      return;
    case 8:
      material.setBump(channel.map);
      return;
  }
}

// The bump channel's amount runs from -1000 to 1000 around one half; the others are percentages,
// kept within 0 to 1.
double blendFactorOf(LONG channel, SHORT amount) {
  // 0 gives 0.5, 500 gives 0.75 and -1000 gives 0.
  if (channel == 8) return amount / 2000.0 + 0.5;
  if (amount < 0) return 0.0;
  if (amount > 100) return 1.0;
  return amount / 100.0;
}

// The reading side of the exporter's putPartValue. T has to be the type that the value object's
// get_Value fills: float for offsets, scales and angles, LONG for tiling modes.
template <class Part, class Value, class Declaring, class T>
void readPartValue(Part* part, HRESULT (Declaring::*getter)(Value**), T& value) {
  const CComPtr<Value> held = required(part, getter);
  check(held.get(), held->get_Value(&value));
}

// Legacy tiling mode 0 mirrors, 1 tiles, 2 crops; any other mode leaves the tiling.
void applyTilingMode(LONG mode, NyGiMapper::Tiling& tiling) {
  if (mode == 0) tiling = NyGiMapper::kMirror;
  if (mode == 1) tiling = NyGiMapper::kTile;
  if (mode == 2) tiling = NyGiMapper::kCrop;
}

template <class Axis>
void readAxis(Axis* axis, float& offset, float& scale, NyGiMapper::Tiling& tiling) {
  readPartValue(axis, &Axis::get_Offset, offset);
  readPartValue(axis, &Axis::get_Scale, scale);
  // Starts at a number that applyTilingMode does not know, so the caller's tiling stays unless a
  // known mode is read.
  LONG mode = -1;
  readPartValue(axis, &Axis::get_TilingMode, mode);
  applyTilingMode(mode, tiling);
}

// The angle is in radians and positive values turn counterclockwise. The exporter's angleOf relies
// on the minus sign in (0, 1) to tell the two halves of the circle apart, so the signs must not
// change on one side alone.
NyGeMatrix3d rotationAboutZ(double angle) {
  NyGeMatrix3d r;
  r(0, 0) = std::cos(angle);
  r(0, 1) = -std::sin(angle);
  r(1, 0) = std::sin(angle);
  r(1, 1) = std::cos(angle);
  return r;
}

}  // namespace

// Reads the material's present channel, puts blend factor, texture and mapper into a local copy of
// its map, and writes the channel back at the end. An unknown channel or an unreadable texture is
// passed over with S_OK.
HRESULT CMaterialXmlImporter::ImportMap(ITextureEntry* entry, IChannelMap* channelMap) {
  if (!entry || !channelMap || !material_) return E_INVALIDARG;
  LONG number = 0, enabled = 0;
  SHORT amount = 0;
  check(channelMap, channelMap->get_Channel(&number));
  check(channelMap, channelMap->get_Enabled(&enabled));
  check(channelMap, channelMap->get_Amount(&amount));
  Channel channel;
  if (!readChannel(*material_, number, channel)) return S_OK;
  int flags = material_->channelFlags();
  // The bit is added for an enabled map and otherwise left as it is. This comes before the texture
  // is read, so it holds even when the texture turns out unreadable.
  if (enabled == 1) flags |= channel.flag;
  material_->setChannelFlags(flags);
  channel.map.setBlendFactor(blendFactorOf(number, amount));
  CComVariant texture;
  check(entry, entry->get_Texture(&texture));
  // The wood and marble branch does not touch this, so such a map leaves the material's units
  // alone.
  bool realWorld = true;
  const int units = materialXdataValue(material_, kXdataUnits, NyDb::kDxfXdInteger16, 0);
  // Stays a failure when the texture is none of the kinds below.
  HRESULT kind = E_FAIL;
  // The order matters: a bitmap is an automation object too, so the test for IDispatch must come
  // last or it would take bitmaps for generic procedural textures.
  if (const CComPtr<IWoodMarbleMap> woodMarble = kindOf<IWoodMarbleMap>(texture)) {
    kind = ImportWoodMarbleTexture(woodMarble, channel.map);
  } else if (const CComPtr<ILegacyBitmap> bitmap = kindOf<ILegacyBitmap>(texture)) {
    kind = ImportBitmapMap(bitmap, channel.map, realWorld, units);
  } else if (const CComPtr<IDispatch> procedural = kindOf<IDispatch>(texture)) {
    kind = importGenericTexture(procedural, channel.map, realWorld, units);
  }
  // The channel has not been written yet, so the material keeps its former map and blend factor.
  if (FAILED(kind)) return S_OK;
  // The units belong to the whole material. One map without real-world scale sets them to 0, and a
  // later call for another map of the same material reads that 0. A failure here returns before
  // the channel is written.
  if (!realWorld && setMaterialXdata(material_, kXdataUnits, NyDb::kDxfXdInteger16, 0, {}) != Korb::eOk)
    return E_FAIL;
  writeChannel(*material_, number, channel);
  return S_OK;
}

HRESULT CMaterialXmlImporter::importGenericTexture(IDispatch* texture, NyGiMaterialMap& map, bool& realWorld,
                                                   int units) {
  // ImportProceduralTexture fills this table; the texture is then made from it, and the mapper is
  // taken out of the same table.
  NyGiVariant definition(NyGiVariant::kTable);
  const HRESULT hr = ImportProceduralTexture(texture, &definition, realWorld, units);
  if (FAILED(hr)) return hr;
  map.setSource(NyGiMaterialMap::kProcedural);
  const NyGiGenericTexture generic(definition);
  map.setTexture(&generic);
  NyGiMapper mapper;
  // A mapper that is missing or cannot be read does not fail the import: the texture is kept and
  // the map's mapper stays as it was.
  if (mapperFromVariant(definition.getElem(L"Mapper"), mapper) == Korb::eOk) map.setMapper(mapper);
  return hr;
}

HRESULT CMaterialXmlImporter::ImportBitmapMap(ILegacyBitmap* bitmap, NyGiMaterialMap& map, bool& realWorld,
                                              int units) {
  if (!bitmap) return E_INVALIDARG;
  const CComPtr<IBitmapParameters> parameters = optional(bitmap, &ILegacyBitmap::get_BitmapParameters);
  // The parameters and the file are checked before the map is touched, so a bitmap without them
  // leaves it as it was.
  if (!parameters) return E_INVALIDARG;
  const CComPtr<IBitmapFile> file = optional(parameters.get(), &IBitmapParameters::get_File);
  if (!file) return E_INVALIDARG;
  CComBSTR fileName;
  check(file.get(), file->get_FileName(&fileName));
  map.setSource(NyGiMaterialMap::kFile);
  const NyGiImageFileTexture image(fileName.str());
  map.setTexture(&image);
  NyGiMapper mapper = map.mapper();
  // The status is not passed on: an image whose coordinates cannot be read is still imported, with
  // the mapper as it was except for tiling in both directions.
  ImportBitmapMapper(bitmap, mapper, realWorld, units);
  map.setMapper(mapper);
  return S_OK;
}

HRESULT CMaterialXmlImporter::ImportBitmapMapper(ILegacyBitmap* bitmap, NyGiMapper& mapper, bool& realWorld,
                                                 int units) {
  if (!bitmap) return E_INVALIDARG;
  const CComPtr<ICoordinatesHolder> holder = required(bitmap, &ILegacyBitmap::get_CoordinatesHolder);
  CComVariant coordinates;
  check(holder.get(), holder->get_Coordinates(&coordinates));
  // Defaults for the case that ImportUvTransform fails; on success it replaces them with the modes
  // of the axis parts.
  mapper.setUTiling(NyGiMapper::kTile);
  mapper.setVTiling(NyGiMapper::kTile);
  const HRESULT transform = ImportUvTransform(kindOf<IUvCoordinates>(coordinates), mapper, realWorld, units);
  if (FAILED(transform)) return transform;
  const CComPtr<IBitmapParameters> parameters = required(bitmap, &ILegacyBitmap::get_BitmapParameters);
  VARIANT_BOOL autoTransform = VARIANT_FALSE;
  check(parameters.get(), parameters->get_AutoTransform(&autoTransform));
  mapper.setAutoTransform(autoTransform == VARIANT_TRUE ? NyGiMapper::kObject : NyGiMapper::kNone);
  // Must follow ImportUvTransform, which sets both tilings: a value of 1 crops in both directions
  // whatever the axis parts said.
  if (const CComPtr<IBitmapTiling> tiling = optional(parameters.get(), &IBitmapParameters::get_Tiling)) {
    LONG tile = 0;
    check(tiling.get(), tiling->get_Tile(&tile));
    if (tile == 1) {
      mapper.setUTiling(NyGiMapper::kCrop);
      mapper.setVTiling(NyGiMapper::kCrop);
    }
  }
  return transform;
}

HRESULT CMaterialXmlImporter::ImportUvTransform(IUvCoordinates* coordinates, NyGiMapper& mapper,
                                                bool& realWorld, int units) {
  if (!coordinates) return E_INVALIDARG;
  // Neutral values for parts that the list does not hold: no offset, no rotation, a scale of 1 and
  // tiling in both directions.
  float uOffset = 0, vOffset = 0, uScale = 1, vScale = 1, angle = 0;
  NyGiMapper::Tiling uTiling = NyGiMapper::kTile, vTiling = NyGiMapper::kTile;
  // Real-world scale is assumed until a part says otherwise, so a list without such a part still
  // has its scales divided by the ratio below. ImportXyzTransform starts from false.
  realWorld = true;
  CComVariant held;
  check(coordinates, coordinates->get_Parts(&held));
  if (const CComPtr<ICoordinateParts> parts = kindOf<ICoordinateParts>(held)) {
    const CComPtr<ILegacyObjectList> items = required(parts.get(), &ICoordinateParts::get_Items);
    LONG count = 0;
    check(items.get(), items->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      CComVariant item;
      check(items.get(), items->get_Item(i, &item));
      // Parts are recognised by their interface and not by their position, so their order in the
      // list does not matter; of two parts of one kind the later wins.
      if (const auto u = kindOf<IAxisPartU>(item)) readAxis(u.get(), uOffset, uScale, uTiling);
      if (const auto v = kindOf<IAxisPartV>(item)) readAxis(v.get(), vOffset, vScale, vTiling);
      kindOf<IAxisPartW>(item);
      if (const auto rotation = kindOf<IRotationPart>(item))
        readPartValue(rotation.get(), &IRotationPart::get_Angle, angle);
      if (const auto part = kindOf<IRealWorldScalePart>(item)) {
        LONG value = 0;
        check(part.get(), part->get_Value(&value));
        realWorld = value == 1;
      }
    }
  }
  // The product turns first and then moves; the scale joins on the left further down, so it
  // multiplies the offset as well. A scale of 2 and an offset of 0.25 give a translation of 0.5,
  // which the exporter's offsetOf divides by 2 again.
  const NyGeMatrix3d placed =
      NyGeMatrix3d::translation(NyGeVector3d(uOffset, vOffset, 0)) * rotationAboutZ(angle);
  if (realWorld) {
    // Undoes the multiplication in the exporter's writeScalesAndAngle: a legacy scale of 6 at a
    // ratio of 2 becomes 3.
    const double ratio = unitsRatioToDrawing(units);
    uScale = static_cast<float>(uScale / ratio);
    vScale = static_cast<float>(vScale / ratio);
  }
  NyGeMatrix3d scale;
  scale(0, 0) = uScale;
  scale(1, 1) = vScale;
  mapper.setProjection(NyGiMapper::kBox);
  mapper.setTransform(scale * placed);
  // Replaces whatever tilings the mapper came with, also when the list held no axis parts.
  mapper.setUTiling(uTiling);
  mapper.setVTiling(vTiling);
  return S_OK;
}

// Works like ImportUvTransform but with W's offset and scale. It sets the projection and the
// transform and leaves the mapper's tilings and auto transform as they were; whether the scale was
// real-world is not reported to the caller.
HRESULT CMaterialXmlImporter::ImportXyzTransform(IXyzCoordinates* coordinates, NyGiMapper& mapper,
                                                 int units) {
  if (!coordinates) return E_INVALIDARG;
  float offsets[3] = {0, 0, 0}, scales[3] = {1, 1, 1}, angle = 0;
  bool realWorld = false;
  if (const CComPtr<ICoordinateParts> parts = optional(coordinates, &IXyzCoordinates::get_Parts)) {
    const CComPtr<ILegacyObjectList> items = required(parts.get(), &ICoordinateParts::get_Items);
    LONG count = 0;
    check(items.get(), items->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      CComVariant item;
      check(items.get(), items->get_Item(i, &item));
      // Three-dimensional textures repeat without end: the tiling modes are not read.
      if (const auto u = kindOf<IAxisPartU>(item)) {
        readPartValue(u.get(), &IAxisPartU::get_Offset, offsets[0]);
        readPartValue(u.get(), &IAxisPartU::get_Scale, scales[0]);
      }
      if (const auto v = kindOf<IAxisPartV>(item)) {
        readPartValue(v.get(), &IAxisPartV::get_Offset, offsets[1]);
        readPartValue(v.get(), &IAxisPartV::get_Scale, scales[1]);
      }
      if (const auto w = kindOf<IAxisPartW>(item)) {
        readPartValue(w.get(), &IAxisPartW::get_Offset, offsets[2]);
        readPartValue(w.get(), &IAxisPartW::get_Scale, scales[2]);
      }
      if (const auto rotation = kindOf<IRotationPart>(item))
        readPartValue(rotation.get(), &IRotationPart::get_Angle, angle);
      if (const auto part = kindOf<IRealWorldScalePart>(item)) {
        LONG value = 0;
        check(part.get(), part->get_Value(&value));
        realWorld = value == 1;
      }
    }
  }
  const NyGeMatrix3d placed =
      NyGeMatrix3d::translation(NyGeVector3d(offsets[0], offsets[1], offsets[2])) * rotationAboutZ(angle);
  // A ratio of 1 leaves the scales as they are, so one division below serves both cases.
  const double ratio = realWorld ? unitsRatioToDrawing(units) : 1.0;
  NyGeMatrix3d scale;
  // All three axes are scaled, where ImportUvTransform leaves the third alone. With a scale of 5
  // and a ratio of 2 the diagonal entry is 2.5.
  for (int i = 0; i < 3; ++i) scale(i, i) = static_cast<float>(scales[i] / ratio);
  mapper.setProjection(NyGiMapper::kBox);
  mapper.setTransform(scale * placed);
  return S_OK;
}
