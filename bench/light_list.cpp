// The light list at 1,000, 10,000 and 100,000 lights: a reload (which sorts by name), a sort by name
// and by type, and the update of one row; beside them a plain sort of as many keys. Goal: each grows no worse
// than n log n from one size to the next.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/scene/light.h"
#include "hostapi/win/text.h"
#include "lighting/light_list_ctrl.h"

namespace {

constexpr NyDbLight::LightType kTypes[] = {NyDbLight::kPointLight, NyDbLight::kSpotLight,
                                           NyDbLight::kWebLight, NyDbLight::kDistantLight};

// Lights named out of order, of every type.
std::vector<NyDbObjectId> addLights(NyDbDatabase& drawing, int count) {
  std::vector<NyDbObjectId> ids;
  NyDbObjectPointer<NyDbBlockTableRecord> model(drawing.modelSpaceId(), NyDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    auto* light = new NyDbLight();
    light->setLightType(kTypes[i % 4]);
    light->setName(Korb::formatText(L"Light %07d", (i * 7919) % count).c_str());
    NyDbObjectId id;
    model->appendNyDbEntity(id, light);
    light->close();
    ids.push_back(id);
  }
  return ids;
}

// A host with a drawing of `count` lights and a light list showing them.
class LightListBench {
 public:
  explicit LightListBench(int count) {
    session_.loadModule(L"NySceneOE.dbx");
    lights_ = addLights(*session_.document()->database(), count);
    parent_.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 400), nullptr, 0);
    list_.Create(WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 300), &parent_, 2063);
    list_.InitList();
    list_.FillLights();
  }
  CLightListCtrl& list() { return list_; }
  const std::vector<NyDbObjectId>& lights() const { return lights_; }

 private:
  Korb::Testkit::HostSession session_;
  std::vector<NyDbObjectId> lights_;
  CWnd parent_;
  CLightListCtrl list_;
};

void fillLights(benchmark::State& state) {
  LightListBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) bench.list().FillLights();
  state.SetComplexityN(state.range(0));
}

// Each round sorts the other way, so no round finds the rows already in order.
void sortByColumn(benchmark::State& state, int column, bool firstAscending) {
  LightListBench bench(static_cast<int>(state.range(0)));
  bool ascending = firstAscending;
  for (auto _ : state) {
    bench.list().SortByColumn(column, ascending);
    ascending = !ascending;
  }
  state.SetComplexityN(state.range(0));
}

// The floor of any sort on this machine: as many plain 32-bit keys, side by side, their indexes
// sorted by std::stable_sort. Once the rows outgrow the processor's caches this grows faster than
// n log n too; the list's sorts are measured beside it.
void referenceSort(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::int32_t> keys(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) keys[static_cast<size_t>(i)] = (i * 7919) % count;
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  bool ascending = false;
  for (auto _ : state) {
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const std::int32_t first = keys[static_cast<size_t>(a)];
      const std::int32_t second = keys[static_cast<size_t>(b)];
      return ascending ? first < second : second < first;
    });
    ascending = !ascending;
  }
  state.SetComplexityN(state.range(0));
}

void updateOneRow(benchmark::State& state) {
  LightListBench bench(static_cast<int>(state.range(0)));
  NyDbObjectPointer<NyDbLight> light(bench.lights()[bench.lights().size() / 2], NyDb::kForWrite);
  int round = 0;
  for (auto _ : state) {
    light->setName(round++ % 2 == 0 ? L"Renamed" : L"Renamed again");
    bench.list().UpdateLightRow(light.object(), false);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(fillLights)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(sortByColumn, name, CLightListCtrl::kNameColumn, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(sortByColumn, type, CLightListCtrl::kTypeColumn, true)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(referenceSort)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(updateOneRow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
