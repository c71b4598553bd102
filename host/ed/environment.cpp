/*
 * Keeps named text settings and a bit mask of hidden warnings in one shared object that lives in
 * memory only. The free functions read and change that object, and clear empties both parts.
 */
#include "hostapi/ed/environment.h"

#include <algorithm>
#include <map>
#include <string>

#include "host/ed/environment_settings.h"
#include "hostapi/ed/result_codes.h"

namespace Korb {

EnvironmentSettings& EnvironmentSettings::instance() {
  static EnvironmentSettings settings;
  return settings;
}

void EnvironmentSettings::clear() {
  values_.clear();
  hideWarningMask_ = 0;
}

}  // namespace Korb

int nyedGetEnv(const wchar_t* name, wchar_t* value, std::size_t size) {
  if (name == nullptr || value == nullptr || size == 0) return RTERROR;
  const auto& values = Korb::EnvironmentSettings::instance().values();
  const auto found = values.find(name);
  if (found == values.end()) return RTERROR;
  // One place is kept for the terminator. Longer text is cut without an error: "metric" into a
  // buffer of 4 gives "met" and RTNORM.
  const std::size_t length = std::min(found->second.size(), size - 1);
  std::copy_n(found->second.begin(), length, value);
  value[length] = L'\0';
  return RTNORM;
}

int nyedSetEnv(const wchar_t* name, const wchar_t* value) {
  if (name == nullptr || *name == L'\0') return RTERROR;
  auto& values = Korb::EnvironmentSettings::instance().values();
  // Setting null or empty text removes the name, so reading it afterwards gives RTERROR rather
  // than an empty value.
  if (value == nullptr || *value == L'\0') {
    values.erase(name);
  } else {
    values[name] = value;
  }
  return RTNORM;
}

unsigned nyedGetHideWarningMask() {
  return Korb::EnvironmentSettings::instance().hideWarningMask();
}

void nyedSetHideWarningMask(unsigned mask) {
  Korb::EnvironmentSettings::instance().setHideWarningMask(mask);
}

bool nyedGetMoreHideWarningDialogs(unsigned bit) {
  // All the bits asked for must be set, and 0 is never hidden. With mask 6, bit 2 gives true and 3
  // gives false.
  return bit != 0 && (nyedGetHideWarningMask() & bit) == bit;
}

void nyedSetMoreHideWarningDialogs(unsigned bit, bool hide) {
  const unsigned mask = nyedGetHideWarningMask();
  // Changes only the given bits: clearing 2 in mask 6 leaves 4.
  nyedSetHideWarningMask(hide ? mask | bit : mask & ~bit);
}
