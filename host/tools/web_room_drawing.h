#pragma once
// The web light example: a room in metres, its floor, a back wall and a side wall, a plinth, and a
// web light 0.4 m in front of the back wall at 2.4 m, shining by examples/webs/downlight.ies. Its
// render output settings save "web-light.png" in the current folder.
#include <memory>

#include "host/tools/courtyard_drawing.h"

namespace Korb::Examples {

class WebRoomBuilder {
 public:
  std::unique_ptr<NyDbDatabase> build() {
    database_ = std::make_unique<NyDbDatabase>();
    database_->setInsunits(6);  // metres
    const NyDbObjectId floor = addMaterial(L"Oak Floor", {150, 120, 90});
    const NyDbObjectId plaster = addMaterial(L"White Plaster", {235, 232, 225});
    const NyDbObjectId stone = addMaterial(L"Stone", {160, 160, 165});
    addMesh(boxShape({-4, -3, -0.1}, {3, 3, 0}), floor);
    addMesh(boxShape({3, -3, 0}, {3.1, 3, 3}), plaster);    // the back wall, facing -X
    addMesh(boxShape({-4, 3, 0}, {3.1, 3.1, 3}), plaster);  // the side wall, facing -Y
    addMesh(boxShape({1.8, -2.2, 0}, {2.6, -1.4, 0.9}), stone);

    auto* light = new NyDbLight();
    light->setLightType(NyDbLight::kWebLight);
    light->setPosition({2.4, 0, 2.5});
    light->setName(L"Lamp");
    light->setWebFile(L"examples/webs/downlight.ies");
    light->setPhysicalIntensity(100);  // candela towards the brightest way
    light->setLampColorType(NyDbLight::kKelvin);
    light->setLampColorTemp(6500);
    appendToModelSpace(*database_, light);

    setUpExampleView(*database_, {.target = {2.6, 0.3, 1.3},
                                  .direction = {-6, -2.2, 0.9},
                                  .sun = {},
                                  .sky = {{20, 22, 28}, {38, 40, 48}, {30, 30, 34}},
                                  .withSun = false});
    setUpRenderOutput(*database_, L"web-light.png");
    return std::move(database_);
  }

 private:
  NyDbObjectId addMaterial(const wchar_t* name, NyCmEntityColor colour) {
    auto* material = new NyDbMaterial();
    material->setName(name);
    material->setDiffuseColor(colour);
    return addToMaterialDictionary(*database_, name, material);
  }

  void addMesh(const MeshShape& shape, const NyDbObjectId& material) {
    auto* mesh = new NyDb3dSolid();
    mesh->setMesh(shape.vertices, shape.faces);
    mesh->setMaterial(material);
    appendToModelSpace(*database_, mesh);
  }

  std::unique_ptr<NyDbDatabase> database_;
};

inline std::unique_ptr<NyDbDatabase> buildWebRoomDrawing() {
  return WebRoomBuilder().build();
}

}  // namespace Korb::Examples
