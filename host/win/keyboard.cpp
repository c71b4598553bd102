/*
 * Answers key queries from a set of held keys, which has no lock.
 */
#include "hostapi/win/keyboard.h"

#include <set>

#include "host/win/keyboard_state.h"

namespace {

std::set<int>& keysDown() {
  static std::set<int> keys;
  return keys;
}

}  // namespace

std::int16_t GetKeyState(int virtualKey) {
  // The high bit marks a held key, making the result negative.
  return keysDown().count(virtualKey) != 0 ? static_cast<std::int16_t>(0x8000) : 0;
}

namespace Korb {

void holdKey(int virtualKey, bool down) {
  if (down) {
    keysDown().insert(virtualKey);
  } else {
    keysDown().erase(virtualKey);
  }
}

void releaseAllKeys() {
  keysDown().clear();
}

}  // namespace Korb
