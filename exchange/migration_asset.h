#pragma once
// The asset of the migration's generated library that a converted material takes.
#include <string>

namespace torvelin::platform::assets {
class IAssetInstance;
}

// A new asset of the run's library, made from the converted asset's definition under a new id, with
// its properties, the material's name and the group name as its one indexed name; the library is
// stored. Null when there is no library or definition, or a step of the library fails.
torvelin::platform::assets::IAssetInstance* createAssetFromConvertedMaterial(
    const torvelin::platform::assets::IAssetInstance* asset, const std::wstring& groupName,
    const std::wstring& materialName);
