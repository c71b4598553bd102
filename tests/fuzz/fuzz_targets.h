#pragma once
// The fuzz targets: each reader of outside input that a mutated file must never crash. A new
// reader joins with one function and one row of fuzzTargets() (and its seeds under corpus/NAME).
#include <cstddef>
#include <cstdint>
#include <span>

namespace Korb::Fuzz {

struct FuzzTarget {
  const char* name;  // also the folder of its seeds under corpus/
  void (*run)(const std::uint8_t* data, std::size_t size);
};

std::span<const FuzzTarget> fuzzTargets();
const FuzzTarget* findFuzzTarget(const char* name);

// Starts the host once for the process, with the scene classes a drawing may hold.
void startFuzzHost();

}  // namespace Korb::Fuzz
