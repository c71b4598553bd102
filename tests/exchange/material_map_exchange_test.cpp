// Texture maps through the legacy material XML: the channel maps and texture entries written for a
// material's maps, the bitmaps' UV coordinates with the units ratio, and their import into the
// material's channels with blend factors, flags, tilings and transforms.
#include <cmath>
#include <numbers>

#include "exchange/legacy_com.h"
#include "exchange/material_xdata.h"
#include "exchange/material_xml_exporter.h"
#include "exchange/material_xml_importer.h"
#include "exchange/texture_units.h"
#include "host/testkit/com_failures.h"
#include "hostapi/db/host_application_services.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

using Exchange::create;

// A map that names an image file. Without a mapper it gets a default one.
NyGiMaterialMap fileMap(const wchar_t* file, double blend, const NyGiMapper& mapper = {}) {
  NyGiMaterialMap map;
  map.setSource(NyGiMaterialMap::kFile);
  map.setSourceFileName(file);
  map.setBlendFactor(blend);
  map.setMapper(mapper);
  return map;
}

// Planar with tiling in both directions unless told otherwise. Passing {} for the transform gives
// the identity.
NyGiMapper mapperOf(const NyGeMatrix3d& transform, NyGiMapper::Tiling u = NyGiMapper::kTile,
                    NyGiMapper::Tiling v = NyGiMapper::kTile, int autoTransform = NyGiMapper::kNone) {
  return NyGiMapper(NyGiMapper::kPlanar, transform, u, v, autoTransform);
}

// Sets the upper left two by two part and the shift in the last column. Everything to do with z
// stays as in the identity, so tests that need a z scale set it themselves.
NyGeMatrix3d matrix(double m00, double m01, double m10, double m11, double tx = 0, double ty = 0) {
  NyGeMatrix3d m;
  m(0, 0) = m00;
  m(0, 1) = m01;
  m(1, 0) = m10;
  m(1, 1) = m11;
  m(0, 3) = tx;
  m(1, 3) = ty;
  return m;
}

// The map of channel 1 diffuse, 2 opacity, 3 bump, 4 reflection.
NyGiMaterialMap mapOf(const NyDbMaterial& m, int channel) {
  // These channel numbers are the tests' own, not those of the legacy XML. A number outside 1 to 4
  // returns a default map.
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  double value = 0;
  if (channel == 1) m.getDiffuse(colour, map);
  if (channel == 2) m.getOpacity(value, map);
  if (channel == 3) m.getBump(map);
  if (channel == 4) m.getReflection(map);
  return map;
}

// The setters for diffuse and opacity take the value and the map together. The present colour or
// opacity is therefore read first and written back, so that the map alone changes. Bump and
// reflection have nothing besides their map.
void setMap(NyDbMaterial& m, int channel, const NyGiMaterialMap& map) {
  NyGiMaterialColor colour;
  NyGiMaterialMap old;
  double value = 0;
  if (channel == 1) {
    m.getDiffuse(colour, old);
    m.setDiffuse(colour, map);
  }
  if (channel == 2) {
    m.getOpacity(value, old);
    m.setOpacity(value, map);
  }
  if (channel == 3) m.setBump(map);
  if (channel == 4) m.setReflection(map);
}

// What the UV coordinates object holds, read back through the model.
struct UvValues {
  // Every field starts at -1, so a part that is missing or cannot be read stands out against the
  // expected values. The order of the fields matters: the table in UvCoordinatesOfMappers fills
  // them by position as offsets, scales, angle, tilings, real-world switch and mapping kind.
  float uOffset = -1, vOffset = -1, wOffset = -1, uScale = -1, vScale = -1, wScale = -1, angle = -1;
  LONG uTiling = -1, vTiling = -1, realWorld = -1, mappingKind = -1;
};

// Declaring is deduced separately from Part, because a getter inherited from a base interface has
// a member pointer type that names the base. With one parameter for both, the deduction would
// conflict for such a getter.
template <class Part, class Value, class Declaring, class T>
void readValue(Part* part, HRESULT (Declaring::*getter)(Value**), T& out) {
  CComPtr<Value> held;
  // On a failure the ASSERT leaves this helper alone, and out keeps the value it had, -1 for the
  // fields of UvValues.
  ASSERT_EQ((part->*getter)(&held), S_OK);
  ASSERT_TRUE(held);
  held->get_Value(&out);
}

// Without parts the result is the untouched set of -1 values, which no expected row matches.
UvValues readParts(ICoordinateParts* parts) {
  UvValues out;
  if (!parts) return out;
  parts->get_MappingKind(&out.mappingKind);
  CComPtr<ILegacyObjectList> items;
  parts->get_Items(&items);
  LONG count = 0;
  items->get_Count(&count);
  // One part each for the U, V and W axes, one for the rotation and one for the real-world scale.
  EXPECT_EQ(count, 5);
  for (LONG i = 0; i < count; ++i) {
    CComVariant item;
    items->get_Item(i, &item);
    // The parts are told apart by their kind, not their position, so their order in the list does
    // not matter. W has an offset and a scale but no tiling to read.
    if (auto u = Exchange::kindOf<IAxisPartU>(item)) {
      readValue(u.get(), &IAxisPartU::get_Offset, out.uOffset);
      readValue(u.get(), &IAxisPartU::get_Scale, out.uScale);
      readValue(u.get(), &IAxisPartU::get_TilingMode, out.uTiling);
    }
    if (auto v = Exchange::kindOf<IAxisPartV>(item)) {
      readValue(v.get(), &IAxisPartV::get_Offset, out.vOffset);
      readValue(v.get(), &IAxisPartV::get_Scale, out.vScale);
      readValue(v.get(), &IAxisPartV::get_TilingMode, out.vTiling);
    }
    if (auto w = Exchange::kindOf<IAxisPartW>(item)) {
      readValue(w.get(), &IAxisPartW::get_Offset, out.wOffset);
      readValue(w.get(), &IAxisPartW::get_Scale, out.wScale);
    }
    if (auto r = Exchange::kindOf<IRotationPart>(item))
      readValue(r.get(), &IRotationPart::get_Angle, out.angle);
    if (auto s = Exchange::kindOf<IRealWorldScalePart>(item)) s->get_Value(&out.realWorld);
  }
  return out;
}

// These coordinates hand out their parts in a VARIANT, while the three-dimensional ones give the
// interface directly. That is why the reading itself is a separate function.
UvValues readUv(IUvCoordinates* uv) {
  CComVariant held;
  uv->get_Parts(&held);
  return readParts(Exchange::kindOf<ICoordinateParts>(held));
}

// The helpers cover both directions: exportUv and exportWith look at what is written for a mapper
// or a material, and importWith builds XML around a bitmap and brings it into a material named
// "In".
class MaterialMapExchange : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    // The units ratio is taken from the working database, so it has to be the drawing whose
    // INSUNITS the tests change.
    nydbHostApplicationServices()->setWorkingDatabase(drawing());
  }

  void setInsunits(short units) { ASSERT_EQ(drawing()->setInsunits(units), Korb::eOk); }

  // The exporter is given no material, since the coordinates depend on the mapper, the units and
  // the drawing alone. If no object comes back, the result keeps its -1 values.
  UvValues exportUv(const NyGiMapper& mapper, int units) {
    CMaterialXmlExporter exporter(nullptr);
    CComPtr<IUvCoordinates> uv;
    EXPECT_EQ(exporter.ExportUvCoordinates(uv, mapper, units), S_OK);
    return uv ? readUv(uv) : UvValues();
  }

  // A material of the set's brick with the maps given, exported; the XML's document.
  CComPtr<IXMLDOMDocument> exportWith(const std::wstring& name,
                                      const std::vector<std::pair<int, NyGiMaterialMap>>& maps,
                                      int channelFlags = NyDbMaterial::kUseAll) {
    const NyDbObjectId id = addMaterial(name.c_str(), &recipe(L"Brick"));
    {
      // The block closes the material before exported() reads it. The flags decide what the
      // enabled switch of each channel map says.
      NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
      for (const auto& [channel, map] : maps) setMap(*material.object(), channel, map);
      material->setChannelFlags(channelFlags);
    }
    const std::wstring xml = exported(id);
    EXPECT_FALSE(xml.empty());
    return parse(xml);
  }

  // Imports a luminance-kind material holding one texture entry (a bitmap with the parts given)
  // and its channel map into "In"; the material's id.
  // With `keepChannels` the importer runs on the material as it is, without the reset of its
  // channels that a tool's import makes first.
  NyDbObjectId importWith(const std::wstring& channelMap, const std::wstring& bitmap, int unitIndex = 0,
                          bool keepChannels = false) {
    // The entry's id is the default textureId of channelMap(), so the two belong together unless a
    // test passes another id. An empty bitmap leaves an entry with nothing in it.
    const std::wstring xml = L"<Material><Units factor=\"1\" units=\"" + std::to_wstring(unitIndex) +
                             L"\"/><ArchitecturalMaterial name=\"In\"><MapSet><Textures><Items>"
                             L"<TextureEntry id=\"{11111111-2222-3333-4444-555555555555}\" name=\"In\">" +
                             bitmap + L"</TextureEntry></Items></Textures><Maps>" + channelMap +
                             L"</Maps></MapSet></ArchitecturalMaterial></Material>";
    // An existing "In" is used again, which lets a test prepare the material first. A test that
    // wants a new one for each case renames the old one, so that this lookup finds nothing.
    NyDbObjectId id = materialNamed(L"In");
    if (id.isNull()) id = addMaterial(L"In");
    const auto tool = toolDocument(xml, L"In");
    const CComPtr<IXMLDOMNode> node = select(tool, L"/Tool/Data/Material");
    if (!keepChannels) {
      EXPECT_EQ(importMaterialXml(node, id), 1) << Korb::toUtf8(xml);
      return id;
    }
    // This path skips the reset, so what the material held before is still there for the importer
    // to keep or replace.
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    CMaterialXmlImporter importer(material.object());
    EXPECT_EQ(importer.Import(node), 1) << Korb::toUtf8(xml);
    return id;
  }

  // The channel is the legacy number here, and the amount is a whole number: a percentage for most
  // channels, with a scale of its own for bump.
  static std::wstring channelMap(int channel, int amount, int enabled = 1,
                                 const wchar_t* id = L"{11111111-2222-3333-4444-555555555555}") {
    return L"<ChannelMap textureId=\"" + std::wstring(id) + L"\" channel=\"" + std::to_wstring(channel) +
           L"\" label=\"\" amount=\"" + std::to_wstring(amount) + L"\" enabled=\"" +
           std::to_wstring(enabled) + L"\"/>";
  }

  static std::wstring axis(const wchar_t* element, float offset, float scale, int tiling) {
    return L"<" + std::wstring(element) + L"><Offset value=\"" + std::to_wstring(offset) +
           L"\"/><Scale value=\"" + std::to_wstring(scale) + L"\"/><TilingMode value=\"" +
           std::to_wstring(tiling) + L"\"/></" + element + L">";
  }

  // A bitmap with UV parts (axis parts, rotation, real-world part) as given.
  static std::wstring bitmap(const std::wstring& parts, const wchar_t* autoTransform = L"false", int tile = 0,
                             const wchar_t* file = L"korb_brick.png") {
    return L"<Bitmap><BitmapParameters autoTransform=\"" + std::wstring(autoTransform) +
           L"\"><File fileName=\"" + file + L"\"/><Tiling tile=\"" + std::to_wstring(tile) +
           L"\"/></BitmapParameters><CoordinatesHolder><UvCoordinates><CoordinateParts "
           L"mappingKind=\"0\"><Items>" +
           parts + L"</Items></CoordinateParts></UvCoordinates></CoordinatesHolder></Bitmap>";
  }

  // V is fixed at scale 1 and mode 1, so a change in the result comes from the arguments. There is
  // no W part, and the import has to manage without it.
  static std::wstring uvParts(float uScale, int uTiling, int realWorld, float angle = 0) {
    return axis(L"AxisPartU", 0, uScale, uTiling) + axis(L"AxisPartV", 0, 1, 1) +
           L"<RotationPart><AngleU value=\"0\"/><AngleV value=\"0\"/><Angle value=\"" +
           std::to_wstring(angle) + L"\"/></RotationPart><RealWorldScalePart value=\"" +
           std::to_wstring(realWorld) + L"\"/>";
  }

  NyGiMaterialMap importedMap(const NyDbObjectId& id, int channel) {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    return mapOf(*material.object(), channel);
  }
};

TEST_F(MaterialMapExchange, UnitsRatioToDrawingByTable) {
  // The ratio is the size of the material's unit divided by the drawing's. Millimetres in an inch
  // drawing give 0.001 / 0.0254, about 0.03937; inches in a millimetre drawing give 25.4. The two
  // columns number their units differently. A 0 on either side, or a code the table does not
  // cover, such as 21 or -1, gives 1.
  const struct {
    short insunits;
    int code;
    double ratio;
  } cases[] = {
      {1, 4, 0.001 / 0.0254}, {4, 1, 25.4}, {4, 0, 1.0},  {0, 4, 1.0},  {6, 3, 1609.344},
      {1, 20, 1.0},           {20, 4, 1.0}, {1, 21, 1.0}, {1, -1, 1.0}, {1, 19, 12.0},
  };
  for (const auto& c : cases) {
    setInsunits(c.insunits);
    // The tolerance grows with the ratio, so 1609.344 is held to the same relative precision as
    // 0.03937.
    EXPECT_NEAR(unitsRatioToDrawing(c.code), c.ratio, 1e-12 * c.ratio)
        << "INSUNITS " << c.insunits << ", code " << c.code;
  }
  nydbHostApplicationServices()->setWorkingDatabase(nullptr);
  // The last row left the drawing in inches, where code 4 gives about 0.03937. An answer of 1
  // therefore shows that the missing database was noticed.
  EXPECT_EQ(unitsRatioToDrawing(4), 1.0) << "no working database";
}

TEST_F(MaterialMapExchange, EachChannelIsNamedAndWeighedByItsRow) {
  // The amount is a whole percentage, so 0.333 gives 33. Bump instead runs from -1000 to 1000
  // around a blend of 0.5: (0.75 - 0.5) * 2000 is 500, and 0.5 itself gives 0.
  const struct {
    int channel;
    double blend;
    const wchar_t* legacyChannel;
    const wchar_t* label;
    const wchar_t* suffix;
    const wchar_t* amount;
    const wchar_t* enabled;
  } cases[] = {
      {1, 0.333, L"1", L"Diffuse Color", L"", L"33", L"1"},
      {2, 0.5, L"6", L"Opacity", L".Opacity", L"50", L"1"},
      {3, 0.75, L"8", L"Bump", L".Bump", L"500", L"0"},
      {3, 0.5, L"8", L"Bump", L".Bump", L"0", L"0"},
      {4, 1.0, L"9", L"Reflection", L".Reflect", L"100", L"1"},
  };
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(Korb::toUtf8(c.label));
    const std::wstring name = L"Wall " + std::to_wstring(++made);
    // The bump flag alone is taken away. The bump map is still written, with its amount, but
    // switched off, while the other channels stay on.
    const auto doc = exportWith(name, {{c.channel, fileMap(L"brick.png", c.blend)}},
                                NyDbMaterial::kUseAll & ~NyDbMaterial::kUseBump);
    const std::wstring map = L"//MapSet/Maps/ChannelMap";
    EXPECT_EQ(attribute(doc, map.c_str(), L"channel"), c.legacyChannel);
    EXPECT_EQ(attribute(doc, map.c_str(), L"label"), c.label);
    EXPECT_EQ(attribute(doc, map.c_str(), L"amount"), c.amount);
    EXPECT_EQ(attribute(doc, map.c_str(), L"enabled"), c.enabled);
    EXPECT_EQ(attribute(doc, L"//TextureEntry", L"name"), name + c.suffix);
    // The entry and its channel map are tied by this id alone, so the two must agree.
    EXPECT_EQ(attribute(doc, L"//TextureEntry", L"id"), attribute(doc, map.c_str(), L"textureId"));
    EXPECT_EQ(attribute(doc, L"//TextureEntry/Bitmap/BitmapParameters/File", L"fileName"), L"brick.png");
  }
}

TEST_F(MaterialMapExchange, TwoTexturedChannelsGetTwoEntriesEachNamedByItsChannelMap) {
  const auto doc = exportWith(L"Wall", {{1, fileMap(L"a.png", 1.0)}, {3, fileMap(L"b.png", 0.5)}});
  const std::wstring diffuseId = attribute(doc, L"//ChannelMap[@channel='1']", L"textureId");
  const std::wstring bumpId = attribute(doc, L"//ChannelMap[@channel='8']", L"textureId");
  // A GUID in braces: 32 hexadecimal digits, 4 hyphens and 2 braces.
  EXPECT_EQ(diffuseId.size(), 38u);
  EXPECT_NE(diffuseId, bumpId);
  // Looks the entry up by the id its channel map names, so swapped files would show even if both
  // entries were there.
  EXPECT_EQ(attribute(doc, (L"//TextureEntry[@id='" + diffuseId + L"']/Bitmap/BitmapParameters/File").c_str(),
                      L"fileName"),
            L"a.png");
  EXPECT_EQ(attribute(doc, (L"//TextureEntry[@id='" + bumpId + L"']/Bitmap/BitmapParameters/File").c_str(),
                      L"fileName"),
            L"b.png");
}

TEST_F(MaterialMapExchange, AMapWithoutAFileNameExportsNothing) {
  const auto doc = exportWith(L"Wall", {{1, fileMap(L"", 1.0)}});
  // The text "(none)" stands for an element that was not found, so neither a channel map nor an
  // entry may be written.
  EXPECT_EQ(attribute(doc, L"//ChannelMap", L"channel"), L"(none)");
  EXPECT_EQ(attribute(doc, L"//TextureEntry", L"id"), L"(none)");
}

TEST_F(MaterialMapExchange, BitmapTilingAndAutoTransformSwitches) {
  // The legacy bitmap has one switch for both directions. Cropping in U alone does not set it;
  // both have to crop.
  const struct {
    NyGiMapper::Tiling u, v;
    int autoTransform;
    const wchar_t* tile;
    const wchar_t* autoTransformText;
  } cases[] = {
      {NyGiMapper::kCrop, NyGiMapper::kTile, NyGiMapper::kNone, L"0", L"false"},
      {NyGiMapper::kCrop, NyGiMapper::kCrop, NyGiMapper::kObject, L"1", L"true"},
  };
  int made = 0;
  for (const auto& c : cases) {
    const auto doc = exportWith(L"Wall " + std::to_wstring(++made),
                                {{1, fileMap(L"a.png", 1.0, mapperOf({}, c.u, c.v, c.autoTransform))}});
    EXPECT_EQ(attribute(doc, L"//BitmapParameters/Tiling", L"tile"), c.tile);
    EXPECT_EQ(attribute(doc, L"//BitmapParameters", L"autoTransform"), c.autoTransformText);
  }
}

TEST_F(MaterialMapExchange, UvCoordinatesOfMappers) {
  const float pi = std::numbers::pi_v<float>;
  // A row's length is its scale, and the shift is divided by it: scales 2 and 4 with shifts 1 and
  // 2 give offsets of 0.5 each. The angle comes from the first row and is kept from 0 to 2 pi, so
  // an m01 of 1 gives 3 pi / 2, not -pi / 2. A row of length zero gives scale 0, offset 0 and pi /
  // 2. The real-world switch is on when units are set and the mapper does not follow the object;
  // only then does the ratio apply.
  const struct {
    const char* name;
    short insunits;
    NyGiMapper mapper;
    int units;
    UvValues expected;
  } cases[] = {
      {"identity", 1, mapperOf({}), 0, {0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0}},
      {"m01 of 1", 1, mapperOf(matrix(0, 1, -1, 0)), 0, {0, 0, 0, 1, 1, 1, 2 * pi - pi / 2, 1, 1, 0, 0}},
      {"m01 of -1", 1, mapperOf(matrix(0, -1, 1, 0)), 0, {0, 0, 0, 1, 1, 1, pi / 2, 1, 1, 0, 0}},
      {"offsets are in scaled units",
       1,
       mapperOf(matrix(2, 0, 0, 4, 1, 2)),
       0,
       {0.5f, 0.5f, 0, 2, 4, 1, 0, 1, 1, 0, 0}},
      {"millimetres on inches",
       1,
       mapperOf(matrix(2, 0, 0, 2)),
       4,
       {0, 0, 0, 2 * 0.0393701f, 2 * 0.0393701f, 1, 0, 1, 1, 1, 0}},
      {"following the object",
       1,
       mapperOf(matrix(2, 0, 0, 2), NyGiMapper::kTile, NyGiMapper::kTile, NyGiMapper::kObject),
       4,
       {0, 0, 0, 2, 2, 1, 0, 1, 1, 0, 0}},
      {"units without INSUNITS", 0, mapperOf(matrix(2, 0, 0, 2)), 4, {0, 0, 0, 2, 2, 1, 0, 1, 1, 1, 0}},
      // Tiling 3 has no legacy mode: the fresh value stays.
      {"clamp and mirror",
       1,
       mapperOf({}, NyGiMapper::kClamp, NyGiMapper::kMirror),
       0,
       {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0}},
      {"zero-length row", 1, mapperOf(matrix(0, 0, 0, 1, 5, 0)), 0, {0, 0, 0, 0, 1, 1, pi / 2, 1, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The ratio is looked up during the export, so the drawing's unit must be set before it.
    setInsunits(c.insunits);
    const UvValues v = exportUv(c.mapper, c.units);
    EXPECT_FLOAT_EQ(v.uOffset, c.expected.uOffset);
    EXPECT_FLOAT_EQ(v.vOffset, c.expected.vOffset);
    EXPECT_FLOAT_EQ(v.wOffset, 0.0f);
    // The table writes the ratio as 0.0393701, rounded, so the scales are compared with a small
    // tolerance.
    EXPECT_NEAR(v.uScale, c.expected.uScale, 1e-6);
    EXPECT_NEAR(v.vScale, c.expected.vScale, 1e-6);
    EXPECT_FLOAT_EQ(v.wScale, 1.0f);
    EXPECT_NEAR(v.angle, c.expected.angle, 1e-6);
    EXPECT_EQ(v.uTiling, c.expected.uTiling);
    EXPECT_EQ(v.vTiling, c.expected.vTiling);
    EXPECT_EQ(v.realWorld, c.expected.realWorld);
    EXPECT_EQ(v.mappingKind, 0);
  }
}

TEST_F(MaterialMapExchange, XyzCoordinatesAreAlwaysInDrawingUnits) {
  setInsunits(1);
  // The shifts are again divided by the scales: 2 / 2, 8 / 4 and, with the z values set below, 1 /
  // 0.5 give offsets of 1, 2 and 2.
  NyGeMatrix3d m = matrix(2, 0, 0, 4, 2, 8);
  m(2, 2) = 0.5;
  m(2, 3) = 1;
  // For UV coordinates, following the object turns the real-world switch and the ratio off. Here
  // both values must give the same result, with the ratio applied to all three scales.
  for (const int autoTransform : {int(NyGiMapper::kNone), int(NyGiMapper::kObject)}) {
    CMaterialXmlExporter exporter(nullptr);
    CComPtr<IXyzCoordinates> xyz;
    ASSERT_EQ(exporter.ExportXyzCoordinates(
                  xyz, mapperOf(m, NyGiMapper::kTile, NyGiMapper::kTile, autoTransform), 4),
              S_OK);
    CComPtr<ICoordinateParts> parts;
    ASSERT_EQ(xyz->get_Parts(&parts), S_OK);
    const UvValues v = readParts(parts);
    EXPECT_EQ(v.realWorld, 1) << "whatever the auto transform";
    EXPECT_FLOAT_EQ(v.uOffset, 1.0f);
    EXPECT_FLOAT_EQ(v.vOffset, 2.0f);
    EXPECT_FLOAT_EQ(v.wOffset, 2.0f);
    EXPECT_NEAR(v.uScale, 2 * 0.0393701, 1e-6);
    EXPECT_NEAR(v.wScale, 0.5 * 0.0393701, 1e-6);
  }
}

// The three-dimensional scales come back into the material's units, so that a round trip does not
// grow them by the ratio.
TEST_F(MaterialMapExchange, XyzCoordinatesMakeTheRoundTripInAnotherUnit) {
  // The first two rows have a ratio far from 1 in either direction. The other two have no unit on
  // one side, so their ratio is 1.
  const struct {
    short insunits;
    int units;
  } cases[] = {{1, 4}, {4, 1}, {1, 0}, {0, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "INSUNITS " << c.insunits << ", units " << c.units);
    setInsunits(c.insunits);
    const double angle = 0.6;
    NyGeMatrix3d turn;
    turn(0, 0) = std::cos(angle);
    turn(0, 1) = -std::sin(angle);
    turn(1, 0) = std::sin(angle);
    turn(1, 1) = std::cos(angle);
    NyGeMatrix3d scale;
    scale(0, 0) = 3;
    scale(1, 1) = 0.25;
    scale(2, 2) = 2;
    // The order puts the shift in scaled units: the translation 0.5, -1, 4 becomes 1.5, -0.25, 8
    // in the last column. Each row then has the length of its scale, so the export can take scale,
    // offset and angle apart again.
    const NyGeMatrix3d placed = scale * NyGeMatrix3d::translation(NyGeVector3d(0.5, -1, 4)) * turn;
    CMaterialXmlExporter exporter(nullptr);
    CComPtr<IXyzCoordinates> xyz;
    ASSERT_EQ(exporter.ExportXyzCoordinates(xyz, mapperOf(placed), c.units), S_OK);
    CMaterialXmlImporter importer(nullptr);
    NyGiMapper back;
    // The import must be given the same units as the export, as it divides by the ratio that the
    // export multiplied with.
    ASSERT_EQ(importer.ImportXyzTransform(xyz, back, c.units), S_OK);
    for (int row = 0; row < 3; ++row) {
      // Column 3 is the shift. The fixed bottom row is left out.
      for (int column = 0; column < 4; ++column) {
        // Relative for large values with a floor of 2e-6, so the z shift of 8 may be off by
        // 1.6e-5.
        EXPECT_NEAR(back.transform()(row, column), placed(row, column),
                    2e-6 * std::max(1.0, std::abs(placed(row, column))))
            << row << "," << column;
      }
    }
  }
}

TEST_F(MaterialMapExchange, TheAngleIsTheSameWithAndWithoutTheRatio) {
  setInsunits(1);
  // The first row is scaled by 2 and the second by 1, so the angle must also be independent of
  // unequal scales. The ratio multiplies both entries of the first row alike and cannot turn it.
  const NyGiMapper turned =
      mapperOf(matrix(std::cos(0.7) * 2, -std::sin(0.7) * 2, std::sin(0.7), std::cos(0.7)));
  EXPECT_NEAR(exportUv(turned, 4).angle, exportUv(turned, 0).angle, 1e-6);
  EXPECT_NEAR(exportUv(turned, 0).angle, 0.7, 1e-6);
}

TEST_F(MaterialMapExchange, BlendFactorsChannelsAndSwitchesComeIn) {
  // Bump amounts are halved around the middle: 0 gives 0.5, 1000 gives 1 and -1000 gives 0. The
  // others are percentages held to 0 to 1, so 150 gives 1 and -5 gives 0. Legacy channels 24 and 6
  // both lead to opacity. A map that is switched off still comes in with its blend factor, but
  // without its flag.
  const struct {
    int legacyChannel;
    int amount;
    int enabled;
    int channel;  // 0: skipped
    double blend;
    bool flag;
  } cases[] = {
      {8, 0, 1, 3, 0.5, true},   {8, 1000, 1, 3, 1.0, true}, {8, -1000, 1, 3, 0.0, true},
      {1, 150, 1, 1, 1.0, true}, {1, -5, 1, 1, 0.0, true},   {1, 40, 0, 1, 0.4, false},
      {24, 30, 1, 2, 0.3, true}, {6, 70, 1, 2, 0.7, true},   {9, 100, 1, 4, 1.0, true},
      {3, 100, 1, 0, 0, false},
  };
  // Indexed by the tests' channel number; entry 0 fills the unused place.
  constexpr int kFlags[] = {0, NyDbMaterial::kUseDiffuse, NyDbMaterial::kUseOpacity, NyDbMaterial::kUseBump,
                            NyDbMaterial::kUseReflection};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "channel " << c.legacyChannel << ", amount " << c.amount);
    // This import resets the channels first, so a map from the previous case cannot be counted in
    // the checks below.
    const NyDbObjectId id =
        importWith(channelMap(c.legacyChannel, c.amount, c.enabled), bitmap(uvParts(1, 1, 1)));
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    for (int channel = 1; channel <= 4; ++channel) {
      const NyGiMaterialMap map = mapOf(*material.object(), channel);
      EXPECT_EQ(map.hasImageFile(), channel == c.channel) << "channel " << channel;
    }
    // Compared as a whole, so a flag set for any other channel fails too.
    EXPECT_EQ(material->channelFlags(), c.flag ? kFlags[c.channel] : 0);
    if (c.channel == 0) continue;
    const NyGiMaterialMap map = mapOf(*material.object(), c.channel);
    EXPECT_NEAR(map.blendFactor(), c.blend, 1e-12);
    EXPECT_EQ(map.sourceFileName(), L"korb_brick.png");
  }
}

TEST_F(MaterialMapExchange, UvPartsBecomeTheMapper) {
  // The import divides by the ratio: a scale of 1 in inches becomes 1 / 25.4 in a millimetre
  // drawing. Without the real-world switch the scale stays 1 and the stored unit becomes 0,
  // although the XML names unit 1. A tile of 1 crops both directions, whatever the axis parts say.
  const struct {
    const char* name;
    short insunits;
    int unitIndex;
    std::wstring bitmap;
    double uScale;
    NyGiMapper::Tiling u, v;
    int autoTransform;
    int unitsAfter;
  } cases[] = {
      {"inches in a millimetre drawing", 4, 1, bitmap(uvParts(1, 1, 1)), 1 / 25.4, NyGiMapper::kTile,
       NyGiMapper::kTile, NyGiMapper::kNone, 1},
      {"no real-world scale", 4, 1, bitmap(uvParts(1, 1, 0)), 1, NyGiMapper::kTile, NyGiMapper::kTile,
       NyGiMapper::kNone, 0},
      {"tiling mode 0 mirrors", 1, 0, bitmap(uvParts(1, 0, 1)), 1, NyGiMapper::kMirror, NyGiMapper::kTile,
       NyGiMapper::kNone, 0},
      {"tiling mode 7 tiles", 1, 0, bitmap(uvParts(1, 7, 1)), 1, NyGiMapper::kTile, NyGiMapper::kTile,
       NyGiMapper::kNone, 0},
      {"tile 1 crops both", 1, 0, bitmap(uvParts(1, 0, 1), L"false", 1), 1, NyGiMapper::kCrop,
       NyGiMapper::kCrop, NyGiMapper::kNone, 0},
      {"auto transform", 1, 0, bitmap(uvParts(2, 1, 1), L"true"), 2, NyGiMapper::kTile, NyGiMapper::kTile,
       NyGiMapper::kObject, 0},
  };
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setInsunits(c.insunits);
    const std::wstring name = L"In " + std::to_wstring(++made);
    const NyDbObjectId id = importWith(channelMap(1, 100), c.bitmap, c.unitIndex);
    // Opened for writing because the material is renamed at the end of the loop.
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    const NyGiMapper mapper = mapOf(*material.object(), 1).mapper();
    EXPECT_NEAR(mapper.transform()(0, 0), c.uScale, 1e-7);
    EXPECT_EQ(mapper.projection(), NyGiMapper::kBox);
    EXPECT_EQ(mapper.uTiling(), c.u);
    EXPECT_EQ(mapper.vTiling(), c.v);
    EXPECT_EQ(mapper.autoTransform(), c.autoTransform);
    // The unit is kept in the material's extended data, where group code 1070 is a 16-bit integer.
    EXPECT_EQ(materialXdataValue(material.object(), kXdataUnits, 1070, -1), c.unitsAfter);
    // The next case starts from a fresh material.
    material->setName(name.c_str());
  }
}

TEST_F(MaterialMapExchange, CoordinatesThatAreNotUvKeepTheMapsPlacement) {
  const NyDbObjectId id = addMaterial(L"In");
  // Every property differs from a default mapper, so what the import keeps can be told from what
  // it sets anew.
  const NyGiMapper placed =
      mapperOf(matrix(3, 0, 0, 3, 1, 1), NyGiMapper::kMirror, NyGiMapper::kCrop, NyGiMapper::kObject);
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    setMap(*material.object(), 1, fileMap(L"old.png", 1.0, placed));
  }
  ASSERT_EQ(importedMap(id, 1).mapper(), placed);
  // The coordinates holder contains a colour instead of UV coordinates. The channels must be kept
  // here, since the usual reset would remove the placement under test.
  importWith(
      channelMap(1, 100),
      L"<Bitmap><BitmapParameters autoTransform=\"false\"><File fileName=\"new.png\"/></BitmapParameters>"
      L"<CoordinatesHolder><ColorRGB red=\"1\" green=\"2\" blue=\"3\" byObject=\"false\"/>"
      L"</CoordinatesHolder></Bitmap>",
      0, true);
  const NyGiMaterialMap map = importedMap(id, 1);
  EXPECT_EQ(map.sourceFileName(), L"new.png");
  EXPECT_EQ(map.mapper().transform(), placed.transform());
  // The XML says autoTransform false, yet the old value stays: without UV coordinates that switch
  // is not taken over.
  EXPECT_EQ(map.mapper().autoTransform(), NyGiMapper::kObject);
  // The tilings do not stay, though. The old mirror and crop both become plain tiling.
  EXPECT_EQ(map.mapper().uTiling(), NyGiMapper::kTile);
  EXPECT_EQ(map.mapper().vTiling(), NyGiMapper::kTile);
}

TEST_F(MaterialMapExchange, BadMapsAreSkippedAndChangeNothingElse) {
  Korb::Testkit::ComFailureScope scope;
  const NyDbObjectId id = addMaterial(L"In");
  const NyGiMaterialMap kept = fileMap(L"kept.png", 0.5);
  // Puts the known map back before each case, so that a map replaced in one case cannot affect the
  // next.
  const auto prepare = [&] {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    setMap(*material.object(), 1, kept);
  };
  prepare();
  // The channel map is well formed, but its id differs from that of the only texture entry.
  importWith(channelMap(1, 100, 1, L"{99999999-2222-3333-4444-555555555555}"), bitmap(uvParts(1, 1, 1)), 0,
             true);
  EXPECT_EQ(importedMap(id, 1), kept) << "a channel map that names no entry";
  prepare();
  // The ids match here, but the entry holds no bitmap.
  importWith(channelMap(1, 100), L"", 0, true);
  EXPECT_EQ(importedMap(id, 1), kept) << "an entry without a texture";
  prepare();
  importWith(channelMap(12, 100), bitmap(uvParts(1, 1, 1)), 0, true);
  EXPECT_EQ(importedMap(id, 1), kept) << "an unknown channel";
  prepare();
  // Arranged last, since it would affect the bitmaps of the other cases too. S_FALSE is a success
  // code for COM, but it comes without parameters, so the map has to be skipped.
  Korb::Testkit::failComOperation(L"ILegacyBitmap::get_BitmapParameters", S_FALSE);
  importWith(channelMap(1, 100), bitmap(uvParts(1, 1, 1)), 0, true);
  EXPECT_EQ(importedMap(id, 1), kept) << "a bitmap without parameters";
  Korb::Testkit::clearComFailures();
}

}  // namespace
