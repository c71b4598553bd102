#pragma once
// The example drawing: a courtyard with walls, three boxes, a sphere and a cylinder, coloured by
// materials (the walls by their layer's material, one box with a face of its own), a point light, a
// spot light and the sun, over a gradient background, seen in perspective from the front left. Its
// render output settings render the view into a 1280 x 720 window and save the image as
// "courtyard.png" in the current folder.
// Built the same way every time, so examples/courtyard.json can be written anew and compared.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "host/tools/drawing_steps.h"
#include "host/tools/legacy_lights_drawing.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/geo_data.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/light.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/scene/sun.h"

namespace Korb::Examples {

struct MeshShape {
  std::vector<NyGePoint3d> vertices;
  std::vector<std::vector<int>> faces;
};

// Faces 1 to 6: bottom, top, front (y low), back (y high), left (x low), right (x high).
inline MeshShape boxShape(NyGePoint3d lower, NyGePoint3d upper) {
  MeshShape shape;
  for (int i = 0; i < 8; ++i) {
    shape.vertices.push_back(
        {(i & 1) ? upper.x : lower.x, (i & 2) ? upper.y : lower.y, (i & 4) ? upper.z : lower.z});
  }
  shape.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  return shape;
}

inline MeshShape sphereShape(NyGePoint3d centre, double radius, int segments, int rings) {
  MeshShape shape;
  for (int r = 0; r <= rings; ++r) {
    const double polar = std::numbers::pi * r / rings;
    for (int s = 0; s < segments; ++s) {
      const double azimuth = 2 * std::numbers::pi * s / segments;
      shape.vertices.push_back(centre + NyGeVector3d(std::sin(polar) * std::cos(azimuth),
                                                     std::sin(polar) * std::sin(azimuth), std::cos(polar)) *
                                            radius);
    }
  }
  const auto at = [&](int s, int r) { return r * segments + (s % segments); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s)
      shape.faces.push_back({at(s, r), at(s, r + 1), at(s + 1, r + 1), at(s + 1, r)});
  }
  return shape;
}

inline MeshShape cylinderShape(NyGePoint3d base, double radius, double height, int segments) {
  MeshShape shape;
  std::vector<int> bottom, top;
  for (int s = 0; s < segments; ++s) {
    const double azimuth = 2 * std::numbers::pi * s / segments;
    const NyGeVector3d rim(radius * std::cos(azimuth), radius * std::sin(azimuth), 0);
    shape.vertices.push_back(base + rim);
    shape.vertices.push_back(base + rim + NyGeVector3d(0, 0, height));
    bottom.insert(bottom.begin(), 2 * s);
    top.push_back(2 * s + 1);
  }
  for (int s = 0; s < segments; ++s) {
    const int a = 2 * s, b = 2 * ((s + 1) % segments);
    shape.faces.push_back({a, b, b + 1, a + 1});
  }
  shape.faces.push_back(bottom);
  shape.faces.push_back(top);
  return shape;
}

class CourtyardBuilder {
 public:
  std::unique_ptr<NyDbDatabase> build() {
    database_ = std::make_unique<NyDbDatabase>();
    const NyDbObjectId paving = addMaterial(L"Paving", {140, 128, 115});
    const NyDbObjectId plaster = addMaterial(L"Plaster", {218, 204, 180});
    const NyDbObjectId brick = addMaterial(L"Brick", {204, 64, 51});
    const NyDbObjectId glaze = addMaterial(L"Blue Glaze", {51, 115, 204});
    const NyDbObjectId leaf = addMaterial(L"Leaf", {77, 179, 77});
    const NyDbObjectId gold = addMaterial(L"Gold", {230, 180, 40});
    const NyDbObjectId walls = addLayer(L"Walls", plaster);

    addMesh(new NyDb3dSolid(), boxShape({-12, -12, -0.2}, {12, 12, 0}), paving, {});
    addMesh(new NyDb3dSolid(), boxShape({-12, 11, 0}, {12, 12, 4}), database_->byLayerMaterial(), walls);
    addMesh(new NyDb3dSolid(), boxShape({-12, -12, 0}, {-11, 11, 4}), database_->byLayerMaterial(), walls);
    addMesh(new NyDb3dSolid(), boxShape({11, -12, 0}, {12, 11, 3}), database_->byLayerMaterial(), walls);
    const NyDbObjectId redBox = addMesh(new NyDb3dSolid(), boxShape({-6, 2, 0}, {-3, 5, 3}), brick, {});
    setFaceMaterial(redBox, 2, gold);  // a gilded top
    addMesh(new NyDb3dSolid(), boxShape({2, 4, 0}, {4, 6, 1.5}), leaf, {});
    addMesh(new NyDb3dSolid(), boxShape({-2, -7, 0}, {0, -5, 1}), brick, {});
    addMesh(new NyDbSubDMesh(), sphereShape({2, -1, 2}, 2, 32, 16), glaze, {});
    addMesh(new NyDbSubDMesh(), cylinderShape({-6, -3, 0}, 1.2, 3.5, 32), leaf, {});

    if (sunless_) return finishInRome();
    if (legacyLights_) return finishForLegacyRenderer();
    auto* lamp = new NyDbLight();
    lamp->setLightType(NyDbLight::kPointLight);
    lamp->setPosition({-4, -8, 6});
    lamp->setLightColor({255, 230, 190});
    lamp->setIntensity(0.6);
    lamp->setName(L"Lamp");
    lamp->setPhysicalIntensityMethod(NyDbLight::kIlluminance);
    lamp->setPhysicalIntensity(50);  // lux at the walls, as LIGHTINGUNITS 2 measures it
    appendToModelSpace(*database_, lamp);
    auto* spot = new NyDbLight();
    spot->setLightType(NyDbLight::kSpotLight);
    spot->setPosition({6, -6, 9});
    spot->setTargetLocation({1, -1, -1});
    spot->setHotspotAndFalloff(0.6, 0.9);
    spot->setIntensity(0.8);
    spot->setName(L"Spot");
    appendToModelSpace(*database_, spot);

    setUpExampleView(*database_, {.target = {0, 0, 1.5},
                                  .direction = {-14, -20, 11},
                                  .sun = {exampleDateTime(2026, 9, 21, 14), {255, 242, 217}, 0.7},
                                  .sky = {{64, 115, 204}, {179, 204, 242}, {230, 230, 217}}});
    setUpRenderOutput(*database_, L"courtyard.png");
    return std::move(database_);
  }

  bool sunless_ = false;
  bool legacyLights_ = false;
  bool bare_ = false;  // its geometry without materials: everything shows the Global material

 private:
  // Rome (41.9 N, 12.5 E, an hour east of UTC), without lights or sun.
  // The drawing's origin is where its LATITUDE and LONGITUDE lie: its geographic data.
  void placeOnEarth() {
    auto* place = new NyDbGeoData();
    place->setBlockTableRecordId(database_->modelSpaceId());
    place->setReferencePoint({12.5, 41.9, 0});
    NyDbObjectId placeId;
    if (place->postToDb(placeId) != Korb::eOk) {
      delete place;
      return;
    }
    place->close();
  }

  std::unique_ptr<NyDbDatabase> finishInRome() {
    database_->setHeaderValue(L"LATITUDE", 41.9);
    database_->setHeaderValue(L"LONGITUDE", 12.5);
    database_->setHeaderValue(L"TIMEZONE", 1000);
    database_->setHeaderValue(L"NORTHDIRECTION", 0.0);
    placeOnEarth();
    setUpExampleView(*database_, {.target = {0, 0, 1.5},
                                  .direction = {-14, -20, 11},
                                  .sun = {},
                                  .sky = {{64, 115, 204}, {179, 204, 242}, {230, 230, 217}},
                                  .withSun = false});
    setUpRenderOutput(*database_, L"sun-courtyard.png");
    return std::move(database_);
  }

  // Lit only by the legacy renderer's lights, which the drawing keeps in the legacy module's store.
  std::unique_ptr<NyDbDatabase> finishForLegacyRenderer() {
    setUpExampleView(*database_, {.target = {0, 0, 1.5},
                                  .direction = {-14, -20, 11},
                                  .sun = {},
                                  .sky = {{40, 50, 90}, {120, 110, 140}, {60, 55, 60}},
                                  .withSun = false});
    setUpRenderOutput(*database_, L"legacy-lights.png");
    addLegacyLights(*database_);
    return std::move(database_);
  }

  NyDbObjectId addMaterial(const wchar_t* name, NyCmEntityColor colour) {
    if (bare_) return database_->globalMaterial();
    auto* material = new NyDbMaterial();
    material->setName(name);
    material->setDiffuseColor(colour);
    return addToMaterialDictionary(*database_, name, material);
  }

  NyDbObjectId addLayer(const wchar_t* name, const NyDbObjectId& material) {
    NyDbObjectPointer<NyDbLayerTable> table(database_->layerTableId(), NyDb::kForWrite);
    auto* layer = new NyDbLayerTableRecord();
    layer->setName(name);
    NyDbObjectId id;
    table->add(id, layer);
    layer->setMaterialId(material);
    layer->close();
    return id;
  }

  NyDbObjectId addMesh(NyDbMeshEntity* mesh, const MeshShape& shape, const NyDbObjectId& material,
                       const NyDbObjectId& layer) {
    mesh->setMesh(shape.vertices, shape.faces);
    if (!layer.isNull()) mesh->setLayer(layer);
    mesh->setMaterial(material);
    return appendToModelSpace(*database_, mesh);
  }

  void setFaceMaterial(const NyDbObjectId& meshId, int face, const NyDbObjectId& material) {
    NyDbObjectPointer<NyDbMeshEntity> mesh(meshId, NyDb::kForWrite);
    mesh->setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, face), material);
  }

  std::unique_ptr<NyDbDatabase> database_;
};

// The example drawing, built anew.
inline std::unique_ptr<NyDbDatabase> buildCourtyardDrawing() {
  return CourtyardBuilder().build();
}

// The courtyard made for the legacy renderer: its lights are legacy lights, for CONVERTOLDLIGHTS.
inline std::unique_ptr<NyDbDatabase> buildLegacyLightsCourtyardDrawing() {
  CourtyardBuilder builder;
  builder.legacyLights_ = true;
  return builder.build();
}

// The courtyard's geometry, lights and view without its materials.
inline std::unique_ptr<NyDbDatabase> buildBareCourtyardDrawing() {
  CourtyardBuilder builder;
  builder.bare_ = true;
  return builder.build();
}

// The courtyard in a city, without lights or a sun: switching SUNSTATUS on gives it a sun.
inline std::unique_ptr<NyDbDatabase> buildSunCourtyardDrawing() {
  CourtyardBuilder builder;
  builder.sunless_ = true;
  return builder.build();
}

}  // namespace Korb::Examples
