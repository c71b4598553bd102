// A web file of a 1-degree grid (181 vertical by 361 horizontal angles) read through IESFiler and,
// side by side in each iteration, the same numbers read from the same text with std::from_chars in a
// plain loop; reports the ratio of the two times (goal: at most 1.5). Also the polar preview's build
// for that file (read, convert, draw).
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "host/testkit/host_session.h"
#include "host/tools/web_files.h"
#include "hostapi/scene/photometric_web.h"
#include "hostapi/win/text.h"
#include "lighting/web_preview.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every number after the TILT= line, as floats.
size_t readPlainly(std::string_view text, std::vector<float>& numbers) {
  numbers.clear();
  const size_t tilt = text.find("TILT=");
  size_t pos = text.find('\n', tilt) + 1;
  const char* p = text.data() + pos;
  const char* end = text.data() + text.size();
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t' || *p == ',')) ++p;
    if (p >= end) break;
    float value = 0;
    const auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc()) return 0;
    numbers.push_back(value);
    p = next;
  }
  return numbers.size();
}

void BM_WebFileReadAgainstFromChars(benchmark::State& state) {
  const std::string text = Korb::Tools::webText(Korb::Tools::oneDegreeGrid());
  IES record;
  std::vector<float> numbers;
  numbers.reserve(70000);
  double filerTime = 0, plainTime = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (IESFiler::iesParse(&record, text, L"grid.ies") != Korb::eOk) state.SkipWithError("not read");
    benchmark::DoNotOptimize(record.candelaValues.data());
    filerTime += secondsSince(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(readPlainly(text, numbers));
    plainTime += secondsSince(start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["values"] = static_cast<double>(record.candelaValues.size());
  state.counters["filer_ms"] = filerTime / n * 1e3;
  state.counters["from_chars_ms"] = plainTime / n * 1e3;
  state.counters["time_ratio"] = filerTime / plainTime;
}
BENCHMARK(BM_WebFileReadAgainstFromChars)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_WebPreviewBuild(benchmark::State& state) {
  Korb::Testkit::HostSession host;
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "korb-bench-grid.ies";
  std::ofstream(path, std::ios::binary) << Korb::Tools::webText(Korb::Tools::oneDegreeGrid());
  const std::wstring name = Korb::fromUtf8(path.string());
  for (auto _ : state) {
    WebPreviewEntry entry;
    if (!BuildWebPreviewImage(entry, name, CRect(0, 0, 240, 240))) state.SkipWithError("no preview");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_WebPreviewBuild)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
