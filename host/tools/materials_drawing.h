#pragma once
// The materials example: objects under the four projections, with materials of the sample library
// (each drawing material carries its library asset): a tiled floor mapped planar, a brick block
// mapped by box, an oak drum mapped cylindrically, a globe mapped spherically, a white back wall
// and a pane of blue glass in front of the brick block. Lit by the sun and a lamp, seen in
// perspective; its render output settings render 1280 x 720 and save "materials.png" in the current
// folder. Units are inches.
#include <memory>

#include "host/tools/courtyard_drawing.h"
#include "host/tools/drawing_steps.h"
#include "host/tools/sample_library.h"
#include "hostapi/db/material_assets.h"

namespace Korb::Examples {

class MaterialsBuilder {
 public:
  std::unique_ptr<NyDbDatabase> build() {
    database_ = std::make_unique<NyDbDatabase>();
    database_->setInsunits(1);
    const auto& library = sampleMaterials();
    const NyDbObjectId plaster = addMaterial(library[0]);
    const NyDbObjectId brick = addMaterial(library[1]);
    const NyDbObjectId tiles = addMaterial(library[2]);
    const NyDbObjectId oak = addMaterial(library[3]);
    const NyDbObjectId globe = addMaterial(library[4]);
    const NyDbObjectId glass = addMaterial(library[5]);

    // Planar: the floor's top, one unit of mapping per inch, so the tiles repeat every 24 inches.
    addSolid(boxShape({-120, -60, -2}, {120, 100, 0}), tiles, planar({-120, -60, 0}));
    addSolid(boxShape({-120, 100, 0}, {120, 106, 96}), plaster, boxFitted({-120, 100, 0}));
    // Box: every side of the block shows courses of bricks, 4 inches high.
    addSolid(boxShape({-90, 10, 0}, {-42, 40, 36}), brick, boxFitted({-90, 10, 0}));
    // Cylinder: the planks go once round the drum, standing.
    addSolid(cylinderShape({0, 40, 0}, 16, 44, 48), oak,
             spanning(NyGiMapper::kCylinder, {-16, 24, 0}, {32, 32, 44}));
    // Sphere: the globe's grid once round the ball, the red meridian facing +x.
    addSolid(sphereShape({60, 20, 22}, 22, 48, 24), globe,
             spanning(NyGiMapper::kSphere, {38, -2, 0}, {44, 44, 44}));
    // The pane stands before the block's right half: the bricks show through it.
    addSolid(boxShape({-62, -12, 0}, {-20, -10, 40}), glass, boxFitted({-62, -12, 0}));

    auto* lamp = new NyDbLight();
    lamp->setLightType(NyDbLight::kPointLight);
    lamp->setPosition({-40, -120, 90});
    lamp->setLightColor({255, 240, 220});
    lamp->setIntensity(0.45);
    appendToModelSpace(*database_, lamp);
    setUpExampleView(*database_, {.target = {-5, 25, 22},
                                  .direction = {-90, -230, 95},
                                  .sun = {exampleDateTime(2026, 9, 21, 14), {255, 244, 225}, 0.75},
                                  .sky = {{70, 110, 190}, {175, 200, 235}, {225, 225, 215}}});
    setUpRenderOutput(*database_, L"materials.png");
    return std::move(database_);
  }

 private:
  static NyGiMapper planar(NyGePoint3d origin) {
    return {NyGiMapper::kPlanar, NyGeMatrix3d::translation(origin - NyGePoint3d::kOrigin()),
            NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, 0};
  }
  // Box mapping in inches from the corner, as a material set on an object is fitted.
  static NyGiMapper boxFitted(NyGePoint3d corner) {
    return {NyGiMapper::kBox, NyGeMatrix3d::translation(corner - NyGePoint3d::kOrigin()),
            NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, 0};
  }
  // A mapping whose unit cube spans the box from the corner.
  static NyGiMapper spanning(NyGiMapper::Projection projection, NyGePoint3d corner, NyGeVector3d size) {
    return {projection, NyGeMatrix3d::alignCoordSys(corner, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z}),
            NyGiMapper::kTile, NyGiMapper::kTile, 0};
  }

  // A drawing material made from the library asset, as the material services make one.
  NyDbObjectId addMaterial(const SampleMaterial& sample) {
    auto* material = new NyDbMaterial();
    material->setName(sample.englishName);
    material->setDescription(sample.description);
    NyGiMaterialMap map;
    if (sample.textureFile != nullptr) {
      map.setSource(NyGiMaterialMap::kFile);
      map.setSourceFileName(sample.textureFile);
    }
    const NyCmEntityColor colour(std::uint8_t(sample.diffuse[0] * 255), std::uint8_t(sample.diffuse[1] * 255),
                                 std::uint8_t(sample.diffuse[2] * 255));
    material->setDiffuse(NyGiMaterialColor(colour), map);
    material->setOpacity(sample.opacity, NyGiMaterialMap());
    material->setTorvMaterialData(sampleAsset(sample).release(), true);
    material->setTorvMaterialFlags(2);
    return addToMaterialDictionary(*database_, sample.englishName, material);
  }

  NyDbObjectId addSolid(const MeshShape& shape, const NyDbObjectId& material, const NyGiMapper& mapper) {
    auto* solid = new NyDb3dSolid();
    solid->setMesh(shape.vertices, shape.faces);
    solid->setMaterial(material);
    solid->setMaterialMapper(mapper);
    return appendToModelSpace(*database_, solid);
  }

  std::unique_ptr<NyDbDatabase> database_;
};

inline std::unique_ptr<NyDbDatabase> buildMaterialsDrawing() {
  return MaterialsBuilder().build();
}

}  // namespace Korb::Examples
