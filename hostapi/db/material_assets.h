#pragma once
// The database library's functions on the assets of drawing materials.
#include <cstdint>

#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class NyDbMaterial;
namespace torvelin::platform::assets {
class IAssetInstance;
}

// Called with every asset as it dies (null: none is called).
using NyDbAssetGoodbyeCallback = void (*)(torvelin::platform::assets::IAssetInstance* asset);
KORB_API void nydbSetAssetGoodbyeCB(NyDbAssetGoodbyeCallback callback);

// The asset version of the material's data (0 without an asset), and this host's version.
KORB_API std::int16_t nydbTorvMaterialVersion(const NyDbMaterial* material);
KORB_API std::int16_t nydbCurrentTorvMaterialVersion();
// Whether the material keeps asset data of a version newer than this host reads.
KORB_API bool nydbHasFutureMatData(const NyDbMaterial* material);
// A change of the asset's name or description that does not touch its appearance: the material
// (open for write) takes the asset's English name and its description. eNullPtr without either.
KORB_API Korb::ErrorStatus nydbSetTorvMaterialNonPropChg(NyDbMaterial* material,
                                                         torvelin::platform::assets::IAssetInstance* asset);
// The id of the drawing material that holds the asset, or the null id.
KORB_API NyDbObjectId
nydbGetMaterialObjectIdFromAsset(const torvelin::platform::assets::IAssetInstance* asset);
