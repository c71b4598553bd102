#include "host/gs/drawing_scene.h"

#include <algorithm>
#include <cmath>

#include "host/gs/drawing_materials.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/gs/scene_sources.h"

namespace Korb::Gs {
namespace {

float channel(double value) {
  return std::isfinite(value) ? float(std::clamp(value, 0.0, 1.0)) : 0.0f;
}

Render::Rgb rgbOf(const NyGsColour& colour) {
  return {channel(colour.red), channel(colour.green), channel(colour.blue)};
}

Render::Vec3d vecOf(const NyGeVector3d& v) {
  return {v.x, v.y, v.z};
}

bool isShown(const NyDbEntity& entity) {
  if (entity.visibility() != NyDb::kVisible) return false;
  NyDbObjectPointer<NyDbLayerTableRecord> layer(entity.layerId(), NyDb::kForRead);
  return layer.openStatus() != Korb::eOk || (!layer->isOff() && !layer->isFrozen());
}

class SceneBuilder {
 public:
  explicit SceneBuilder(const DrawingSceneRequest& request) : request_(request) {}

  Render::RenderScene build() {
    for (const NyDbObjectId& id : request_.drawables) addDrawable(id);
    addViewportScene();
    if (scene_.lights.empty() && !scene_.sun.on) addDefaultLight();
    scene_.materials = std::move(materials_.materials());
    return std::move(scene_);
  }

 private:
  void addDrawable(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead);
    if (object.openStatus() != Korb::eOk) return;
    if (const auto* block = NyDbBlockTableRecord::cast(object.object())) {
      std::vector<NyDbObjectId> entities;
      for (auto it = block->newIterator(); !it->done(); it->step()) {
        NyDbObjectId entityId;
        if (it->getEntityId(entityId) == Korb::eOk) entities.push_back(entityId);
      }
      object.close();
      for (const NyDbObjectId& entityId : entities) addEntity(entityId);
      return;
    }
    object.close();
    addEntity(id);
  }

  void addEntity(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForRead);
    if (entity.openStatus() != Korb::eOk || !isShown(*entity.object())) return;
    if (const auto* mesh = NyDbMeshEntity::cast(entity.object())) addMesh(*mesh);
    if (const auto* light = dynamic_cast<const NyGsLightSource*>(entity.object())) {
      addLight(light->lightDescription());
    }
  }

  void addMesh(const NyDbMeshEntity& entity) {
    Render::Mesh mesh;
    std::vector<NyGePoint3d> vertices;
    entity.getVertices(vertices);
    mesh.vertices.reserve(vertices.size());
    for (const NyGePoint3d& p : vertices) mesh.vertices.push_back({p.x, p.y, p.z});
    mesh.material = materials_.forEntity(entity);

    std::vector<int> faceMaterials(size_t(entity.numFaces()) + 1, mesh.material);
    bool facesDiffer = false;
    for (int face = 1; face <= entity.numFaces(); ++face) {
      NyDbObjectId own;
      entity.getSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, face), own);
      faceMaterials[size_t(face)] = materials_.forFace(entity, own);
      facesDiffer = facesDiffer || faceMaterials[size_t(face)] != mesh.material;
    }
    for (const NyDbMeshTriangle& triangle : entity.triangles()) {
      mesh.triangles.push_back(
          {uint32_t(triangle.vertices[0]), uint32_t(triangle.vertices[1]), uint32_t(triangle.vertices[2])});
      if (facesDiffer) mesh.triangleMaterials.push_back(faceMaterials[size_t(triangle.face)]);
    }
    if (!mesh.triangles.empty()) scene_.meshes.push_back(std::move(mesh));
  }

  void addLight(const NyGsLightDescription& description) {
    if (!description.on) return;
    Render::Light light;
    light.kind = description.kind == NyGsLightDescription::kSpot      ? Render::LightKind::Spot
                 : description.kind == NyGsLightDescription::kDistant ? Render::LightKind::Distant
                                                                      : Render::LightKind::Point;
    light.position = {description.position.x, description.position.y, description.position.z};
    light.direction = vecOf(description.direction);
    light.colour = rgbOf(description.colour);
    light.intensity = float(description.intensity);
    light.hotspot = description.hotspot;
    light.falloff = description.falloff;
    light.castsShadows = description.castsShadows && request_.shadows;
    scene_.lights.push_back(light);
  }

  void addViewportScene() {
    scene_.background.colour = kDrawingViewColour;
    NyDbObjectPointer<NyDbAbstractViewTableRecord> viewport(request_.viewportId, NyDb::kForRead);
    if (viewport.openStatus() != Korb::eOk) return;
    const NyDbObjectId sunId = viewport->sunId();
    const NyDbObjectId backgroundId = viewport->background();
    viewport.close();

    NyDbObjectPointer<NyDbObject> sun(sunId, NyDb::kForRead);
    if (const auto* source = dynamic_cast<const NyGsSunSource*>(sun.object())) {
      const NyGsSunDescription description = source->sunDescription();
      scene_.sun.on = description.on;
      scene_.sun.direction = vecOf(description.direction);
      scene_.sun.colour = rgbOf(description.colour);
      scene_.sun.intensity = float(description.intensity);
      scene_.sun.castsShadows = description.castsShadows && request_.shadows;
    }
    NyDbObjectPointer<NyDbObject> background(backgroundId, NyDb::kForRead);
    if (const auto* source = dynamic_cast<const NyGsBackgroundSource*>(background.object())) {
      const NyGsBackgroundDescription description = source->backgroundDescription();
      if (description.kind == NyGsBackgroundDescription::kGradient) {
        scene_.background.kind = Render::BackgroundKind::ThreeColourGradient;
        scene_.background.top = rgbOf(description.top);
        scene_.background.middle = rgbOf(description.middle);
        scene_.background.bottom = rgbOf(description.bottom);
      } else {
        scene_.background.colour = rgbOf(description.colour);
      }
    }
  }

  void addDefaultLight() {
    const Render::Vec3d forward = normalized(request_.view.viewDirection * -1.0);
    Render::Vec3d right = cross(forward, request_.view.up);
    if (!(length(right) > 1e-9)) right = cross(forward, Render::Vec3d{0, 0, 1});
    if (!(length(right) > 1e-9)) right = {1, 0, 0};
    right = normalized(right);
    const Render::Vec3d up = cross(right, forward);
    Render::Light light;
    light.kind = Render::LightKind::Distant;
    light.direction = normalized(forward + right * 0.5 - up * 0.7);
    light.castsShadows = false;
    scene_.lights.push_back(light);
  }

  const DrawingSceneRequest& request_;
  DrawingMaterials materials_;
  Render::RenderScene scene_;
};

}  // namespace

Render::RenderScene buildDrawingScene(const DrawingSceneRequest& request) {
  return SceneBuilder(request).build();
}

}  // namespace Korb::Gs
