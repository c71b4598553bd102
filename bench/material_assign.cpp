// MATERIALASSIGN on the pick-first set of 10,000 solids, against the same material and fitted box
// mapper written straight through the host; the two run alternately in one process. Goal: the
// command takes at most 1.5 times the direct writes. And the purge of drawings of 1,000 and 10,000
// unused materials, whose time a material should stay about the same as the drawing grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/dovrane.h"
#include "host/ed/selection_sets.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/win/text.h"
#include "materials/material_assignment.h"
#include "materials/material_services.h"
#include "materials/material_utilities.h"

namespace {

constexpr int kSolids = 10000;

NyDbObjectId addMaterial(NyDbDatabase& drawing, const std::wstring& name) {
  auto* material = new NyDbMaterial();
  material->setName(name.c_str());
  NyDbObjectPointer<NyDbDictionary> dictionary(drawing.materialDictionaryId(), NyDb::kForWrite);
  NyDbObjectId id;
  dictionary->setAt(name.c_str(), material, id);
  material->close();
  return id;
}

std::vector<NyDbObjectId> addSolids(NyDbDatabase& drawing, int count) {
  std::vector<NyDbObjectId> ids;
  NyDbObjectPointer<NyDbBlockTableRecord> model(drawing.modelSpaceId(), NyDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    auto* solid = new NyDb3dSolid();
    solid->createBox(1 + i % 7, 2, 3);
    NyDbObjectId id;
    model->appendNyDbEntity(id, solid);
    solid->close();
    ids.push_back(id);
  }
  return ids;
}

void writeDirectly(const std::vector<NyDbObjectId>& solids, const NyDbObjectId& material) {
  for (const NyDbObjectId& id : solids) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForWrite);
    entity->setMaterial(material);
    NyGiMapper mapper;
    fitBoxMapperToEntity(entity.object(), mapper);
    entity->setMaterialMapper(mapper);
  }
}

void assignToSolids(benchmark::State& state, bool throughCommand) {
  const Korb::Testkit::HostSession session;
  NyDbDatabase& drawing = *session.document()->database();
  const NyDbObjectId material = addMaterial(drawing, L"Bench");
  const std::vector<NyDbObjectId> solids = addSolids(drawing, kSolids);
  for (auto _ : state) {
    if (throughCommand) {
      Korb::setPickFirstSelection(solids);
      applyMaterialToObjects(L"Bench", true);
    } else {
      writeDirectly(solids, material);
    }
  }
  state.SetItemsProcessed(state.iterations() * kSolids);
}

void purgeMaterials(benchmark::State& state) {
  const Korb::Testkit::HostSession session;
  NyDbDatabase& drawing = *session.document()->database();
  Dovrane app;  // the operation guard works for the application object
  setDovraneApp(&app);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < count; ++i) addMaterial(drawing, Korb::formatText(L"Unused %d", i));
    state.ResumeTiming();
    purgeUnusedMaterials();
  }
  state.SetItemsProcessed(state.iterations() * count);
  setDovraneApp(nullptr);
}

}  // namespace

BENCHMARK_CAPTURE(assignToSolids, Command, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(assignToSolids, DirectWrites, false)->Unit(benchmark::kMillisecond);
BENCHMARK(purgeMaterials)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
