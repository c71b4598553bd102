// The host's wood and marble through the legacy material XML: the wood/marble map with its named
// properties and fixed coordinates, their import by exact names, the kinds it refuses, and the
// named-property operations themselves.
#include <string>
#include <vector>

#include "exchange/legacy_com.h"
#include "exchange/material_xml_exporter.h"
#include "exchange/material_xml_importer.h"
#include "exchange/named_properties.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/rx/rx_class.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

using Exchange::create;

// Each fixture test follows the same path: a diffuse map is set on a material and exported, or its
// XML is assembled by hand, and the result is either inspected by XPath or imported into a
// material named "In" whose diffuse map is read back. The map "In" held beforehand is chosen to
// differ from the expected outcome, so a value that was replaced can be told from one that was
// left alone. Loops erase "In" at the end of each pass, because the next pass adds it again. The
// last test needs no drawing and works on a property list directly.
NyGiWoodTexture oak() {
  NyGiWoodTexture wood;
  wood.setColor1(NyGiMaterialColor(NyCmEntityColor(160, 110, 60)));
  // The inherit method on the second colour is what the export test expects as "90 true", against
  // "160 false" for the first, so both states of the flag are covered by one texture.
  wood.setColor2(NyGiMaterialColor(NyCmEntityColor(90, 50, 20), NyGiMaterialColor::kInherit));
  // The three numbers differ, so swapped properties would show, and each is a power of two, so it
  // passes through float and decimal text without rounding.
  wood.setAxialNoise(0.5);
  wood.setRadialNoise(0.25);
  wood.setGrainThickness(0.125);
  return wood;
}

NyGiMarbleTexture carrara() {
  NyGiMarbleTexture marble;
  marble.setStoneColor(NyGiMaterialColor(NyCmEntityColor(235, 235, 230)));
  marble.setVeinColor(NyGiMaterialColor(NyCmEntityColor(70, 70, 80)));
  marble.setVeinSpacing(2.5);
  marble.setVeinWidth(0.75);
  return marble;
}

// Callers pass temporaries such as oak(), which are gone at the end of the calling expression
// while the map is still used, so this helper relies on setTexture not holding on to the bare
// pointer. The blend factor of 0.8 is what the export test looks for as an amount of 80.
NyGiMaterialMap proceduralMap(const NyGiMaterialTexture& texture, const NyGiMapper& mapper = {}) {
  NyGiMaterialMap map;
  map.setSource(NyGiMaterialMap::kProcedural);
  map.setTexture(&texture);
  map.setBlendFactor(0.8);
  map.setMapper(mapper);
  return map;
}

NyGiMaterialMap diffuseOf(const NyDbObjectId& id) {
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  material->getDiffuse(colour, map);
  return map;
}

void setDiffuse(const NyDbObjectId& id, const NyGiMaterialMap& map) {
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
  NyGiMaterialColor colour;
  // Colour and map are read and written as a pair, so the current colour is fetched to be handed
  // back unchanged; the old map is read only because the getter returns both.
  NyGiMaterialMap old;
  material->getDiffuse(colour, old);
  material->setDiffuse(colour, map);
}

class WoodMarbleExchange : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    nydbHostApplicationServices()->setWorkingDatabase(drawing());
  }

  // The material's XML with the diffuse map given, exported.
  std::wstring exportDiffuse(const wchar_t* name, const NyGiMaterialMap& map) {
    const NyDbObjectId id = addMaterial(name, &recipe(L"Brick"));
    setDiffuse(id, map);
    return exported(id);
  }

  // Imports the material XML into a material "In" whose diffuse map was `before`, keeping its
  // channels as they are; the id.
  NyDbObjectId importKeeping(const std::wstring& xml, const NyGiMaterialMap& before) {
    // The name matches the one in woodMarbleXml and the one passed to toolDocument. The write-open
    // pointer below is local, so it is gone before a caller opens the same id again through
    // diffuseOf.
    const NyDbObjectId id = addMaterial(L"In");
    setDiffuse(id, before);
    const auto tool = toolDocument(xml, L"In");
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    CMaterialXmlImporter importer(material.object());
    // A failed import is reported together with the XML but does not stop the helper; the id is
    // still returned and the caller's own checks run.
    EXPECT_EQ(importer.Import(select(tool, L"/Tool/Data/Material")), 1) << Korb::toUtf8(xml);
    return id;
  }

  // The material XML of a wood/marble map with the class id, switch and properties (each
  // "name", "float value") given.
  static std::wstring woodMarbleXml(int classId, int switch32,
                                    const std::vector<std::pair<std::wstring, std::wstring>>& floats) {
    std::wstring properties;
    // Every property gets id 6 and type 0 whatever its name, although the exporter gives thickness
    // id 8. A thickness that still arrives has therefore been found by name. Names and values are
    // pasted in unescaped, so they must be valid inside an XML attribute.
    for (const auto& [name, value] : floats) {
      properties += L"<NamedProperty id=\"6\" name=\"" + name +
                    L"\" type=\"0\"><FloatParameterValue value=\"" + value + L"\"/></NamedProperty>";
    }
    // The same id stands on the texture entry and in the channel's textureId, which is what ties
    // the Diffuse Color channel to this map; change both together.
    return L"<Material><Units factor=\"1\" units=\"0\"/><ArchitecturalMaterial name=\"In\"><MapSet><Textures>"
           L"<Items><TextureEntry id=\"{11111111-2222-3333-4444-555555555555}\" name=\"In\"><WoodMarbleMap "
           L"classId=\"" +
           std::to_wstring(classId) + L"\" switch32=\"" + std::to_wstring(switch32) +
           L"\"><ParameterBlocks><ParameterBlock switch=\"0\"><Properties>" + properties +
           L"</Properties></ParameterBlock></ParameterBlocks></WoodMarbleMap></TextureEntry></Items>"
           L"</Textures><Maps><ChannelMap textureId=\"{11111111-2222-3333-4444-555555555555}\" channel=\"1\" "
           L"label=\"Diffuse Color\" amount=\"100\" enabled=\"1\"/></Maps></MapSet></ArchitecturalMaterial>"
           L"</Material>";
  }
};

TEST_F(WoodMarbleExchange, WoodAndMarbleWriteTheirPropertiesInOrderWithFixedCoordinates) {
  const struct {
    const char* what;
    NyGiMaterialMap map;
    const wchar_t* classId;
    // Rows are in document order with ids running on from 2. A colour row's last text is the red
    // component and the byObject flag joined by a space, so red 160 that does not inherit reads
    // "160 false".
    std::vector<std::vector<std::wstring>> properties;  // name, id, type, value or colour
  } cases[] = {
      {"wood",
       proceduralMap(oak()),
       L"532",
       {{L"color1", L"2", L"2", L"160 false"},
        {L"color2", L"3", L"2", L"90 true"},
        {L"map1Enabled", L"4", L"4", L"1"},
        {L"map2Enabled", L"5", L"4", L"1"},
        {L"axialNoise", L"6", L"0", L"0.5"},
        {L"radialNoise", L"7", L"0", L"0.25"},
        {L"thickness", L"8", L"0", L"0.125"}}},
      {"marble",
       proceduralMap(carrara()),
       L"528",
       {{L"color1", L"2", L"2", L"235 false"},
        {L"color2", L"3", L"2", L"70 false"},
        {L"map1Enabled", L"4", L"4", L"1"},
        {L"map2Enabled", L"5", L"4", L"1"},
        {L"size", L"6", L"0", L"2.5"},
        {L"width", L"7", L"0", L"0.75"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring xml = exportDiffuse(Korb::fromUtf8(c.what).c_str(), c.map);
    ASSERT_FALSE(xml.empty());
    const auto doc = parse(xml);
    const std::wstring map = L"//TextureEntry/WoodMarbleMap";
    EXPECT_EQ(attribute(doc, map.c_str(), L"classId"), c.classId);
    EXPECT_EQ(attribute(doc, map.c_str(), L"switch32"), L"0");
    EXPECT_EQ(attribute(doc, L"//ChannelMap", L"label"), L"Diffuse Color");
    EXPECT_EQ(attribute(doc, L"//ChannelMap", L"amount"), L"80");
    EXPECT_EQ(attribute(doc, L"//TextureEntry", L"id"), attribute(doc, L"//ChannelMap", L"textureId"));
    const std::wstring parts = map + L"/CoordinatesHolder/CoordinateParts";
    EXPECT_EQ(attribute(doc, parts.c_str(), L"mappingKind"), L"3");
    for (const wchar_t* axis : {L"AxisPartU", L"AxisPartV", L"AxisPartW"}) {
      EXPECT_EQ(attribute(doc, (parts + L"/Items/" + axis + L"/TilingMode").c_str(), L"value"), L"1");
    }
    EXPECT_TRUE(select(doc, (parts + L"/Items/RotationPart").c_str()));
    const std::wstring properties = map + L"/ParameterBlocks/ParameterBlock/Properties/NamedProperty";
    CComPtr<IXMLDOMNodeList> found;
    doc->selectNodes(CComBSTR(properties.c_str()), &found);
    long count = 0;
    found->get_length(&count);
    // This has to be an assertion that stops the test: the loop below addresses one node per
    // expected row, and a missing or extra property would otherwise surface as confusing
    // mismatches.
    ASSERT_EQ(count, long(c.properties.size()));
    for (size_t i = 0; i < c.properties.size(); ++i) {
      const auto& row = c.properties[i];
      // The parentheses make the index count over the whole result instead of within each parent,
      // and XPath counts from 1, hence i + 1.
      const std::wstring at = L"(" + properties + L")[" + std::to_wstring(i + 1) + L"]";
      EXPECT_EQ(attribute(doc, at.c_str(), L"name"), row[0]);
      EXPECT_EQ(attribute(doc, at.c_str(), L"id"), row[1]);
      EXPECT_EQ(attribute(doc, at.c_str(), L"type"), row[2]);
      if (row[2] == L"2") {
        const std::wstring colour = at + L"/ColorParameterValue/ColorRGB";
        EXPECT_EQ(attribute(doc, colour.c_str(), L"red") + L" " + attribute(doc, colour.c_str(), L"byObject"),
                  row[3]);
      } else {
        const std::wstring value = at + (row[2] == L"4" ? L"/BoolParameterValue" : L"/FloatParameterValue");
        EXPECT_EQ(attribute(doc, value.c_str(), L"value"), row[3]);
      }
    }
  }
}

TEST_F(WoodMarbleExchange, NativeTexturesComeBackButTheirMapperStaysTheTargetsOwn) {
  const NyGiMapper exported(NyGiMapper::kBox, NyGeMatrix3d::scaling(4), NyGiMapper::kTile, NyGiMapper::kTile,
                            NyGiMapper::kNone);
  // The target differs from the exported mapper in every argument, so equality with it after the
  // import cannot come from the XML.
  const NyGiMapper target(NyGiMapper::kPlanar, NyGeMatrix3d::scaling(0.5), NyGiMapper::kMirror,
                          NyGiMapper::kCrop, NyGiMapper::kObject);
  const NyGiWoodTexture wood = oak();
  const NyGiMarbleTexture marble = carrara();
  // The casts give both list elements one type; a braced list of two different pointer types would
  // not compile here.
  for (const NyGiMaterialTexture* texture :
       {static_cast<const NyGiMaterialTexture*>(&wood), static_cast<const NyGiMaterialTexture*>(&marble)}) {
    SCOPED_TRACE(Korb::toUtf8(texture->isA()->name()));
    const std::wstring xml = exportDiffuse(texture->isA()->name(), proceduralMap(*texture, exported));
    NyGiMaterialMap before;
    before.setMapper(target);
    const NyGiMaterialMap after = diffuseOf(importKeeping(xml, before));
    EXPECT_EQ(after.source(), NyGiMaterialMap::kProcedural);
    ASSERT_NE(after.texture(), nullptr);
    EXPECT_TRUE(after.texture()->equals(*texture));
    EXPECT_EQ(after.mapper(), target);
    EXPECT_DOUBLE_EQ(after.blendFactor(), 0.8);
    NyDbObjectPointer<NyDbMaterial> in(materialNamed(L"In"), NyDb::kForWrite);
    in->erase();
  }
}

// The first case repeats thickness, and the later 0.75 wins over 0.5. With a capital T nothing
// matches, and the result of 0.0 instead of the old 0.125 shows that the import starts from a new
// texture and does not patch the old one. A class id of 530, or a switch of 1, leaves the old wood
// in place.
TEST_F(WoodMarbleExchange, TheNativeImportTakesOnlyItsOwnKindsAndExactNames) {
  const NyGiWoodTexture old = oak();
  const struct {
    const char* what;
    int classId, switch32;
    std::vector<std::pair<std::wstring, std::wstring>> floats;
    bool kept;  // the old texture stays
    double thickness;
  } cases[] = {
      {"wood", 532, 0, {{L"thickness", L"0.5"}, {L"thickness", L"0.75"}}, false, 0.75},
      {"a capital T", 532, 0, {{L"Thickness", L"0.5"}}, false, 0.0},
      {"class id 530", 530, 0, {{L"thickness", L"0.5"}}, true, 0.125},
      {"switch on", 528, 1, {{L"size", L"0.5"}}, true, 0.125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NyGiMaterialMap before = proceduralMap(old);
    // Starting from a file source makes the procedural result below an effect of the import, which
    // holds even for the two refused cases that keep their texture.
    before.setSource(NyGiMaterialMap::kFile);
    const NyGiMaterialMap after =
        diffuseOf(importKeeping(woodMarbleXml(c.classId, c.switch32, c.floats), before));
    EXPECT_EQ(after.source(), NyGiMaterialMap::kProcedural);
    const auto* wood = NyGiWoodTexture::cast(after.texture());
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->equals(old), c.kept);
    EXPECT_EQ(wood->grainThickness(), c.thickness);
    NyDbObjectPointer<NyDbMaterial> in(materialNamed(L"In"), NyDb::kForWrite);
    in->erase();
  }
}

TEST_F(WoodMarbleExchange, AMapWithoutParameterBlocksLeavesTheChannelAsItWas) {
  std::wstring xml = woodMarbleXml(532, 0, {});
  const std::wstring block =
      L"<ParameterBlocks><ParameterBlock switch=\"0\"><Properties></Properties>"
      L"</ParameterBlock></ParameterBlocks>";
  // The literal must match what woodMarbleXml writes for an empty property list. If the two drift
  // apart, find returns npos and replace throws out_of_range.
  xml.replace(xml.find(block), block.size(), L"");
  const NyGiMaterialMap before = proceduralMap(oak());
  // The source is set to file while the texture stays, so the checks can see that neither was
  // touched; with parameter blocks present, the source would have turned procedural.
  NyGiMaterialMap file = before;
  file.setSource(NyGiMaterialMap::kFile);
  const NyGiMaterialMap after = diffuseOf(importKeeping(xml, file));
  EXPECT_EQ(after.source(), NyGiMaterialMap::kFile);
  ASSERT_NE(after.texture(), nullptr);
  EXPECT_TRUE(after.texture()->equals(*before.texture()));
}

// With no list to add to, the general form answers E_INVALIDARG while the bool, float and colour
// forms answer E_FAIL. Five properties are then added and read back by zero-based position, so the
// order of the additions matters to the checks.
TEST(NamedProperties, TypedFormsWriteTheirValueObjectsAndRefuseAMissingOwner) {
  CComPtr<INamedPropertyList> list;
  ASSERT_EQ(create(list), S_OK);
  CComPtr<INamedProperty> property;
  EXPECT_EQ(addNamedProperty(L"x", nullptr, 1, 0, property), E_INVALIDARG);
  EXPECT_EQ(addNamedBoolProperty(L"x", nullptr, true, 4), E_FAIL);
  EXPECT_EQ(addNamedFloatProperty(L"x", nullptr, 1.0f, 6, 0), E_FAIL);
  EXPECT_EQ(addNamedColorProperty(L"x", nullptr, NyCmColor(), 2), E_FAIL);

  ASSERT_EQ(addNamedBoolProperty(L"on", list, true, 4), S_OK);
  ASSERT_EQ(addNamedIntProperty(L"count", list, -3, 9, 1), S_OK);
  ASSERT_EQ(addNamedColorProperty(L"true", list, NyCmColor::fromRGB(1, 2, 3), 2), S_OK);
  ASSERT_EQ(addNamedColorProperty(L"index", list, NyCmColor::fromIndex(5), 2), S_OK);
  ASSERT_EQ(addNamedMaterialColorProperty(L"object", list, NyGiMaterialColor(), 3), S_OK);
  LONG count = 0;
  list->get_Count(&count);
  ASSERT_EQ(count, 5);
  const auto item = [&](LONG i) {
    CComVariant held;
    list->get_Item(i, &held);
    return Exchange::kindOf<INamedProperty>(held);
  };
  LONG id = 0, value = 0;
  SHORT type = 0;
  CComVariant held;
  item(0)->get_Type(&type);
  item(0)->get_Value(&held);
  Exchange::kindOf<IBoolParameterValue>(held)->get_Value(&value);
  EXPECT_EQ(type, 4);
  // A true bool is held as the LONG 1, not as VARIANT_TRUE, which is -1.
  EXPECT_EQ(value, 1);
  item(1)->get_Id(&id);
  item(1)->get_Type(&type);
  // The getter overwrites its out variant without releasing what it holds, so the variant is
  // cleared before each reuse.
  held.Clear();
  item(1)->get_Value(&held);
  Exchange::kindOf<IIntParameterValue>(held)->get_Value(&value);
  EXPECT_EQ(id, 9);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(value, -3);
  // Expected flags for items 2 to 4: the RGB colour sets it, the indexed colour does not, and a
  // default material colour does. The loop subtracts 2 because the bool and the int come first in
  // the list.
  const VARIANT_BOOL byObject[] = {VARIANT_TRUE, VARIANT_FALSE, VARIANT_TRUE};
  for (LONG i = 2; i < 5; ++i) {
    held.Clear();
    item(i)->get_Value(&held);
    CComVariant colour;
    Exchange::kindOf<IColorParameterValue>(held)->get_Color(&colour);
    VARIANT_BOOL by = 0;
    Exchange::kindOf<ILegacyColor>(colour)->get_ByObject(&by);
    EXPECT_EQ(by, byObject[i - 2]) << i;
  }
}

}  // namespace
