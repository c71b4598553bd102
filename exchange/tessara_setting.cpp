#include "exchange/tessara_setting.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The answer read once; a test may make it be read again.
std::optional<bool>& tessaraEnabled() {
  static std::optional<bool> answer;
  return answer;
}

bool readTessaraEnabled() {
  // As a read into a buffer of 8 characters: a value of 8 or more does not fit and counts as unset.
  const char* value = std::getenv("DISABLETESSARA");
  if (value == nullptr) return true;
  const std::size_t length = std::strlen(value);
  return !(length >= 1 && length <= 7 && (value[0] == 'Y' || value[0] == 'y'));
}

}  // namespace

bool isTessaraEnabled() {
  if (!tessaraEnabled()) tessaraEnabled() = readTessaraEnabled();
  return *tessaraEnabled();
}

void resetTessaraEnabled() {
  tessaraEnabled().reset();
}
