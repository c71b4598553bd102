// Loading drawings of 1, 10 and 50 MB (meshes of 1,000 vertices, made here through the database and
// saved by the host), side by side with the JSON library's bare parse of the same file in each
// iteration. Reports the load's peak heap as a multiple of the file's size (goal: at most 4) and the
// load's time as a multiple of the bare parse's (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "host/testkit/temp_folder.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/win/text.h"

// Every allocation of the process is counted, so that a load's peak is what it held at most.
namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* counted(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t now = liveBytes += malloc_usable_size(p);
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void released(void* p) {
  if (p == nullptr) return;
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  return counted(size);
}
void* operator new[](std::size_t size) {
  return counted(size);
}
void operator delete(void* p) noexcept {
  released(p);
}
void operator delete[](void* p) noexcept {
  released(p);
}
void operator delete(void* p, std::size_t) noexcept {
  released(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  released(p);
}

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 40;
constexpr int kRows = 25;

// A gently curved sheet at an offset, so that coordinates have the digits real ones have.
NyDbSubDMesh* sheet(int index) {
  std::vector<NyGePoint3d> vertices;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const double x = index * 3.7 + c * 0.1234567;
      const double y = r * 0.0987654;
      vertices.emplace_back(x, y, std::sin(x) * std::cos(y) * 0.5);
    }
  }
  std::vector<std::vector<int>> faces;
  for (int r = 0; r + 1 < kRows; ++r) {
    for (int c = 0; c + 1 < kColumns; ++c) {
      const int v = r * kColumns + c;
      faces.push_back({v, v + 1, v + kColumns + 1, v + kColumns});
    }
  }
  auto* mesh = new NyDbSubDMesh();
  mesh->setMesh(vertices, faces);
  return mesh;
}

std::uintmax_t saveDrawing(int meshes, const fs::path& file) {
  NyDbDatabase database;
  {
    NyDbObjectPointer<NyDbBlockTableRecord> space(database.modelSpaceId(), NyDb::kForWrite);
    for (int i = 0; i < meshes; ++i) {
      NyDbSubDMesh* mesh = sheet(i);
      space->appendNyDbEntity(mesh);
      mesh->close();
    }
  }
  database.saveAs(Korb::fromUtf8(file.string()).c_str());
  return fs::file_size(file);
}

// The drawing of at least the size, made once per size.
fs::path drawingOf(std::uintmax_t megabytes, const Korb::Testkit::TempFolder& folder) {
  const fs::path file = folder / ("drawing-" + std::to_string(megabytes) + ".json");
  if (fs::exists(file)) return file;
  const std::uintmax_t perMesh = saveDrawing(2, file) - saveDrawing(1, file);
  saveDrawing(static_cast<int>(megabytes * 1000000 / perMesh + 1), file);
  return file;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(fs::file_size(file), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

double seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void loadDrawing(benchmark::State& state) {
  static Korb::Testkit::TempFolder folder;
  const fs::path file = drawingOf(static_cast<std::uintmax_t>(state.range(0)), folder);
  const double size = static_cast<double>(fs::file_size(file));
  const std::wstring name = Korb::fromUtf8(file.string());
  double parseTime = 0, loadTime = 0, loadPeak = 0, parsePeak = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::size_t base = liveBytes;
    peakBytes = base;
    {
      const NyDbJson json = NyDbJson::parse(readAll(file));
      benchmark::DoNotOptimize(json.size());
    }
    parseTime += seconds(start);
    parsePeak += static_cast<double>(peakBytes - base);

    start = std::chrono::steady_clock::now();
    base = liveBytes;
    peakBytes = base;
    {
      NyDbDatabase database(false);
      if (database.readDwgFile(name.c_str()) != Korb::eOk) state.SkipWithError("the drawing did not load");
    }
    loadTime += seconds(start);
    loadPeak += static_cast<double>(peakBytes - base);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["file_MB"] = size / 1e6;
  state.counters["load_ms"] = loadTime / n * 1e3;
  state.counters["parse_ms"] = parseTime / n * 1e3;
  state.counters["time_ratio"] = loadTime / parseTime;
  state.counters["peak_ratio"] = loadPeak / n / size;
  state.counters["parse_peak_ratio"] = parsePeak / n / size;
}

}  // namespace

BENCHMARK(loadDrawing)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
