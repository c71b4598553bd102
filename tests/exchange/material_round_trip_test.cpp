// Each material of the legacy material set, exported into a tool and imported into a fresh material,
// comes back in every value the legacy form carries; a value it does not carry is a row that says
// what it becomes.
#include <algorithm>
#include <cmath>
#include <functional>

#include "exchange/mapper_variant.h"
#include "exchange/material_xdata.h"
#include "exchange/material_xml_importer.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/win/text.h"
#include "tests/exchange/exchange_test_support.h"

namespace Korb::Examples {
void PrintTo(const LegacyMaterialRecipe& recipe, std::ostream* out) {
  *out << Korb::toUtf8(recipe.name);
}
}  // namespace Korb::Examples

namespace {

using Korb::Examples::LegacyMaterialRecipe;

struct Field {
  const char* name;
  std::function<double(const NyDbMaterial&)> read;
  // What the value becomes after the trip; empty: the original value (compared at single precision,
  // the legacy form's).
  std::function<double(const NyDbMaterial& original)> becomes;
};

double xdataValue(const NyDbMaterial& m, int item, int groupCode) {
  return materialXdataValue(&m, item, groupCode, -1);
}

// The map of channel 1 diffuse, 2 opacity, 3 bump, 4 reflection.
NyGiMaterialMap mapOf(const NyDbMaterial& m, int channel) {
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  double value = 0;
  if (channel == 1) m.getDiffuse(colour, map);
  if (channel == 2) m.getOpacity(value, map);
  if (channel == 3) m.getBump(map);
  if (channel == 4) m.getReflection(map);
  return map;
}

constexpr int kChannelFlag[] = {NyDbMaterial::kUseDiffuse, NyDbMaterial::kUseOpacity, NyDbMaterial::kUseBump,
                                NyDbMaterial::kUseReflection};

// A map that travels: an image file, or wood or marble.
bool travels(const NyGiMaterialMap& map) {
  return map.hasImageFile() || (map.source() == NyGiMaterialMap::kProcedural && map.texture());
}

bool textured(const NyDbMaterial& m) {
  for (int channel = 1; channel <= 4; ++channel) {
    if (travels(mapOf(m, channel))) return true;
  }
  return false;
}

// Scales that follow the object are not in the material's units.
bool followsObject(const NyDbMaterial& m) {
  for (int channel = 1; channel <= 4; ++channel) {
    const NyGiMaterialMap map = mapOf(m, channel);
    if (map.hasImageFile() && map.mapper().autoTransform() == NyGiMapper::kObject) return true;
  }
  return false;
}

// An image of a procedural texture comes back with its file as the import's search finds it, and
// without a file name when it finds it nowhere.
NyGiVariant withFilesAsFound(const NyGiVariant& definition) {
  if (definition.type() != NyGiVariant::kTable) return definition;
  NyGiVariant found(NyGiVariant::kTable);
  for (int i = 0; i < definition.getElemCount(); ++i) {
    const auto* element = definition.elemAt(i);
    found.setElem(element->first, withFilesAsFound(element->second));
  }
  const NyGiVariant* shader = definition.getElem(L"Shader");
  const NyGiVariant* file = definition.getElem(L"FileName");
  if (!shader || !file || shader->asString() != L"Image") return found;
  std::wstring path = file->asString();
  if (CMaterialXmlImporter(nullptr).ResolveTextureFilePath(path) == S_OK) {
    found.setElem(L"FileName", NyGiVariant(path));
  } else {
    found.deleteElem(L"FileName");
  }
  return found;
}

const std::vector<Field>& fields() {
  static const std::vector<Field> table = {
      {"diffuse red", [](const NyDbMaterial& m) { return m.diffuseColor().red(); }, {}},
      {"diffuse green", [](const NyDbMaterial& m) { return m.diffuseColor().green(); }, {}},
      {"diffuse blue", [](const NyDbMaterial& m) { return m.diffuseColor().blue(); }, {}},
      {"diffuse from the object",
       [](const NyDbMaterial& m) {
         NyGiMaterialColor c;
         NyGiMaterialMap map;
         m.getDiffuse(c, map);
         return double(c.method());
       },
       {}},
      {"gloss",
       [](const NyDbMaterial& m) {
         NyGiMaterialColor c;
         NyGiMaterialMap map;
         double gloss = 0;
         m.getSpecular(c, map, gloss);
         return gloss;
       },
       {}},
      {"opacity",
       [](const NyDbMaterial& m) {
         double value = 0;
         NyGiMaterialMap map;
         m.getOpacity(value, map);
         return value;
       },
       {}},
      {"refraction",
       [](const NyDbMaterial& m) {
         double value = 0;
         NyGiMaterialMap map;
         m.getRefraction(value, map);
         return value;
       },
       {}},
      {"translucence", [](const NyDbMaterial& m) { return m.translucence(); }, {}},
      {"luminance mode", [](const NyDbMaterial& m) { return double(m.luminanceMode()); }, {}},
      // In luminance mode 0 only the self-illumination travels, and the other way round.
      {"luminance", [](const NyDbMaterial& m) { return m.luminance(); },
       [](const NyDbMaterial& m) { return m.luminanceMode() == 1 ? m.luminance() : 0.0; }},
      {"self-illumination", [](const NyDbMaterial& m) { return m.selfIllumination(); },
       [](const NyDbMaterial& m) { return m.luminanceMode() == 0 ? m.selfIllumination() : 0.0; }},
      {"two-sided", [](const NyDbMaterial& m) { return double(m.twoSided()); }, {}},
      {"colour bleed scale", [](const NyDbMaterial& m) { return m.colorBleedScale(); }, {}},
      {"indirect bump scale", [](const NyDbMaterial& m) { return m.indirectBumpScale(); }, {}},
      {"reflectance scale", [](const NyDbMaterial& m) { return m.reflectanceScale(); }, {}},
      {"transmittance scale", [](const NyDbMaterial& m) { return m.transmittanceScale(); }, {}},
      {"mode", [](const NyDbMaterial& m) { return double(m.mode()); }, {}},
      {"illumination model", [](const NyDbMaterial& m) { return double(m.illuminationModel()); }, {}},
      {"legacy root value", [](const NyDbMaterial& m) { return xdataValue(m, kXdataLegacyRoot, 1070); }, {}},
      {"flags", [](const NyDbMaterial& m) { return xdataValue(m, kXdataFlags, 1071); }, {}},
      // In the luminance kind only the template's colour carries the reflectivity, scaled in; the
      // import does not read it back. The channel kind's extended parameters carry it.
      {"reflectivity", [](const NyDbMaterial& m) { return m.reflectivity(); },
       [](const NyDbMaterial& m) { return m.mode() == 1 ? m.reflectivity() : 1.0; }},
      // The units travel with textures, unless a texture follows the object; a map set without
      // textures sets them to none.
      {"units", [](const NyDbMaterial& m) { return xdataValue(m, kXdataUnits, 1070); },
       [](const NyDbMaterial& m) {
         return textured(m) && !followsObject(m) ? xdataValue(m, kXdataUnits, 1070) : 0.0;
       }},
      // The luminance kind writes which maps are on but imports the channels from its textures:
      // the flags of channels without a map do not travel.
      {"channel flags", [](const NyDbMaterial& m) { return double(m.channelFlags()); },
       [](const NyDbMaterial& m) {
         int flags = 0;
         for (int channel = 1; channel <= 4; ++channel) {
           if (travels(mapOf(m, channel))) flags |= m.channelFlags() & kChannelFlag[channel - 1];
         }
         return double(flags);
       }},
      // The luminance kind carries no ambient colour: the reset's grey. The channel kind's record does.
      {"ambient red",
       [](const NyDbMaterial& m) {
         NyGiMaterialColor c;
         m.getAmbient(c);
         return double(c.color().red());
       },
       [](const NyDbMaterial& m) {
         NyGiMaterialColor c;
         m.getAmbient(c);
         return m.mode() == 1 ? double(c.color().red()) : 128.0;
       }},
  };
  return table;
}

class MaterialRoundTrip : public ExchangeTest, public testing::WithParamInterface<LegacyMaterialRecipe> {};

TEST_P(MaterialRoundTrip, EveryValueComesBackOrBecomesWhatItsRowSays) {
  const LegacyMaterialRecipe& original = GetParam();
  const NyDbObjectId id = addMaterial(original.name, &original);
  CComBSTR text;
  ASSERT_EQ(exportMaterialXmlById(id, &text), 1);
  const auto tool = parse(L"<Tool><Properties><ItemName>Back</ItemName></Properties><Data/></Tool>");
  ASSERT_EQ(writeToolXml(toolData(tool), text.Detach()), 1);
  NyDbObjectId backId;
  ASSERT_EQ(importToolMaterial(drawing(), toolData(tool), backId), 1);
  NyDbObjectPointer<NyDbMaterial> before(id, NyDb::kForRead);
  NyDbObjectPointer<NyDbMaterial> after(backId, NyDb::kForRead);
  for (const Field& field : fields()) {
    const double expected = field.becomes ? field.becomes(*before.object()) : field.read(*before.object());
    // The legacy form keeps numbers in single precision, some of them divided by 100.
    EXPECT_NEAR(field.read(*after.object()), expected, 2e-7 * std::max(1.0, std::abs(expected)))
        << field.name;
  }
  for (int channel = 1; channel <= 4; ++channel) {
    const NyGiMaterialMap was = mapOf(*before.object(), channel);
    const NyGiMaterialMap is = mapOf(*after.object(), channel);
    SCOPED_TRACE(testing::Message() << "channel " << channel);
    if (!travels(was)) {
      EXPECT_EQ(is, NyGiMaterialMap()) << "a channel without a texture keeps no map";
      continue;
    }
    if (!was.hasImageFile()) {
      EXPECT_EQ(is.source(), NyGiMaterialMap::kProcedural);
      ASSERT_NE(is.texture(), nullptr);
      const auto* generic = NyGiGenericTexture::cast(was.texture());
      const NyGiGenericTexture expected(generic ? withFilesAsFound(generic->definition()) : NyGiVariant());
      EXPECT_TRUE(is.texture()->equals(generic ? expected : *was.texture()))
          << "procedural textures come back as they were";
      EXPECT_NEAR(is.blendFactor(), was.blendFactor(), 1e-9);
      NyGiMapper own = NyGiMaterialMap().mapper();
      if (generic) mapperFromVariant(generic->definition().getElem(L"Mapper"), own);
      // Wood's and marble's mapper does not travel; a generic texture's is its definition's.
      EXPECT_EQ(is.mapper(), own);
      continue;
    }
    EXPECT_EQ(is.source(), NyGiMaterialMap::kFile);
    EXPECT_EQ(is.sourceFileName(), was.sourceFileName());
    // Blend factors travel as whole percents, the bump's in two-thousandths.
    EXPECT_NEAR(is.blendFactor(), was.blendFactor(), 1e-9);
    EXPECT_EQ(is.mapper().projection(), NyGiMapper::kBox) << "the map's own mapper becomes a box";
    EXPECT_EQ(is.mapper().uTiling(), was.mapper().uTiling());
    EXPECT_EQ(is.mapper().vTiling(), was.mapper().vTiling());
    EXPECT_EQ(is.mapper().autoTransform(), was.mapper().autoTransform());
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        const double expected = was.mapper().transform()(row, column);
        EXPECT_NEAR(is.mapper().transform()(row, column), expected, 2e-6 * std::max(1.0, std::abs(expected)))
            << "transform " << row << "," << column;
      }
    }
  }
  std::wstring t1, t2;
  getMaterialXdataString(before.object(), t1);
  getMaterialXdataString(after.object(), t2);
  // Only the luminance kind's template carries a name.
  EXPECT_EQ(t2, before->mode() == 1 ? std::wstring() : t1) << "template name";
  EXPECT_EQ(after->description(), before->description());
  // Library asset data travels as it is; a material without it gives an asset converted from its
  // channels on both sides.
  std::vector<unsigned char> dataBefore, dataAfter;
  std::wstring name;
  nydbGetMaterialBlob(before.object(), false, dataBefore, name);
  nydbGetMaterialBlob(after.object(), false, dataAfter, name);
  ASSERT_EQ(dataAfter.empty(), dataBefore.empty());
  ASSERT_NE(after->getTorvMaterialData(), nullptr);
  EXPECT_EQ(after->getTorvMaterialFlags() & 1, dataBefore.empty() ? 1 : 0) << "the converted mark";
  if (!dataBefore.empty()) {
    EXPECT_TRUE(after->getTorvMaterialData()->isEqual(*before->getTorvMaterialData()))
        << "library asset data";
    std::vector<unsigned char> extraBefore, extraAfter;
    nydbGetMaterialBlob(before.object(), true, extraBefore, name);
    nydbGetMaterialBlob(after.object(), true, extraAfter, name);
    EXPECT_EQ(extraAfter, extraBefore) << "the asset data's second part";
  }
}

INSTANTIATE_TEST_SUITE_P(Set, MaterialRoundTrip, testing::ValuesIn(Korb::Examples::legacyMaterialSet()),
                         [](const auto& info) {
                           std::string name = Korb::toUtf8(info.param.name);
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
