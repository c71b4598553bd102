#include "materials/material_reactors.h"

#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material_assets.h"
#include "materials/material_palettes_command.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

namespace {

void forgetRemembered(torvelin::platform::assets::IAssetInstance* asset) {
  CMaterialCollectionReactor* reactor = materialSystemState().collectionReactor;
  if (reactor == nullptr) return;
  for (auto& [document, remembered] : reactor->rememberedMaterials()) {
    if (remembered != asset) continue;
    NyDbDatabase* database = document != nullptr ? document->database() : nullptr;
    auto* global = database != nullptr ? getGlobalMaterialAsset(database) : nullptr;
    // The Global material's own asset dying leaves nothing to remember.
    remembered = global != asset ? global : nullptr;
  }
}

}  // namespace

void onAssetGoodbye(torvelin::platform::assets::IAssetInstance* asset) {
  forgetRemembered(asset);
  const NyDbObjectId id = nydbGetMaterialObjectIdFromAsset(asset);
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  if (id.isNull() || working == nullptr || id.database() != working) return;
  if (id == working->byBlockMaterial() || id == working->byLayerMaterial()) return;
  if (materialPalettesCommand != nullptr) materialPalettesCommand->forgetDrawingAsset(asset);
}
