// Finding drawing materials by name, and the names a new one may take.
#include <algorithm>
#include <cwctype>

#include "core/dovrane.h"
#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/reserved_strings.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/win/text.h"
#include "materials/material_utilities.h"

// While this is set, a name that getMaterialIdByName can't find is looked up a second time under
// this asset's own name; null turns that second try off.
torvelin::platform::assets::IAssetInstance* droppedMaterialAsset = nullptr;

namespace {

bool sameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return Korb::upperAscii(a) == Korb::upperAscii(b);
}

// "Brick(7)": the text before the last "(" and 7, when what lies between it and the closing ")" is
// digits only (none counts as 0).
bool splitCounter(const std::wstring& name, std::wstring& base, unsigned long& number) {
  if (name.empty() || name.back() != L')') return false;
  // The last bracket counts, so "A(1)(2)" splits into "A(1)" and 2. When the function returns
  // false, base and number are untouched.
  const std::size_t open = name.rfind(L'(');
  if (open == std::wstring::npos) return false;
  // For "Brick(7)" the size is 8 and open is 5, which leaves 1 character. The name ends in ")", so
  // open lies before it and the length can't drop below 0.
  const std::wstring digits = name.substr(open + 1, name.size() - open - 2);
  if (!std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return false;
  // Nine digits keep both stoul and the caller's number + 1 inside 32 bits; a longer run is
  // treated as part of the name.
  if (digits.size() > 9) return false;
  number = digits.empty() ? 0 : std::stoul(digits);
  base = name.substr(0, open);
  return true;
}

}  // namespace

bool findMaterialIdInDictionary(NyDbDatabase* database, const std::wstring& name, NyDbObjectId& id) {
  // Cleared first, so that a failure before the lookup doesn't leave the caller with an id from an
  // earlier search.
  id = NyDbObjectId();
  if (database == nullptr) return false;
  NyDbObjectPointer<NyDbDictionary> materials(database->materialDictionaryId(), NyDb::kForRead);
  return materials.openStatus() == Korb::eOk && materials->getAt(name.c_str(), id) == Korb::eOk;
}

bool getMaterialIdByName(NyDbDatabase* database, NyDbObjectId& id, std::wstring name) {
  id = NyDbObjectId();
  if (database == nullptr) return false;
  if (findMaterialIdInDictionary(database, name, id)) return true;
  return droppedMaterialAsset != nullptr &&
         findMaterialIdInDictionary(database, droppedMaterialAsset->name(L"eng"), id);
}

bool getWorkingMaterialIdByName(NyDbObjectId& id, const wchar_t* name) {
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  return working != nullptr && name != nullptr && getMaterialIdByName(working, id, name);
}

// A free name comes back as it is. A taken "Brick" becomes "Brick(1)", a taken "Brick(7)" becomes
// "Brick(8)", and the number rises until the dictionary has no such entry. The name is not
// reserved, so add the material before asking for another.
std::wstring makeUniqueMaterialName(const wchar_t* name, NyDbDatabase* database) {
  if (name == nullptr) return {};
  if (database == nullptr) database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return name;
  std::wstring candidate = name;
  {
    const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
    const wchar_t* global = nydbGetReservedString(NyDb::kGlobal, false);
    if (global != nullptr && sameIgnoringCase(candidate, global))
      candidate = nydbGetReservedString(NyDb::kGlobal, true);
  }
  std::wstring base = candidate;
  unsigned long counter = 0;
  bool counting = false;
  NyDbObjectId taken;
  while (findMaterialIdInDictionary(database, candidate, taken)) {
    if (!counting) {
      unsigned long number = 0;
      std::wstring before;
      // Split just once, at the first clash; later rounds only raise the counter. "Brick(x)" has
      // no number to go on from and becomes "Brick(x)(1)".
      if (splitCounter(base, before, number)) {
        counter = number + 1;
        base = before;
      } else {
        counter = 1;
      }
      counting = true;
    }
    candidate = base + L"(" + std::to_wstring(counter) + L")";
    ++counter;
  }
  return candidate;
}

// Blanks at both ends are ignored, but only in this copy: " Brick" passes and the caller still
// holds the blank. Inner spaces are allowed, while an inner tab is refused.
bool isValidMaterialName(std::wstring name) {
  const auto blank = [](wchar_t c) { return std::iswspace(c) != 0; };
  name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), blank));
  name.erase(std::find_if_not(name.rbegin(), name.rend(), blank).base(), name.end());
  if (name.empty()) return false;
  static const std::wstring kRefused = L"\":;?*/|,=\\<>`\t\n";
  return std::none_of(name.begin(), name.end(), [](wchar_t c) {
    return std::iswcntrl(c) != 0 || kRefused.find(c) != std::wstring::npos;
  });
}
