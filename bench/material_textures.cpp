// The materials example rendered through the graphics system's view at 1280 x 720, level 5, on every
// core: with its library textures laid on by the mappers, against the same drawing with the
// textures taken off (plain colours). The two run alternately in one process. Goal: the textured
// render takes at most 1.3 times the untextured one.
#include <benchmark/benchmark.h>

#include "bench/view_render_loop.h"
#include "host/mtl/material_library_setup.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/materials_drawing.h"
#include "hostapi/db/dictionary.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The sample library in a folder of its own, registered once for the process.
void registerSampleLibrary() {
  static const Korb::Testkit::TempFolder folder;
  static const bool registered = [] {
    std::string error;
    std::wstring message;
    return Korb::Examples::writeSampleLibrary(folder / "KorbMaterials.torvlib", error) &&
           Korb::Mtl::registerMaterialLibraryFile(folder / "KorbMaterials.torvlib", message);
  }();
  (void)registered;
}

// Every material of the drawing without its textures: no map file, an appearance of colour alone.
void takeTexturesOff(NyDbDatabase& drawing) {
  NyDbObjectPointer<NyDbDictionary> materials(drawing.materialDictionaryId(), NyDb::kForRead);
  for (auto it = materials->newIterator(); !it->done(); it->next()) {
    NyDbObjectPointer<NyDbMaterial> material(it->objectId(), NyDb::kForWrite);
    NyGiMaterialColor colour;
    NyGiMaterialMap map;
    material->getDiffuse(colour, map);
    material->setDiffuse(colour, NyGiMaterialMap());
    if (auto* asset = material->getTorvMaterialData()) {
      torvelin::platform::assets::Appearance look = asset->appearance();
      look.diffuseTexture = {};
      asset->setAppearance(look);
    }
  }
}

void renderMaterials(benchmark::State& state, bool textured) {
  NyDbLight::desc();
  NyDbSun::desc();
  NyDbGradientBackground::desc();
  registerSampleLibrary();
  const std::unique_ptr<NyDbDatabase> drawing = Korb::Examples::buildMaterialsDrawing();
  if (!textured) takeTexturesOff(*drawing);
  Korb::Bench::renderThroughViewEachIteration(state, *drawing, kWidth, kHeight);
}

}  // namespace

BENCHMARK_CAPTURE(renderMaterials, Textured, true)
    ->Name("MaterialsTextured1280x720")
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderMaterials, Untextured, false)
    ->Name("MaterialsUntextured1280x720")
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
