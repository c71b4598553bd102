// The scene a view renders is read from the drawing: meshes with their resolved materials, the lights
// that are on, the viewport's sun and background; the light service lists the drawing's lights.
#include "host/gs/drawing_scene.h"
#include "host/img/rgba_png_file.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/light_service.h"
#include "hostapi/win/text.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;
using Korb::Gs::buildDrawingScene;
using Korb::Gs::DrawingSceneRequest;

namespace {

class GsysScene : public DrawingTest {
 protected:
  // viewDirection points from the target to the viewer, who therefore stands on the -y side and
  // looks along +y with z up. The scene is built anew on each call, so call it after the drawing
  // has been changed and its objects closed.
  Korb::Render::RenderScene modelSpaceScene(bool shadows = true) {
    DrawingSceneRequest request;
    request.drawables = {drawing()->modelSpaceId()};
    request.viewportId = drawing()->currentViewportTableRecordId();
    request.view.viewDirection = {0, -1, 0};
    request.view.up = {0, 0, 1};
    request.shadows = shadows;
    return buildDrawingScene(request);
  }

  // A negative index means that no drawing material was resolved. It becomes -1, a value no real
  // red channel can have, so the tables can expect it like any colour.
  float redOf(const Korb::Render::RenderScene& scene, int material) {
    return material < 0 ? -1.0f : scene.materials[size_t(material)].diffuse.r;
  }

  // The table stays open for write until the function returns, while the layer is closed by hand.
  // The id can then be opened again by the caller.
  NyDbObjectId addLayer(const wchar_t* name, const NyDbObjectId& material) {
    NyDbObjectPointer<NyDbLayerTable> table(drawing()->layerTableId(), NyDb::kForWrite);
    auto* layer = new NyDbLayerTableRecord();
    layer->setName(name);
    NyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Korb::eOk);
    layer->setMaterialId(material);
    layer->close();
    return id;
  }
};

}  // namespace

TEST_F(GsysScene, EntityMaterialsResolveByLayerAndToTheDefaultGrey) {
  const NyDbObjectId red = addMaterial(L"Red", {255, 0, 0});
  const NyDbObjectId layer = addLayer(L"Redwalls", red);
  // A null layer leaves the box on the layer it was created on, which here is "0".
  struct Case {
    NyDbObjectId entityMaterial;
    NyDbObjectId layer;
    float expectedRed;  // -1: the default grey
  } cases[] = {
      {red, {}, 1.0f},
      {drawing()->byLayerMaterial(), layer, 1.0f},       // the layer's material
      {drawing()->byLayerMaterial(), {}, 128 / 255.0f},  // layer "0" has Global
      {drawing()->byBlockMaterial(), layer, -1},         // nothing hands a material down
  };
  // The boxes are added in table order and the meshes come out in the same order, which lets the
  // checks below pair meshes[i] with cases[i].
  for (const Case& c : cases) {
    const NyDbObjectId box = addBox({0, 0, 0}, {1, 1, 1}, c.entityMaterial);
    if (!c.layer.isNull()) {
      NyDbObjectPointer<NyDbEntity> entity(box, NyDb::kForWrite);
      entity->setLayer(c.layer);
    }
  }
  const Korb::Render::RenderScene scene = modelSpaceScene();
  // Asserted rather than expected, because the loop indexes meshes by case.
  ASSERT_EQ(scene.meshes.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FLOAT_EQ(redOf(scene, scene.meshes[i].material), cases[i].expectedRed) << "case " << i;
    // A box has six faces of two triangles each.
    EXPECT_EQ(scene.meshes[i].triangles.size(), 12u);
  }
  // One material object per drawing material, however many meshes use it.
  EXPECT_EQ(scene.materials.size(), 2u);
}

TEST_F(GsysScene, FaceMaterialsOverrideTheEntityOnTheirTrianglesOnly) {
  const NyDbObjectId red = addMaterial(L"Red", {255, 0, 0});
  const NyDbObjectId blue = addMaterial(L"Blue", {0, 0, 255});
  const NyDbObjectId box = addBox({0, 0, 0}, {1, 1, 1}, red);
  {
    // The block closes the mesh before the scene is read, so the face materials are in place by
    // then.
    NyDbObjectPointer<NyDbMeshEntity> mesh(box, NyDb::kForWrite);
    ASSERT_EQ(mesh->setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 2), blue), Korb::eOk);
    // A face set to ByBlock does not fall back to the entity's red: it ends up without a material,
    // in the default grey.
    ASSERT_EQ(mesh->setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 3), drawing()->byBlockMaterial()),
              Korb::eOk);
  }
  const Korb::Render::RenderScene scene = modelSpaceScene();
  ASSERT_EQ(scene.meshes.size(), 1u);
  const Korb::Render::Mesh& mesh = scene.meshes[0];
  ASSERT_EQ(mesh.triangleMaterials.size(), 12u);
  // Two triangles a face, faces in order.
  for (size_t t = 0; t < 12; ++t) {
    // Faces count from 1, so triangles 2 and 3 give face 2 and triangles 4 and 5 give face 3.
    const int face = int(t / 2) + 1;
    // Blue has no red in it, hence 0 for face 2; -1 is the default grey of face 3, and the
    // remaining faces keep the entity's red.
    const float expected = face == 2 ? 0.0f : face == 3 ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(redOf(scene, mesh.triangleMaterials[t]), expected) << "triangle " << t;
  }
  // A red of 0 would fit black as well, so the blue channel confirms the material. Triangle 2 is
  // the first one of face 2.
  EXPECT_FLOAT_EQ(scene.materials[size_t(mesh.triangleMaterials[2])].diffuse.b, 1.0f);
}

TEST_F(GsysScene, HiddenEntitiesAndLightsThatAreOffAreLeftOut) {
  addBox({0, 0, 0}, {1, 1, 1});
  const NyDbObjectId hidden = addBox({2, 0, 0}, {3, 1, 1});
  {
    NyDbObjectPointer<NyDbEntity> entity(hidden, NyDb::kForWrite);
    entity->setVisibility(NyDb::kInvisible);
  }
  addPointLight({0, -5, 5});
  const NyDbObjectId off = addPointLight({0, 5, 5});
  {
    NyDbObjectPointer<NyDbLight> light(off, NyDb::kForWrite);
    light->setOn(false);
  }
  const Korb::Render::RenderScene scene = modelSpaceScene();
  EXPECT_EQ(scene.meshes.size(), 1u);
  ASSERT_EQ(scene.lights.size(), 1u);
  // The two lights differ in the sign of y, so -5 proves that the one left on is the one that was
  // kept.
  EXPECT_DOUBLE_EQ(scene.lights[0].position.y, -5);
  EXPECT_TRUE(scene.lights[0].castsShadows);
  // The shadow setting of the request reaches the light itself: the same drawing asked for without
  // shadows gives a light that casts none.
  EXPECT_FALSE(modelSpaceScene(false).lights[0].castsShadows);
}

TEST_F(GsysScene, LightKindsAndTheViewportsSunAndBackgroundReachTheScene) {
  // The spot is appended before the distant light, and the checks rely on that order: lights[0] is
  // the spot and lights[1] the distant light.
  auto* spot = new NyDbLight();
  ASSERT_EQ(spot->setLightType(NyDbLight::kSpotLight), Korb::eOk);
  spot->setPosition({0, 0, 10});
  spot->setTargetLocation({0, 0, 0});
  spot->setHotspotAndFalloff(0.4, 0.5);
  spot->setLightColor({255, 0, 0});
  append(spot);
  auto* distant = new NyDbLight();
  distant->setLightType(NyDbLight::kDistantLight);
  distant->setLightDirection({1, 0, 0});
  append(distant);
  {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(drawing()->currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
    auto* sun = new NyDbSun();
    sun->setOn(true);
    NyDbObjectId sunId;
    // The viewport takes the sun directly and hands back its id, while the background is added to
    // the drawing first and then set by id. Each is closed once it has its place.
    ASSERT_EQ(viewport->setSun(sunId, sun), Korb::eOk);
    sun->close();
    auto* solid = new NyDbSolidBackground();
    solid->setColorSolid({0, 255, 0});
    NyDbObjectId backgroundId;
    ASSERT_EQ(drawing()->addNyDbObject(backgroundId, solid), Korb::eOk);
    solid->close();
    viewport->setBackground(backgroundId);
  }
  const Korb::Render::RenderScene scene = modelSpaceScene();
  ASSERT_EQ(scene.lights.size(), 2u);
  EXPECT_EQ(scene.lights[0].kind, Korb::Render::LightKind::Spot);
  // The direction is target minus position, (0, 0, 0) - (0, 0, 10), and keeps that length instead
  // of being reduced to 1.
  EXPECT_DOUBLE_EQ(scene.lights[0].direction.z, -10);
  EXPECT_DOUBLE_EQ(scene.lights[0].hotspot, 0.4);
  EXPECT_FLOAT_EQ(scene.lights[0].colour.g, 0);
  EXPECT_EQ(scene.lights[1].kind, Korb::Render::LightKind::Distant);
  EXPECT_TRUE(scene.sun.on);
  EXPECT_LT(scene.sun.direction.z, 0);  // a new sun stands at an afternoon: its light travels down
  EXPECT_EQ(scene.background.kind, Korb::Render::BackgroundKind::Solid);
  EXPECT_FLOAT_EQ(scene.background.colour.g, 1);
}

TEST_F(GsysScene, ADrawingWithoutLightsGetsTheDefaultLightWithoutShadows) {
  addBox({0, 0, 0}, {1, 1, 1});
  const Korb::Render::RenderScene scene = modelSpaceScene();
  // The drawing holds only a box, so this one light was supplied by the scene builder.
  ASSERT_EQ(scene.lights.size(), 1u);
  EXPECT_EQ(scene.lights[0].kind, Korb::Render::LightKind::Distant);
  // Shadows were asked for in the request, yet the default light stays without them.
  EXPECT_FALSE(scene.lights[0].castsShadows);
  EXPECT_GT(scene.lights[0].direction.y, 0);  // away from the viewer, who looks along +y
  // No background was set on the viewport, so the drawing view's own colour is used.
  EXPECT_FLOAT_EQ(scene.background.colour.r, Korb::Gs::kDrawingViewColour.r);
}

TEST_F(GsysScene, TheLightServiceListsTheLightsOfEveryBlock) {
  addBox({0, 0, 0}, {1, 1, 1});
  const NyDbObjectId first = addPointLight({0, 0, 5});
  const NyDbObjectId erased = addPointLight({1, 0, 5});
  {
    NyDbObjectPointer<NyDbLight> light(erased, NyDb::kForWrite);
    // An erased light can still be reached by its id, so the service has to leave it out of the
    // list on purpose.
    light->erase();
  }
  NyDbObjectId inPaperSpace;
  {
    NyDbObjectPointer<NyDbBlockTableRecord> paper(drawing()->paperSpaceId(), NyDb::kForWrite);
    auto* light = new NyDbLight();
    light->setLightType(NyDbLight::kDistantLight);
    ASSERT_EQ(paper->appendNyDbEntity(inPaperSpace, light), Korb::eOk);
    light->close();
  }
  std::vector<NyDbObjectId> ids;
  ASSERT_EQ(NyLightServiceManager::instance()->getLightIds(drawing(), ids), 0);
  // Model space comes before paper space, and neither the box nor the erased light appears.
  EXPECT_EQ(ids, (std::vector<NyDbObjectId>{first, inPaperSpace}));
  // The vector still holds two ids from the call above, so finding it empty afterwards shows that
  // a failed call clears it.
  EXPECT_EQ(NyLightServiceManager::instance()->getLightIds(nullptr, ids), Korb::eNullPtr);
  EXPECT_TRUE(ids.empty());
}

TEST_F(GsysScene, AnImageBackgroundIsPlacedFromItsFileAndSettings) {
  // The folder has to outlive the call to modelSpaceScene(), which is when the image file is read.
  Korb::Testkit::TempFolder folder;
  const std::filesystem::path file = folder.path() / "back.png";
  std::string error;
  // Six by three pixels of four bytes each make 72 bytes. Width and height differ so that a swap
  // of the two would show.
  ASSERT_TRUE(Korb::Img::writeRgbaPngFile(file, 6, 3, std::vector<std::uint8_t>(6 * 3 * 4, 200), error))
      << error;
  {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(drawing()->currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
    auto* image = new NyDbImageBackground();
    image->setImageFilename(Korb::fromUtf8(file.string()));
    // Fitting and tiling are both switched on, which makes the scene choose between them.
    image->setFitToScreen(true);
    image->setUseTiling(true);
    image->setYOffset(40);
    NyDbObjectId backgroundId;
    ASSERT_EQ(drawing()->addNyDbObject(backgroundId, image), Korb::eOk);
    image->close();
    viewport->setBackground(backgroundId);
  }
  const Korb::Render::RenderScene scene = modelSpaceScene();
  ASSERT_EQ(scene.background.kind, Korb::Render::BackgroundKind::Image);
  ASSERT_TRUE(scene.background.image);
  EXPECT_EQ(scene.background.placement.position, kGsImageTile);  // tiling wins over fitting
  // The size comes from the file, since no setting above states it.
  EXPECT_FLOAT_EQ(scene.background.placement.imageWidth, 6);
  EXPECT_FLOAT_EQ(scene.background.placement.imageHeight, 3);
  EXPECT_FLOAT_EQ(scene.background.placement.yOffset, -40);  // the screen's y grows downward
}

TEST_F(GsysScene, AGradientWithoutHeightShowsTwoColoursTurnedByItsRotation) {
  {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(drawing()->currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
    auto* gradient = new NyDbGradientBackground();
    // A height of 0 leaves no band for the middle colour, so the gradient comes down to its two
    // outer colours.
    gradient->setHeight(0);
    gradient->setRotation(30);
    NyDbObjectId backgroundId;
    ASSERT_EQ(drawing()->addNyDbObject(backgroundId, gradient), Korb::eOk);
    gradient->close();
    viewport->setBackground(backgroundId);
  }
  const Korb::Render::RenderScene scene = modelSpaceScene();
  EXPECT_EQ(scene.background.kind, Korb::Render::BackgroundKind::TwoColourGradient);
  // The rotation arrives as it was set, 30, with no conversion on the way.
  EXPECT_FLOAT_EQ(scene.background.rotation, 30);
}
