// Textures of drawing materials in a render: a quad textured with four coloured quarters, mapped by
// each projection with its transform and tiling, shows the quarter the mapping puts at each point;
// a texture that is no image leaves the material's colour, with a warning.
#include <string>

#include "host/ed/command_line.h"
#include "host/gs/drawing_scene.h"
#include "host/gs/swatch_picture.h"
#include "host/img/rgba_png_file.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/gi_texture.h"
#include "hostapi/db/material.h"
#include "hostapi/db/region.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/text.h"
#include "tests/host/gs/gsys_test_support.h"
#include "tests/host/gs/raycast/render_test_support.h"

using namespace GsysTest;
using torvelin::platform::assets::Appearance;
using torvelin::platform::assets::IAssetInstance;

namespace {

// Red at the bottom left, green bottom right, blue top left, yellow top right.
void writeQuarters(const std::filesystem::path& path) {
  std::vector<std::uint8_t> rgba;
  const std::uint8_t colours[4][3] = {
      {0, 0, 255}, {255, 255, 0}, {255, 0, 0}, {0, 255, 0}};  // rows from the top
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint8_t* c = colours[(y < 4 ? 0 : 2) + (x < 4 ? 0 : 1)];
      rgba.insert(rgba.end(), {c[0], c[1], c[2], 255});
    }
  }
  std::string error;
  ASSERT_TRUE(Korb::Img::writeRgbaPngFile(path, 8, 8, rgba, error)) << error;
}

// The quarter colour a pixel shows: R, G, B, Y, or N for a neutral (untextured) grey.
char hueOf(Korb::Render::Bgra p) {
  const int r = p.r, g = p.g, b = p.b;
  if (std::abs(r - g) < 20 && std::abs(g - b) < 20) return 'N';
  if (r > 2 * b && g > 2 * b) return 'Y';
  if (r > g && r > b) return 'R';
  return g > b ? 'G' : 'B';
}

enum class Quad { Floor, Wall };  // in the plane z = 0 seen from above, or y = 0 seen from the front

struct Sample {
  double a, b;  // the point on the quad: x, and y (floor) or z (wall), within 0 to 2
  char hue;
};

struct ProjectionCase {
  const char* name;
  Quad quad;
  NyGiMapper mapper;
  NyGeMatrix3d mapTransform;
  std::vector<Sample> samples;
};

NyGeMatrix3d frameOfCube(double side) {
  return NyGeMatrix3d::alignCoordSys({0, 0, 0}, {side, 0, 0}, {0, side, 0}, {0, 0, side});
}

NyGiMapper mapperOf(NyGiMapper::Projection projection, const NyGeMatrix3d& transform,
                    NyGiMapper::Tiling tiling = NyGiMapper::kInheritTiling) {
  return {projection, transform, tiling, tiling, 0};
}

// u' = su u + tu, v' = sv v + tv.
NyGeMatrix3d uvTransform(double su, double tu, double sv, double tv) {
  NyGeMatrix3d m;
  m(0, 0) = su;
  m(0, 3) = tu;
  m(1, 1) = sv;
  m(1, 3) = tv;
  return m;
}

class GsysTextures : public DrawingTest {
 protected:
  NyDbObjectId texturedMaterial(const std::wstring& file, const NyGeMatrix3d& mapTransform,
                                const wchar_t* name = L"Quarters") {
    const NyDbObjectId id = addMaterial(name, {150, 150, 150});
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    NyGiMaterialMap map;
    map.setSource(NyGiMaterialMap::kFile);
    map.setSourceFileName(file);
    map.setMapper(mapperOf(NyGiMapper::kPlanar, mapTransform));
    material->setDiffuse(NyGiMaterialColor(NyCmEntityColor(150, 150, 150), NyGiMaterialColor::kOverride),
                         map);
    return id;
  }

  void addQuad(Quad quad, const NyDbObjectId& material, const NyGiMapper& mapper) {
    auto* region = new NyDbRegion;
    if (quad == Quad::Floor) {
      region->setLoop({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    } else {
      region->setLoop({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}});
    }
    region->setMaterial(material);
    region->setMaterialMapper(mapper);
    append(region);
  }

  // A parallel view that the quad fills exactly, 64 x 64 pixels.
  RenderTest::Rendered renderQuad(Quad quad) {
    Korb::Gs::DrawingSceneRequest sceneRequest;
    sceneRequest.drawables = {drawing()->modelSpaceId()};
    sceneRequest.viewportId = drawing()->currentViewportTableRecordId();
    Korb::Render::RenderRequest request;
    request.view.target = quad == Quad::Floor ? Korb::Render::Vec3d{1, 1, 0} : Korb::Render::Vec3d{1, 0, 1};
    request.view.viewDirection =
        quad == Quad::Floor ? Korb::Render::Vec3d{0, 0, 10} : Korb::Render::Vec3d{0, -10, 0};
    request.view.up = quad == Quad::Floor ? Korb::Render::Vec3d{0, 1, 0} : Korb::Render::Vec3d{0, 0, 1};
    request.view.perspective = false;
    request.view.fieldWidth = 2;
    request.view.imageWidth = request.view.imageHeight = 64;
    sceneRequest.view = request.view;
    request.scene = Korb::Gs::buildDrawingScene(sceneRequest);
    request.settings.level = 1;
    request.settings.threadCount = 2;
    return RenderTest::render(std::move(request));
  }

  static char hueAt(const RenderTest::Rendered& out, double a, double b) {
    return hueOf(RenderTest::framePixel(out.image, {int(a / 2 * 64), int(b / 2 * 64)}));
  }

  Korb::Testkit::TempFolder temp;
};

TEST_F(GsysTextures, EachProjectionPutsTheQuartersWhereItsMappingSays) {
  const NyGeMatrix3d identity;
  const std::vector<ProjectionCase> cases = {
      {"planar over the quad",
       Quad::Floor,
       mapperOf(NyGiMapper::kPlanar, frameOfCube(2)),
       identity,
       {{0.5, 0.5, 'R'}, {1.5, 0.5, 'G'}, {0.5, 1.5, 'B'}, {1.5, 1.5, 'Y'}}},
      {"planar turned a quarter",
       Quad::Floor,
       mapperOf(NyGiMapper::kPlanar,
                NyGeMatrix3d::alignCoordSys({2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, 0, 2})),
       identity,
       {{0.5, 0.5, 'B'}, {1.5, 0.5, 'R'}, {0.5, 1.5, 'Y'}, {1.5, 1.5, 'G'}}},
      {"box, top side",
       Quad::Floor,
       mapperOf(NyGiMapper::kBox, frameOfCube(2)),
       identity,
       {{0.5, 0.5, 'R'}, {1.5, 1.5, 'Y'}}},
      {"box, front side takes x and z",
       Quad::Wall,
       mapperOf(NyGiMapper::kBox, frameOfCube(2)),
       identity,
       {{0.5, 0.5, 'R'}, {1.5, 0.5, 'G'}, {0.5, 1.5, 'B'}, {1.5, 1.5, 'Y'}}},
      // Round the cube's vertical axis the front quarter of the turn spans u 1/8 to 3/8; the map
      // stretches it over the whole texture.
      {"cylinder",
       Quad::Wall,
       mapperOf(NyGiMapper::kCylinder, frameOfCube(2)),
       uvTransform(4, -0.5, 1, 0),
       {{0.3, 0.5, 'R'}, {1.7, 0.5, 'G'}, {0.3, 1.5, 'B'}, {1.7, 1.5, 'Y'}}},
      {"sphere",
       Quad::Wall,
       mapperOf(NyGiMapper::kSphere, frameOfCube(2)),
       uvTransform(4, -0.5, 2, -0.5),
       {{0.3, 0.4, 'R'}, {1.7, 0.4, 'G'}, {0.3, 1.6, 'B'}, {1.7, 1.6, 'Y'}}},
      // Twice as many copies: (1.75, 0.25) is at u 1.75, beyond the first copy.
      {"tiled",
       Quad::Floor,
       mapperOf(NyGiMapper::kPlanar, frameOfCube(2), NyGiMapper::kTile),
       uvTransform(2, 0, 2, 0),
       {{0.25, 0.25, 'R'}, {1.75, 0.25, 'G'}, {0.75, 0.25, 'G'}}},
      {"cropped",
       Quad::Floor,
       mapperOf(NyGiMapper::kPlanar, frameOfCube(2), NyGiMapper::kCrop),
       uvTransform(2, 0, 2, 0),
       {{0.25, 0.25, 'R'}, {1.75, 0.25, 'N'}, {1.75, 1.75, 'N'}}},
      {"mirrored",
       Quad::Floor,
       mapperOf(NyGiMapper::kPlanar, frameOfCube(2), NyGiMapper::kMirror),
       uvTransform(2, 0, 2, 0),
       {{1.75, 0.25, 'R'}, {1.25, 0.25, 'G'}}},
      {"clamped",
       Quad::Floor,
       mapperOf(NyGiMapper::kPlanar, frameOfCube(2), NyGiMapper::kClamp),
       uvTransform(2, 0, 2, 0),
       {{1.75, 0.25, 'G'}, {1.75, 1.75, 'Y'}}},
      // Kept in the object's frame: the unit transform spans the quad's extents.
      {"object frame", Quad::Floor, mapperOf(NyGiMapper::kPlanar, identity), identity, {}},
  };
  writeQuarters(temp / "quarters.png");
  for (ProjectionCase c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Sample> samples = c.samples;
    if (samples.empty()) {
      c.mapper.setAutoTransform(NyGiMapper::kObject);
      samples = {{0.5, 0.5, 'R'}, {1.5, 1.5, 'Y'}};
    }
    {
      NyDbObjectPointer<NyDbBlockTableRecord> model(drawing()->modelSpaceId(), NyDb::kForWrite);
      for (auto it = model->newIterator(); !it->done(); it->step()) {
        NyDbObjectId id;
        it->getEntityId(id);
        NyDbObjectPointer<NyDbEntity> old(id, NyDb::kForWrite);
        old->erase();
      }
    }
    NyDbObjectId material;
    {
      NyDbObjectPointer<NyDbDictionary> dictionary(drawing()->materialDictionaryId(), NyDb::kForWrite);
      dictionary->remove(L"Quarters");
    }
    material = texturedMaterial(temp.hostPath("quarters.png"), c.mapTransform);
    addQuad(c.quad, material, c.mapper);
    const RenderTest::Rendered out = renderQuad(c.quad);
    for (const Sample& s : samples) EXPECT_EQ(hueAt(out, s.a, s.b), s.hue) << "at " << s.a << ", " << s.b;
  }
}

// A checker of red and blue squares, two to a unit each way, its own mapper scaling it as given.
NyGiMaterialMap checkerMap(double scale) {
  const auto colour = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    NyGiVariant slot(NyGiVariant::kTable);
    slot.setElem(L"Color", NyGiVariant(NyCmColor::fromRGB(r, g, b)));
    return slot;
  };
  NyGiVariant transform(NyGiVariant::kTable);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      transform.setElem(L"Row" + std::to_wstring(row) + L"Col" + std::to_wstring(column),
                        NyGiVariant(row == column ? (row < 2 ? scale : 1.0) : 0.0));
    }
  }
  NyGiVariant mapper(NyGiVariant::kTable);
  mapper.setElem(L"Transform", transform);
  NyGiVariant checker(NyGiVariant::kTable);
  checker.setElem(L"Shader", NyGiVariant(L"Checker"));
  checker.setElem(L"Mapper", mapper);
  checker.setElem(L"Map1", colour(230, 20, 20));
  checker.setElem(L"Map2", colour(20, 20, 230));
  const NyGiGenericTexture texture(checker);
  NyGiMaterialMap map;
  map.setSource(NyGiMaterialMap::kProcedural);
  map.setTexture(&texture);
  return map;
}

TEST_F(GsysTextures, AProceduralCheckerIsDrawnFromItsFormulaAsItsMapperLaysIt) {
  const struct {
    const char* what;
    double scale;
    bool legacy;  // a material of the legacy kind
    std::vector<Sample> samples;
  } cases[] = {
      {"one unit over the quad",
       1,
       false,
       {{0.5, 0.5, 'R'}, {1.5, 0.5, 'B'}, {0.5, 1.5, 'B'}, {1.5, 1.5, 'R'}}},
      {"its own mapper doubles it", 2, false, {{0.25, 0.25, 'R'}, {0.75, 0.25, 'B'}, {1.25, 0.25, 'R'}}},
      {"a legacy material", 1, true, {{0.5, 0.5, 'R'}, {1.5, 0.5, 'B'}, {1.5, 1.5, 'R'}}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring name = L"Checker " + std::to_wstring(++n);
    const NyDbObjectId id = addMaterial(name.c_str(), {150, 150, 150});
    {
      NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
      material->setDiffuse(NyGiMaterialColor(NyCmEntityColor(150, 150, 150)), checkerMap(c.scale));
      if (c.legacy) material->setMode(0);
      // Either kind is drawn through the asset converted from its channels.
      EXPECT_NE(material->getTorvMaterialData(), nullptr);
    }
    {
      NyDbObjectPointer<NyDbBlockTableRecord> model(drawing()->modelSpaceId(), NyDb::kForWrite);
      for (auto it = model->newIterator(); !it->done(); it->step()) {
        NyDbObjectId entity;
        it->getEntityId(entity);
        NyDbObjectPointer<NyDbEntity>(entity, NyDb::kForWrite)->erase();
      }
    }
    addQuad(Quad::Floor, id, mapperOf(NyGiMapper::kPlanar, frameOfCube(2)));
    const RenderTest::Rendered out = renderQuad(Quad::Floor);
    for (const Sample& s : c.samples) EXPECT_EQ(hueAt(out, s.a, s.b), s.hue) << "at " << s.a << ", " << s.b;
  }
}

TEST(ProceduralSwatch, TheSwatchOfAConvertedMaterialShowsItsProceduralTexture) {
  NyDbMaterial legacy;
  legacy.setDiffuse(NyGiMaterialColor(NyCmEntityColor(150, 150, 150)), checkerMap(1.0 / 6));
  legacy.setMode(0);
  ASSERT_NE(legacy.getTorvMaterialData(), nullptr);
  const Korb::Render::RenderImage image =
      Korb::Gs::renderSwatchPicture(legacy.getTorvMaterialData()->appearance(), 64);
  ASSERT_FALSE(image.empty());
  int red = 0, blue = 0;
  for (int y = 16; y < 48; ++y) {
    for (int x = 16; x < 48; ++x) {
      const char hue = hueOf(image.pixel(x, y));
      red += hue == 'R';
      blue += hue == 'B';
    }
  }
  EXPECT_GT(red, 100) << "the ball shows both squares";
  EXPECT_GT(blue, 100);
}

TEST_F(GsysTextures, ATextureThatIsNoImageLeavesTheColourAndWarnsOnce) {
  Korb::Testkit::writeTextFile(temp / "bad.png", "not a picture");
  // Two materials name the same file: it is read, and found wanting, once.
  addQuad(Quad::Floor, texturedMaterial(temp.hostPath("bad.png"), NyGeMatrix3d(), L"One"),
          mapperOf(NyGiMapper::kPlanar, frameOfCube(2)));
  addQuad(Quad::Wall, texturedMaterial(temp.hostPath("bad.png"), NyGeMatrix3d(), L"Two"),
          mapperOf(NyGiMapper::kPlanar, frameOfCube(2)));
  Korb::CommandLine::instance().clear();
  const RenderTest::Rendered out = renderQuad(Quad::Floor);
  EXPECT_EQ(hueAt(out, 1, 1), 'N');
  const std::wstring transcript = Korb::CommandLine::instance().transcript();
  const std::wstring warning = L"The texture \"" + temp.hostPath("bad.png") + L"\" is not rendered";
  EXPECT_NE(transcript.find(warning), std::wstring::npos) << Korb::toUtf8(transcript);
  EXPECT_EQ(transcript.find(warning), transcript.rfind(warning));
}

TEST_F(GsysTextures, AMapNamedAsALibraryTextureIsFoundInTheInstalledTextureLibrary) {
  // As a material made from a library asset names its image: by its bare name.
  std::filesystem::create_directories(temp / "Library.kvf" / "1" / "Mats");
  writeQuarters(temp / "Library.kvf" / "1" / "Mats" / "quarters.png");
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  const std::wstring before = manager->textureLibraryFolder();
  manager->setTextureLibraryFolder(temp.hostPath("Library.kvf"));
  addQuad(Quad::Floor, texturedMaterial(L"quarters.png", NyGeMatrix3d()),
          mapperOf(NyGiMapper::kPlanar, frameOfCube(2)));
  const RenderTest::Rendered out = renderQuad(Quad::Floor);
  manager->setTextureLibraryFolder(before);
  EXPECT_EQ(hueAt(out, 0.5, 0.5), 'R');
  EXPECT_EQ(hueAt(out, 1.5, 1.5), 'Y');
}

// An asset converted from a legacy material's channels carries them; an edit of its colour or image
// shows in a render of a material that takes the asset, and an asset never edited renders as the
// channels it came from.
TEST_F(GsysTextures, AnEditOfAConvertedAssetShowsInTheRenderOfAMaterialTakingIt) {
  writeQuarters(temp / "quarters.png");
  std::vector<std::uint8_t> blue;
  for (int i = 0; i < 4 * 4; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
  std::string error;
  ASSERT_TRUE(Korb::Img::writeRgbaPngFile(temp / "blue.png", 4, 4, blue, error)) << error;
  const NyDbObjectId legacyId = texturedMaterial(temp.hostPath("quarters.png"), NyGeMatrix3d(), L"Legacy");
  std::unique_ptr<IAssetInstance> converted;
  {
    NyDbObjectPointer<NyDbMaterial> legacy(legacyId, NyDb::kForWrite);
    ASSERT_EQ(legacy->setMode(1), Korb::eOk);
    ASSERT_NE(legacy->getTorvMaterialData(), nullptr);
    converted = legacy->getTorvMaterialData()->clone();
  }
  const NyDbObjectId takerId = addMaterial(L"Taker", {150, 150, 150});
  addQuad(Quad::Floor, takerId, mapperOf(NyGiMapper::kPlanar, frameOfCube(2)));

  struct Case {
    const char* name;
    const char* image;  // null: left as it is
    bool red;
    const char* hues;  // at the bottom left, bottom right, top left, top right
  };
  const Case cases[] = {
      {"never edited", nullptr, false, "RGBY"},
      {"image edited", "blue.png", false, "BBBB"},
      {"image taken away, colour edited", "", true, "RRRR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<IAssetInstance> asset = converted->clone();
    Appearance look = asset->appearance();
    if (c.image != nullptr) look.diffuseTexture.fileName = *c.image ? temp.hostPath(c.image) : std::wstring();
    if (c.red) look.diffuse[0] = 1, look.diffuse[1] = look.diffuse[2] = 0;
    asset->setAppearance(look);
    {
      NyDbObjectPointer<NyDbMaterial> taker(takerId, NyDb::kForWrite);
      ASSERT_EQ(taker->setTorvMaterialData(asset.get(), false), Korb::eOk);
    }
    const RenderTest::Rendered out = renderQuad(Quad::Floor);
    const std::string seen = {hueAt(out, 0.5, 0.5), hueAt(out, 1.5, 0.5), hueAt(out, 0.5, 1.5),
                              hueAt(out, 1.5, 1.5)};
    EXPECT_EQ(seen, c.hues);
  }
}

}  // namespace
