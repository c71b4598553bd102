#pragma once
// Inputs made from seeds by mutations that find faults in text formats: bytes flipped, inserted,
// removed or repeated, spans of two seeds spliced, and tokens that readers get wrong (numbers out of
// range, deep nesting, quotes, NUL, overlong UTF-8) put in at random places.
#include <cstdint>
#include <vector>

namespace Korb::Fuzz {

using Bytes = std::vector<std::uint8_t>;

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : state_(seed | 1) {}
  // A new input from one of the seeds (never empty).
  Bytes next(const std::vector<Bytes>& seeds);

 private:
  std::uint64_t random();
  std::size_t below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(random() % bound); }
  void mutate(Bytes& input, const std::vector<Bytes>& seeds);
  void replaceNumber(Bytes& input, std::size_t from);

  std::uint64_t state_;
};

}  // namespace Korb::Fuzz
