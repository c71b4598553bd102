#pragma once
// Steps the material services share: cancelling the running command, the asset library's language,
// the reserved materials, walking the material dictionary and copying a library's asset for the
// drawing.
#include <memory>
#include <string>

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/mtl/asset_library.h"

// Sends the current document two cancels when a command runs in it.
void cancelRunningCommand();
// The keyboard focus goes to the command line and from there to the drawing view.
void focusCommandLineThenView();
// The asset library's three-letter language of the UI core's locale ("de-DE": "deu").
std::wstring assetLanguage();
std::wstring trimmedName(const std::wstring& text);
bool isReservedMaterial(const NyDbDatabase* database, const NyDbObjectId& id);
// The library's own asset of the item and the library, or null.
torvelin::platform::assets::IAssetInstance* libraryInstance(
    const torvelin::platform::assets::BrowserItem& item, torvelin::platform::assets::AssetLibrary*& library);
// The library's asset of the item, copied unless it is the system library's; null when there is none.
torvelin::platform::assets::IAssetInstance* assetForDrawing(
    const torvelin::platform::assets::BrowserItem& item);
// A created asset (getOrCreateAssetFromBrowserItem's) as its caller may keep and rename it: a copy of
// the system library's own asset, which is never changed in place, else the created copy itself.
std::unique_ptr<torvelin::platform::assets::IAssetInstance> ownedCreatedAsset(
    torvelin::platform::assets::IAssetInstance* created, const torvelin::platform::assets::BrowserItem& item);
// A new copy the caller owns; null for no asset.
torvelin::platform::assets::IAssetInstance* deepCopyOfAsset(
    const torvelin::platform::assets::IAssetInstance* asset);

// The drawing's materials in dictionary order; the visit answers false to stop.
template <class Visit>
void forEachMaterial(NyDbDatabase* database, Visit visit) {
  if (database == nullptr) return;
  NyDbObjectPointer<NyDbDictionary> materials(database->materialDictionaryId(), NyDb::kForRead);
  if (!materials) return;
  for (auto it = materials->newIterator(); !it->done(); it->next()) {
    if (!visit(it->objectId())) return;
  }
}
