/*
 * Maps reserved kinds to their names, with an optional table of localized names over the built-in
 * ones. A localized lookup falls back to the built-in name if none is set.
 */
#include "hostapi/db/reserved_strings.h"

#include <map>
#include <string>
#include <utility>

#include "hostapi/win/text.h"

namespace {

constexpr std::pair<int, const wchar_t*> kReserved[] = {
    {NyDb::kByLayer, L"ByLayer"},       {NyDb::kByBlock, L"ByBlock"},
    {NyDb::kGlobal, L"Global"},         {NyDb::kVS2DWireframe, L"2dWireframe"},
    {NyDb::kVSWireframe, L"Wireframe"}, {NyDb::kVSHidden, L"Hidden"},
    {NyDb::kVSRealistic, L"Realistic"}, {NyDb::kVSConceptual, L"Conceptual"},
};

}  // namespace

const wchar_t* nydbGetReservedString(int kind) {
  for (const auto& [k, name] : kReserved) {
    if (k == kind) {
      return name;
    }
  }
  return nullptr;
}

// Compares with the built-in name only, ignoring ASCII case, so "BYLAYER" matches kByLayer. A null
// name or an unknown kind gives false.
bool nydbIsReservedString(const wchar_t* name, int kind) {
  const wchar_t* reserved = nydbGetReservedString(kind);
  return name != nullptr && reserved != nullptr && Korb::upperAscii(name) == Korb::upperAscii(reserved);
}

namespace {

std::map<int, std::wstring>& localizedNames() {
  static std::map<int, std::wstring> names;
  return names;
}

}  // namespace

const wchar_t* nydbGetReservedString(int kind, bool localized) {
  if (localized) {
    const auto found = localizedNames().find(kind);
    // The pointer leads into the stored string, so setting this kind's name again can invalidate
    // it.
    if (found != localizedNames().end() && !found->second.empty()) return found->second.c_str();
  }
  return nydbGetReservedString(kind);
}

void nydbSetLocalizedReservedString(int kind, const wchar_t* name) {
  // Null is stored as an empty string, which the lookup treats as not set.
  localizedNames()[kind] = name != nullptr ? name : L"";
}
