#pragma once
// The legacy materials example: the drawing materials of the legacy material set (legacy_material_set.h)
// with no library asset of their own, and a row of blocks and balls in the procedural and textured
// ones on a checker floor: native wood, native marble, the checkers and the channel kind. Lit by the
// sun and a lamp, seen in perspective; its render output settings render 1280 x 720 and save
// "legacy-materials.png" in the current folder. Units are inches.
#include <map>
#include <memory>
#include <string>

#include "host/tools/courtyard_drawing.h"
#include "host/tools/drawing_steps.h"
#include "host/tools/legacy_material_set.h"

namespace Korb::Examples {

class LegacyMaterialsBuilder {
 public:
  std::unique_ptr<NyDbDatabase> build() {
    database_ = std::make_unique<NyDbDatabase>();
    database_->setInsunits(1);
    for (const LegacyMaterialRecipe& recipe : legacyMaterialSet()) addMaterial(recipe);
    addSolid(boxShape({-150, -60, -2}, {150, 90, 0}), L"Checker - Procedural", boxAt({-150, -60, -2}, 24));
    addSolid(boxShape({-120, 0, 0}, {-72, 30, 30}), L"Oak - Native Wood", boxAt({-120, 0, 0}, 1));
    addSolid(sphereShape({-40, 15, 18}, 18, 48, 24), L"Marble - Native", boxAt({-58, -3, 0}, 1));
    addSolid(boxShape({-8, 0, 0}, {40, 30, 30}), L"Checker - Noise and Image", boxAt({-8, 0, 0}, 1));
    addSolid(sphereShape({74, 15, 18}, 18, 48, 24), L"Steel - Channel Kind", boxAt({56, -3, 0}, 1));
    addSolid(boxShape({100, 0, 0}, {136, 30, 40}), L"Brick Wall - Textured", boxAt({100, 0, 0}, 1));

    auto* lamp = new NyDbLight();
    lamp->setLightType(NyDbLight::kPointLight);
    lamp->setPosition({-30, -110, 80});
    lamp->setLightColor({255, 240, 220});
    lamp->setIntensity(0.4);
    appendToModelSpace(*database_, lamp);
    setUpExampleView(*database_, {.target = {8, 15, 14},
                                  .direction = {-40, -260, 120},
                                  .sun = {exampleDateTime(2026, 6, 21, 11), {255, 244, 225}, 0.75},
                                  .sky = {{70, 110, 190}, {175, 200, 235}, {225, 225, 215}}});
    setUpRenderOutput(*database_, L"legacy-materials.png");
    return std::move(database_);
  }

 private:
  // Box mapping in inches from the corner, each mapping unit `size` inches.
  static NyGiMapper boxAt(NyGePoint3d corner, double size) {
    return {NyGiMapper::kBox, NyGeMatrix3d::alignCoordSys(corner, {size, 0, 0}, {0, size, 0}, {0, 0, size}),
            NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, 0};
  }

  void addMaterial(const LegacyMaterialRecipe& recipe) {
    if (recipe.sampleAsset != nullptr) return;
    auto* material = new NyDbMaterial();
    material->setName(recipe.name);
    fillLegacyMaterial(*material, recipe);
    materials_[recipe.name] = addToMaterialDictionary(*database_, recipe.name, material);
  }

  void addSolid(const MeshShape& shape, const std::wstring& material, const NyGiMapper& mapper) {
    auto* solid = new NyDb3dSolid();
    solid->setMesh(shape.vertices, shape.faces);
    solid->setMaterial(materials_.at(material));
    solid->setMaterialMapper(mapper);
    appendToModelSpace(*database_, solid);
  }

  std::unique_ptr<NyDbDatabase> database_;
  std::map<std::wstring, NyDbObjectId> materials_;
};

inline std::unique_ptr<NyDbDatabase> buildLegacyMaterialsDrawing() {
  return LegacyMaterialsBuilder().build();
}

}  // namespace Korb::Examples
