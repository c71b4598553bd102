// The entry libFuzzer calls: the program is built once per target, named by KORB_FUZZ_TARGET.
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Korb::Fuzz::FuzzTarget* target = Korb::Fuzz::findFuzzTarget(KORB_FUZZ_TARGET);
  if (target == nullptr) std::abort();
  target->run(data, size);
  return 0;
}
