#include "hostapi/db/reserved_strings.h"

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

bool nydbIsReservedString(const wchar_t* name, int kind) {
  const wchar_t* reserved = nydbGetReservedString(kind);
  return name != nullptr && reserved != nullptr && Korb::upperAscii(name) == Korb::upperAscii(reserved);
}
