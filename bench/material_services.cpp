// The material services on drawings of 1,000, 10,000 and 100,000 materials: matching a library
// material (its drawing material the last one), the browser's in-scene list of all and of used
// materials, and the purge of the unused ones, with the material collection followed as the browser
// follows it. Goal: the time a material stays about the same as the drawing grows (no worse than
// n log n); items_per_second is materials a second.
#include "materials/material_services.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/dovrane.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/drawing_steps.h"
#include "host/tools/sample_library.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/data_item_collection.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/win/text.h"

namespace {

using torvelin::platform::assets::IAssetInstance;

// Materials with assets of their own, every tenth on a box; the last one made from the asset given.
void addMaterials(NyDbDatabase& drawing, int count, const IAssetInstance* last) {
  NyDbObjectPointer<NyDbDictionary> dictionary(drawing.materialDictionaryId(), NyDb::kForWrite);
  std::vector<NyDbObjectId> used;
  for (int i = 0; i < count; ++i) {
    const std::wstring name = Korb::formatText(L"Material %d", i);
    const bool matched = i == count - 1 && last != nullptr;
    std::unique_ptr<IAssetInstance> asset = matched ? last->clone() : std::make_unique<IAssetInstance>();
    if (!matched) {
      asset->setId(name);
      asset->setName(name);
    }
    auto* material = new NyDbMaterial();
    material->setName(name.c_str());
    material->setTorvMaterialData(asset.get(), false);
    material->setTorvMaterialFlags(2);
    NyDbObjectId id;
    dictionary->setAt(name.c_str(), material, id);
    material->close();
    if (i % 10 == 0) used.push_back(id);
  }
  dictionary->close();
  for (const NyDbObjectId& id : used) {
    auto* box = new NyDb3dSolid();
    box->createBox(1, 1, 1);
    box->setMaterial(id);
    Korb::Examples::appendToModelSpace(drawing, box);
  }
}

// The browser's side of the material collection: it is told of every change.
struct FollowingReactor : NyDiDataItemCollectionReactor {
  std::size_t removed = 0;
  void itemsRemoved(NyDiDataItemCollection* /*collection*/, const std::vector<NyDbObjectId>& ids) override {
    removed += ids.size();
  }
};

struct CountingSink : Torvelin::MaterialUI::InSceneMaterialsSink {
  std::size_t count = 0;
  void AddMaterial(IAssetInstance* /*asset*/, const std::wstring& /*key*/) override { ++count; }
};

class Drawing {
 public:
  explicit Drawing(int count) {
    setDovraneApp(&app_);
    std::string error;
    Korb::Examples::writeSampleLibrary(temp_ / "Sample.torvlib", error);
    std::wstring registerError;
    auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
    manager->registerLibrary(14, Korb::fromUtf8((temp_ / "Sample.torvlib").string()), registerError);
    items_ = manager->browserItems();
    const IAssetInstance* matched =
        manager->library(items_.front().libraryPath)->findAsset(items_.front().assetId);
    addMaterials(*session_.document()->database(), count, matched);
    nydiGetKnownCollection(NYDI_MATERIAL_COLLECTION)->addReactor(&reactor_);
  }
  ~Drawing() {
    nydiGetKnownCollection(NYDI_MATERIAL_COLLECTION)->removeReactor(&reactor_);
    setDovraneApp(nullptr);
  }
  const torvelin::platform::assets::BrowserItem& item() const { return items_.front(); }

 private:
  Korb::Testkit::HostSession session_;
  Korb::Testkit::TempFolder temp_;
  Dovrane app_;
  std::vector<torvelin::platform::assets::BrowserItem> items_;
  FollowingReactor reactor_;
};

void matchLibraryMaterial(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Drawing drawing(count);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findDrawingMaterialForAsset(&drawing.item()));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void listInScene(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Drawing drawing(count);
  CountingSink sink;
  for (auto _ : state) {
    filterInSceneMaterials(&sink, static_cast<int>(state.range(1)));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void purgeMaterials(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      const Drawing drawing(count);
      state.ResumeTiming();
      purgeUnusedMaterials();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(matchLibraryMaterial)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(listInScene)
    ->ArgsProduct({{1000, 10000, 100000}, {kInSceneAll, kInSceneUsed}})
    ->ArgNames({"materials", "filter"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(purgeMaterials)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
