/*
 * Keeps upper-cased copies of a run's group names to test candidates against, and searches an
 * asset's indexed names. Upper-casing on both add and lookup makes "Oak" and "OAK" one entry.
 */
#include "exchange/migration_names.h"

#include "hostapi/mtl/asset_instance.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/win/text.h"

bool GroupNames::contains(const std::wstring& name) const {
  return folded_.count(Korb::upperAscii(name)) != 0;
}

void GroupNames::add(const std::wstring& name) {
  folded_.insert(Korb::upperAscii(name));
}

std::wstring makeUniqueToolName(const std::wstring& name, const GroupNames& groupNames) {
  if (!groupNames.contains(name)) return name;
  // With "Oak" and "Oak 1" taken this gives "Oak 2". The result is not recorded here: unless the
  // caller adds it, the next call can return the same name.
  for (int n = 1;; ++n) {
    std::wstring candidate = Korb::formatText(L"%s %d", name.c_str(), n);
    if (!groupNames.contains(candidate)) return candidate;
  }
}

int findIndexedNameNoCase(const torvelin::platform::assets::IAssetInstance* asset, const std::wstring& name) {
  if (asset == nullptr) return -1;
  const auto* core = Torvelin::UICore::CoreUIManager::Instance();
  const std::wstring locale = core != nullptr ? core->GetCurrentLocaleThreeLetterISOLanguageName() : L"enu";
  for (int i = 0; i < asset->indexedNameCount(); ++i) {
    if (Korb::equalsNoCase(asset->indexedName(i, locale), name)) return i;
  }
  return -1;
}
