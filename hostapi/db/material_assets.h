#pragma once
// The database library's functions on the assets of drawing materials.
#include <cstdint>
#include <string>
#include <vector>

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

// The library asset data of a material (open for write) from its two parts: part 1 the asset as the
// drawing file writes it (UTF-8 JSON), part 2 extra data kept as it is (none: null and 0). The name
// is the label the parts travelled under; the asset keeps its own id. eNullPtr without a material or part 1,
// eInvalidInput for a length below 1 (part 2: below 0) or a part 1 that is no asset; nothing changes
// then.
KORB_API Korb::ErrorStatus nydbSetMaterialBlob(NyDbMaterial* material, const unsigned char* part1,
                                               long length1, const unsigned char* part2, long length2,
                                               const wchar_t* name);
// Part 1 (secondPart false) or part 2 of the material's library asset data (its own asset, never one
// converted from its channels), labelled with the asset's id (its English name when it has none); eOk
// with no bytes when the material has none.
KORB_API Korb::ErrorStatus nydbGetMaterialBlob(const NyDbMaterial* material, bool secondPart,
                                               std::vector<unsigned char>& bytes, std::wstring& name);
