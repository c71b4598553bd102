/*
 * Builds a render scene from a list of drawable ids in one pass. Meshes and lights are appended
 * first, then the viewport's sun and background are read, and the default light comes last because
 * it depends on what the earlier steps found. Meshes hold indices into one shared material list,
 * which is moved into the scene once every drawable has been read. Drawables that do not open are
 * skipped without a message. A builder serves a single build, since the result is moved out of it.
 */
#include "host/gs/drawing_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "host/gs/drawing_materials.h"
#include "host/gs/environment_file.h"
#include "host/gs/raycast/render_colour.h"
#include "host/gs/texture_mapping.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/gs/scene_sources.h"

namespace Korb::Gs {
namespace {

// A viewport table record or a layout viewport; false for anything else.
bool sunAndBackgroundOf(const NyDbObjectId& viewportId, NyDbObjectId& sunId, NyDbObjectId& backgroundId) {
  // The two ids are written only on the paths that return true, so after false the caller still
  // holds what it passed in.
  NyDbObjectPointer<NyDbObject> viewport(viewportId, NyDb::kForRead);
  if (viewport.openStatus() != Korb::eOk) return false;
  if (const auto* record = NyDbAbstractViewTableRecord::cast(viewport.object())) {
    sunId = record->sunId();
    backgroundId = record->background();
    return true;
  }
  if (const auto* layoutViewport = NyDbViewport::cast(viewport.object())) {
    sunId = layoutViewport->sunId();
    backgroundId = layoutViewport->background();
    return true;
  }
  return false;
}

// Brings a colour channel into 0 to 1: 1.7 gives 1 and -0.2 gives 0. NaN and the infinities give
// 0, so an infinite channel turns black, not full. The finite test comes first because std::clamp
// is not meant for NaN.
float channel(double value) {
  return std::isfinite(value) ? float(std::clamp(value, 0.0, 1.0)) : 0.0f;
}

Render::Rgb rgbOf(const NyGsColour& colour) {
  return {channel(colour.red), channel(colour.green), channel(colour.blue)};
}

Render::Vec3d vecOf(const NyGeVector3d& v) {
  return {v.x, v.y, v.z};
}

// Type 1 weakens with the distance, type 2 with its square, and every other number means no
// attenuation. The limits are copied whatever the type.
Render::Attenuation attenuationOf(const NyGsLightAttenuation& a) {
  const auto kind = a.type == 1   ? Render::AttenuationKind::InverseLinear
                    : a.type == 2 ? Render::AttenuationKind::InverseSquare
                                  : Render::AttenuationKind::None;
  return {kind, a.useLimits, float(a.start), float(a.end)};
}

// A layer that does not open hides nothing, so the entity is still drawn. The status is tested
// first, which keeps the layer from being dereferenced after a failed open.
bool isShown(const NyDbEntity& entity) {
  if (entity.visibility() != NyDb::kVisible) return false;
  NyDbObjectPointer<NyDbLayerTableRecord> layer(entity.layerId(), NyDb::kForRead);
  return layer.openStatus() != Korb::eOk || (!layer->isOff() && !layer->isFrozen());
}

// Gathers the scene while it grows. It keeps a reference to the request, not a copy, so the
// request must outlive the builder.
class SceneBuilder {
 public:
  explicit SceneBuilder(const DrawingSceneRequest& request) : request_(request) {}

  Render::RenderScene build() {
    for (const NyDbObjectId& id : request_.drawables) addDrawable(id);
    addViewportScene();
    // Lights that are off never enter the list, so a drawing whose lamps are all off counts as
    // unlit here. A sky does not count by itself: only a sun that is switched on, or an
    // environment, keeps the default light away.
    if (scene_.lights.empty() && !sunSwitchedOn_ && !scene_.environment) addDefaultLight();
    // Must come after the drawables, since each mesh may still add materials to this list while it
    // is read.
    scene_.materials = std::move(materials_.materials());
    // scene_ is a member, so a plain return would copy all meshes and materials.
    return std::move(scene_);
  }

 private:
  void addDrawable(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead);
    if (object.openStatus() != Korb::eOk) return;
    if (const auto* block = NyDbBlockTableRecord::cast(object.object())) {
      // The entity ids are collected first so that the block can be closed before its entities are
      // opened one by one. An entry that yields no id is left out.
      std::vector<NyDbObjectId> entities;
      for (auto it = block->newIterator(); !it->done(); it->step()) {
        NyDbObjectId entityId;
        if (it->getEntityId(entityId) == Korb::eOk) entities.push_back(entityId);
      }
      object.close();
      for (const NyDbObjectId& entityId : entities) addEntity(entityId);
      return;
    }
    // Closed before addEntity opens the same id again, so the object is not held open twice.
    object.close();
    addEntity(id);
  }

  void addEntity(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForRead);
    if (entity.openStatus() != Korb::eOk || !isShown(*entity.object())) return;
    if (const auto* mesh = NyDbMeshEntity::cast(entity.object())) addMesh(*mesh);
    // The light interface is looked for independently of the mesh test, so an entity that answers
    // to both adds a mesh and a light.
    if (const auto* light = dynamic_cast<const NyGsLightSource*>(entity.object())) {
      addLight(light->lightDescription());
    }
  }

  // Settles the look of every face before any triangle is built, since the looks decide the form
  // of the mesh: shared vertices when nothing has a texture, or separate corners with texture
  // coordinates as soon as one look has one.
  void addMesh(const NyDbMeshEntity& entity) {
    NyGiMapper entityMapper;
    entity.materialMapper(entityMapper);
    // Faces are numbered from 1, and entry 0 holds the entity's own look. A box with 6 faces
    // therefore needs 7 entries, and a face number indexes the list directly.
    std::vector<FaceLook> faces(size_t(entity.numFaces()) + 1);
    faces[0] = {materials_.forEntity(entity, entityMapper), entityMapper};
    bool facesDiffer = false, textured = materials_.isTextured(faces[0].material);
    for (int face = 1; face <= entity.numFaces(); ++face) {
      const NyDbSubentId id(NyDb::kFaceSubentType, face);
      NyDbObjectId own;
      entity.getSubentMaterial(id, own);
      FaceLook& look = faces[size_t(face)];
      // A face without a mapper of its own uses the entity's. This has to be settled before the
      // material is looked up, because the mapper's tiling is part of the material's key: one
      // drawing material under two tilings gives two indices.
      if (entity.getSubentMaterialMapper(id, look.mapper) != Korb::eOk) look.mapper = entityMapper;
      look.material = materials_.forFace(entity, own, look.mapper);
      // Indices are compared, not material ids, so a face that names the entity's material with
      // the same tiling does not count as different.
      facesDiffer = facesDiffer || look.material != faces[0].material;
      textured = textured || materials_.isTextured(look.material);
    }
    std::vector<NyGePoint3d> vertices;
    entity.getVertices(vertices);
    Render::Mesh mesh =
        textured ? texturedMesh(entity, vertices, faces) : plainMesh(entity, vertices, faces, facesDiffer);
    if (!mesh.triangles.empty()) scene_.meshes.push_back(std::move(mesh));
  }

  // What a face shows: its render material and the mapper that lays it on.
  struct FaceLook {
    int material = -1;
    NyGiMapper mapper;
  };

  // Keeps the vertices shared, as the entity numbers them. The list of triangle materials has
  // either one entry for each triangle or none; when all faces look alike, it stays empty and the
  // mesh's own material says it all.
  static Render::Mesh plainMesh(const NyDbMeshEntity& entity, const std::vector<NyGePoint3d>& vertices,
                                const std::vector<FaceLook>& faces, bool facesDiffer) {
    Render::Mesh mesh;
    mesh.vertices.reserve(vertices.size());
    for (const NyGePoint3d& p : vertices) mesh.vertices.push_back({p.x, p.y, p.z});
    mesh.material = faces[0].material;
    for (const NyDbMeshTriangle& triangle : entity.triangles()) {
      mesh.triangles.push_back(
          {uint32_t(triangle.vertices[0]), uint32_t(triangle.vertices[1]), uint32_t(triangle.vertices[2])});
      if (facesDiffer) mesh.triangleMaterials.push_back(faces[size_t(triangle.face)].material);
    }
    return mesh;
  }

  // Each triangle gets corners of its own, since a corner shared by faces takes different texture
  // coordinates on each (box sides, seams of round projections).
  Render::Mesh texturedMesh(const NyDbMeshEntity& entity, const std::vector<NyGePoint3d>& vertices,
                            const std::vector<FaceLook>& faces) {
    NyDbExtents extents;
    entity.getGeomExtents(extents);
    // One slot for each face, filled at the first textured triangle that needs it. A round face of
    // 200 triangles then works out its placement once, and faces without a texture never do.
    std::vector<std::optional<TexturePlacement>> placements(faces.size());
    Render::Mesh mesh;
    mesh.material = faces[0].material;
    for (const NyDbMeshTriangle& triangle : entity.triangles()) {
      const FaceLook& look = faces[size_t(triangle.face)];
      const std::array<NyGePoint3d, 3> corners = {vertices[size_t(triangle.vertices[0])],
                                                  vertices[size_t(triangle.vertices[1])],
                                                  vertices[size_t(triangle.vertices[2])]};
      // Triangles without a texture keep these zero coordinates. They are pushed all the same,
      // because the coordinates must stay in step with the vertices, one for one.
      std::array<Render::TextureUv, 3> uvs{};
      if (materials_.isTextured(look.material)) {
        std::optional<TexturePlacement>& placement = placements[size_t(triangle.face)];
        if (!placement) placement = placementOf(look.mapper, extents, materials_.mapTransform(look.material));
        uvs = triangleUvs(*placement, corners);
      }
      // The vertices already stored give the first index of this triangle: the first triangle
      // takes 0, 1, 2 and the second 3, 4, 5.
      const auto first = uint32_t(mesh.vertices.size());
      for (size_t i = 0; i < 3; ++i) {
        mesh.vertices.push_back({corners[i].x, corners[i].y, corners[i].z});
        mesh.uvs.push_back(uvs[i]);
      }
      mesh.triangles.push_back({first, first + 1, first + 2});
      mesh.triangleMaterials.push_back(look.material);
    }
    return mesh;
  }

  void addLight(const NyGsLightDescription& description) {
    if (!description.on) return;
    Render::Light light;
    // Any kind other than spot or distant is taken as a point light.
    light.kind = description.kind == NyGsLightDescription::kSpot      ? Render::LightKind::Spot
                 : description.kind == NyGsLightDescription::kDistant ? Render::LightKind::Distant
                                                                      : Render::LightKind::Point;
    light.position = {description.position.x, description.position.y, description.position.z};
    light.direction = vecOf(description.direction);
    light.colour = rgbOf(description.colour);
    light.intensity = float(description.intensity);
    light.hotspot = description.hotspot;
    light.falloff = description.falloff;
    // The request can take shadows away from a light but cannot give them to one that casts none.
    light.castsShadows = description.castsShadows && request_.shadows;
    light.photometric = description.photometric;
    light.candela = description.candela;
    light.metresPerUnit = description.metresPerUnit;
    light.web = description.web;
    // A problem with the web is reported with the scene, and the light is added regardless.
    if (!description.webProblem.empty())
      scene_.problems.push_back(description.webProblem + L"; it lights as a point light");
    light.attenuation = attenuationOf(description.attenuation);
    scene_.lights.push_back(light);
  }

  void addViewportScene() {
    // Set before anything is read, so that it stands on every path that finds no background,
    // including the early return below.
    scene_.background.colour = kDrawingViewColour;
    NyDbObjectId sunId, backgroundId;
    const bool hasRecord = sunAndBackgroundOf(request_.viewportId, sunId, backgroundId);
    // The request's background replaces only the record's background: where there is a record, its
    // sun stays. Without a record, the sun comes from the sky that was given, if it is one. With
    // neither record nor request, the scene keeps the plain colour and gets no sun.
    if (request_.background) {
      backgroundId = *request_.background;
      if (!hasRecord) sunId = skySunOf(backgroundId);
    } else if (!hasRecord) {
      return;
    }
    addSun(sunId);
    addBackground(backgroundId);
  }

  // Gives a null id when the background is not a sky, and the scene then keeps its sun as it was.
  static NyDbObjectId skySunOf(const NyDbObjectId& backgroundId) {
    NyDbObjectPointer<NyDbObject> background(backgroundId, NyDb::kForRead);
    const auto* sky = dynamic_cast<const NyGsSkySource*>(background.object());
    return sky != nullptr ? sky->skySunId() : NyDbObjectId();
  }

  void addSun(const NyDbObjectId& sunId) {
    NyDbObjectPointer<NyDbObject> sun(sunId, NyDb::kForRead);
    if (const auto* source = dynamic_cast<const NyGsSunSource*>(sun.object())) {
      const NyGsSunDescription description = source->sunDescription();
      // Below the horizon the ground stands between the sun and the scene; the default light stays
      // off all the same, as the sun's user switched it off.
      sunSwitchedOn_ = description.on;
      // The direction runs from the sun to the scene, so a sun above the horizon shines downwards
      // with a negative z. Straight down, (0, 0, -1), is on; (1, 0, 0.1) comes from below and is
      // off, as is a sun exactly on the horizon with z = 0.
      scene_.sun.on = description.on && description.direction.z < 0;
      scene_.sun.direction = vecOf(description.direction);
      scene_.sun.colour = rgbOf(description.colour);
      scene_.sun.intensity = float(description.intensity);
      scene_.sun.castsShadows = description.castsShadows && request_.shadows;
    }
  }

  // An environment ends the search, whether or not it yields an image. The two tests after it are
  // not exclusive: an object that is both a background and a sky fills both parts of the scene.
  void addBackground(const NyDbObjectId& backgroundId) {
    NyDbObjectPointer<NyDbObject> background(backgroundId, NyDb::kForRead);
    if (const auto* source = dynamic_cast<const NyGsEnvironmentSource*>(background.object())) {
      scene_.environment = environmentOf(request_.viewportId, *source);  // else as without a background
      if (scene_.environment) scene_.environment->castsShadows = request_.shadows;
      return;
    }
    if (const auto* source = dynamic_cast<const NyGsBackgroundSource*>(background.object())) {
      scene_.background = backgroundOf(source->backgroundDescription());
    }
    if (const auto* source = dynamic_cast<const NyGsSkySource*>(background.object())) addSky(*source);
  }

  void addSky(const NyGsSkySource& source) {
    NyGsSkyDescription description;
    // Without a description the scene's sky stays unset, instead of being a sky of default values.
    if (!source.skyDescription(description)) return;
    Render::SkyParameters sky;
    sky.towardsSun = vecOf(description.towardsSun);
    // The sky's colours are turned into linear ones here, while the colours of lights and
    // backgrounds are passed on as they come.
    sky.sunColour = Render::linearColour(rgbOf(description.sunColour));
    sky.illuminates = description.illuminates;
    sky.intensity = description.intensity;
    sky.haze = description.haze;
    sky.nightColour = Render::linearColour(rgbOf(description.nightColour));
    sky.horizonHeight = description.horizonHeight;
    sky.horizonBlur = description.horizonBlur;
    sky.groundColour = Render::linearColour(rgbOf(description.groundColour));
    sky.diskScale = description.diskScale;
    sky.glowIntensity = description.glowIntensity;
    sky.diskIntensity = description.diskIntensity;
    scene_.sky = sky;
  }

  Render::Background backgroundOf(const NyGsBackgroundDescription& description) {
    Render::Background background;
    switch (description.kind) {
      case NyGsBackgroundDescription::kGradient:
        background.kind = description.height > 0 ? Render::BackgroundKind::ThreeColourGradient
                                                 : Render::BackgroundKind::TwoColourGradient;
        background.top = rgbOf(description.top);
        background.middle = rgbOf(description.middle);
        background.bottom = rgbOf(description.bottom);
        background.horizon = float(description.horizon);
        background.rotation = float(description.rotation);
        return background;
      case NyGsBackgroundDescription::kImage:
        return imageBackgroundOf(description);
      // Takes in the solid colour and every kind not named above.
      default:
        background.colour = rgbOf(description.colour);
        return background;
    }
  }

  // The screen shows white where the image leaves it, as the previews show it.
  Render::Background imageBackgroundOf(const NyGsBackgroundDescription& description) {
    Render::Background background;
    background.kind = Render::BackgroundKind::Image;
    background.colour = {1, 1, 1};
    // With no file name, or a file that gives no image, the image stays empty and only the white
    // remains.
    if (!description.imageFile.empty()) background.image = backgroundFiles_.mapTexture(description.imageFile);
    NyGsImagePlacement& placement = background.placement;
    placement.position = nyGsImagePositionOf(description.fitToScreen, description.tiling);
    placement.xScale = float(description.xScale);
    placement.yScale = float(description.yScale);
    placement.xOffset = float(description.xOffset);
    placement.yOffset = float(-description.yOffset);
    // The size in pixels is known only from the loaded image, so without one the placement keeps
    // its default size.
    if (background.image) {
      placement.imageWidth = float(background.image->width);
      placement.imageHeight = float(background.image->height);
    }
    return background;
  }

  // Builds the viewer's axes and tilts the light against them. Seen from above, with view
  // direction (0, 0, 1) and up (0, 1, 0), forward is (0, 0, -1) and right is (1, 0, 0), so the
  // light runs along (0.5, -0.7, -1) before it is normalized: away from the viewer, to the right
  // and down.
  void addDefaultLight() {
    const Render::Vec3d forward = normalized(request_.view.viewDirection * -1.0);
    Render::Vec3d right = cross(forward, request_.view.up);
    // An up vector parallel to the view gives a cross product of zero, which cannot be normalized.
    // World z is tried next, and for a vertical view, where that fails too, the x axis. The
    // negated comparison also catches a NaN length, which a plain "less than" would let pass.
    if (!(length(right) > 1e-9)) right = cross(forward, Render::Vec3d{0, 0, 1});
    if (!(length(right) > 1e-9)) right = {1, 0, 0};
    right = normalized(right);
    // Derived anew instead of using the view's up, which may lean towards the view direction; this
    // one is at right angles to both other axes.
    const Render::Vec3d up = cross(right, forward);
    Render::Light light;
    light.kind = Render::LightKind::Distant;
    light.direction = normalized(forward + right * 0.5 - up * 0.7);
    light.castsShadows = false;
    scene_.lights.push_back(light);
  }

  const DrawingSceneRequest& request_;
  DrawingMaterials materials_;
  TextureFiles backgroundFiles_;
  Render::RenderScene scene_;
  // Kept apart from scene_.sun.on, which is also false for a sun that is switched on but below the
  // horizon.
  bool sunSwitchedOn_ = false;
};

}  // namespace

Render::RenderScene buildDrawingScene(const DrawingSceneRequest& request) {
  return SceneBuilder(request).build();
}

}  // namespace Korb::Gs
