#pragma once
// The bridge between the maker's library assets and the drawing's materials: matching a library
// material to the drawing material made from it, making drawing materials for assets, filling the
// browser's in-scene list, duplicating, renaming, deleting and purging them, selecting the objects
// that use one, and asking MATERIALASSIGN to apply one to the selection.
#include <string>

#include "hostapi/db/entity.h"
#include "hostapi/db/object_id.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"

using torvelin::platform::assets::BrowserItem;
using torvelin::platform::assets::IAssetInstance;

std::wstring getLocalizedAssetName(const IAssetInstance* asset);
std::wstring getLocalizedAssetDescription(const IAssetInstance* asset);
// The asset of the drawing material made from the library's asset of the item (one whose asset
// was edited, flags 6, no longer counts), or null; the reserved materials never match.
IAssetInstance* findDrawingMaterialForAsset(const BrowserItem* item);
// The info's asset, the matched drawing asset, or a new copy of the library's asset (created).
IAssetInstance* getOrCreateAssetFromBrowserItem(const Torvelin::MaterialUI::MaterialInfo& info, bool& created,
                                                bool skipMatching);
// 1 when a drawing material was made for the asset under the name (the asset's own when empty),
// made unique; 0 otherwise.
int createDrawingMaterialFromAsset(IAssetInstance* asset, std::wstring name);
// The drawing material that holds this very asset object, or false.
bool drawingMaterialIdOfAsset(const IAssetInstance* asset, NyDbObjectId& id);
std::wstring drawingMaterialNameOfAsset(const IAssetInstance* asset);
// 1 renamed or unchanged, 0 refused (the user is told why).
int renameDrawingMaterial(IAssetInstance* asset, std::wstring newName);
// 1 erased, 0 not (the user is told why).
int deleteDrawingMaterial(IAssetInstance* asset);
// Erases every drawing material no object uses, the reserved ones aside.
void purgeUnusedMaterials();
bool hasImpliedSelection();
// Writes the edited asset back into its drawing material and refreshes the display 200 ms later;
// a commit while a refresh is pending replaces it, so one refresh follows a burst of commits.
void commitEditedAsset(IAssetInstance* asset, bool nonPropertyChange);
// The pending refresh's timer, 0 when none is pending.
UINT_PTR pendingRefreshTimer();
// 1 when the asset's drawing material stays marked as converted from a legacy material, else 0
// (the mark is cleared on the Global material or under 3DCONVERSIONMODE 1).
int clearConvertedFlagIfAllowed(IAssetInstance* asset);
// 1 when the mark was cleared.
int clearConvertedFlag(IAssetInstance* asset);
// 1 when MATERIALASSIGN was asked to apply the asset's material, or nothing is selected; 0 failed.
int assignMaterialToSelection(IAssetInstance* asset);

// The browser's in-scene filters: all materials, the used, the unused, those of the selected objects.
enum InSceneFilter : int {
  kInSceneAll = 5001,
  kInSceneUsed = 5002,
  kInSceneUnused = 5003,
  kInSceneSelected = 5004
};
// Hands the materials that pass the filter (a command id; -1 for none: all) to the sink, ByBlock and
// ByLayer aside; true when the list was filled.
bool filterInSceneMaterials(Torvelin::MaterialUI::InSceneMaterialsSink* receiver, int filterCommandId);
// Whether a face of a 3D solid or sub-D mesh carries the material.
bool materialUsedByEntityFaces(const NyDbEntity* entity, const NyDbObjectId& materialId);
// The browser shows all materials of the drawing again.
void resetInSceneFilterToAll();
// The objects of the current space that use the asset's material become the pick-first set; false
// only for a null asset.
bool selectObjectsWithMaterial(IAssetInstance* asset);
// A new drawing material for a copy of the asset under its name made unique: the drawing's asset,
// or null.
IAssetInstance* duplicateMaterial(IAssetInstance* asset);
// The same for an asset being edited from a library, named as a copy of it; null for an asset that
// comes from no library of the asset library manager.
IAssetInstance* duplicateEditedMaterial(IAssetInstance* asset);
// The item's library material brought into the drawing under the name (its own when empty): the
// drawing's asset, or null.
IAssetInstance* addLibraryMaterialAndEdit(const BrowserItem* item, std::wstring name);
// A tool of the material on the active tool palette (its pictures, and its data holding the
// material's XML); 1 added, 0 not (a read-only palette is told).
int createToolFromMaterial(const Torvelin::MaterialUI::MaterialInfo& info);
