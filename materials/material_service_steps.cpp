/*
 * Helpers the material services share, from cancelling a command to fetching a library's asset.
 * They keep no state of their own. libraryInstance turns a browser item into the library's own
 * object, and assetForDrawing builds on it to decide between that object and a copy.
 * ownedCreatedAsset later compares pointers to see which of the two it was given, so that its
 * caller ends with an object it owns.
 */
#include "materials/material_service_steps.h"

#include <algorithm>
#include <cwctype>

#include "hostapi/ed/document.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/mtl/ui_core.h"

using torvelin::platform::assets::AssetLibrary;
using torvelin::platform::assets::BrowserItem;
using torvelin::platform::assets::IAssetInstance;

void cancelRunningCommand() {
  NyApDocument* document = curDoc();
  if (document != nullptr && !document->isQuiescent())
    nyDocManagerPtr()->sendStringToExecute(document, L"\x03\x03", true, false, false);
}

void focusCommandLineThenView() {
  SetFocus(nyedGetCommandLineWindow());
  SetFocus(nyedGetDrawingViewWindow());
}

std::wstring assetLanguage() {
  const auto* core = Torvelin::UICore::CoreUIManager::Instance();
  const std::wstring locale = core != nullptr ? core->GetCurrentLocale() : L"";
  struct Language {
    const wchar_t* code;
    const wchar_t* iso3;
  };
  static constexpr Language kLanguages[] = {{L"en", L"eng"}, {L"de", L"deu"}, {L"fr", L"fra"},
                                            {L"it", L"ita"}, {L"es", L"spa"}, {L"ja", L"jpn"},
                                            {L"zh", L"zho"}};
  // Only the start of the locale is compared, so the region does not matter: "fr-CA" gives "fra".
  // A locale outside the table, such as "pt-BR", and the empty one of a missing UI core both end
  // at "eng".
  for (const Language& language : kLanguages) {
    if (locale.rfind(language.code, 0) == 0) return language.iso3;
  }
  return L"eng";
}

std::wstring trimmedName(const std::wstring& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c); });
  // base() turns the reverse position into the one just past the last non-space: " Oak " gives
  // first 1 and last 4. In text of white space alone first is the end and last the beginning, so
  // the test below answers an empty string.
  const auto last =
      std::find_if_not(text.rbegin(), text.rend(), [](wchar_t c) { return std::iswspace(c); }).base();
  return first < last ? std::wstring(first, last) : std::wstring();
}

bool isReservedMaterial(const NyDbDatabase* database, const NyDbObjectId& id) {
  return id == database->byBlockMaterial() || id == database->byLayerMaterial() ||
         id == database->globalMaterial();
}

// The library is written even when the asset is not found, and is null when the manager is missing
// or does not know the path.
IAssetInstance* libraryInstance(const BrowserItem& item, AssetLibrary*& library) {
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  library = manager != nullptr ? manager->library(item.libraryPath) : nullptr;
  return library != nullptr ? library->findAsset(item.assetId) : nullptr;
}

IAssetInstance* deepCopyOfAsset(const IAssetInstance* asset) {
  if (asset == nullptr) return nullptr;
  const auto* ui = Torvelin::MaterialUI::MaterialUIManager::Instance();
  return ui != nullptr ? ui->DeepClone(asset) : asset->clone().release();
}

// Takes over the pointer it is given, so pass only an asset reported as created; one matched in
// the drawing still belongs to its material.
std::unique_ptr<IAssetInstance> ownedCreatedAsset(IAssetInstance* created, const BrowserItem& item) {
  AssetLibrary* library = nullptr;
  if (created != nullptr && created == libraryInstance(item, library)) {
    return std::unique_ptr<IAssetInstance>(deepCopyOfAsset(created));
  }
  return std::unique_ptr<IAssetInstance>(created);
}

// Assets of libraries other than the system one are copied before the drawing takes them.
IAssetInstance* assetForDrawing(const BrowserItem& item) {
  AssetLibrary* library = nullptr;
  IAssetInstance* instance = libraryInstance(item, library);
  if (instance == nullptr) return nullptr;
  if (library == nydbGetSystemMatLib()) return instance;
  return deepCopyOfAsset(instance);
}
