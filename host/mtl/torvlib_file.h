#pragma once
// The ".torvlib" material library file: an SQLite database of our own schema.
//
//   library(key TEXT PRIMARY KEY, value TEXT)         "format" = "torvlib", "version" = "1", "name"
//   assets(id TEXT PRIMARY KEY, category TEXT, description TEXT, thumbnail BLOB)
//   asset_names(asset_id TEXT, language TEXT, name TEXT, PRIMARY KEY(asset_id, language))
//   appearance(asset_id TEXT PRIMARY KEY, diffuse_red REAL, diffuse_green REAL, diffuse_blue REAL,
//              opacity REAL, reflectance REAL, bump_amount REAL)
//   textures(asset_id TEXT, channel TEXT ('diffuse' or 'bump'), file TEXT, real_width REAL,
//            real_height REAL, PRIMARY KEY(asset_id, channel))
//   definitions(asset_id TEXT PRIMARY KEY, definition_id TEXT, number INTEGER)
//   indexed_names(asset_id TEXT, position INTEGER, locale TEXT, name TEXT,
//                 PRIMARY KEY(asset_id, position, locale))
//
// A file without the last two tables (written before them) reads as assets of the generic
// definition, revision 1, without indexed names.
// Colours and fractions are 0 to 1, real-world sizes in inches; texture files are bare names found in
// the texture library.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mtl/asset_instance.h"

namespace Korb::Mtl {

struct TorvlibContent {
  std::wstring name;
  std::vector<std::unique_ptr<torvelin::platform::assets::IAssetInstance>> assets;
};

// False with a reason for a file that is missing, no SQLite database, not of this schema, or holds a
// value of the wrong kind; nothing is given then.
KORB_API bool readTorvlib(const std::filesystem::path& path, TorvlibContent& content, std::wstring& error);
// Writes the library anew (a file of the name is replaced only when the new one is complete).
KORB_API bool writeTorvlib(const std::filesystem::path& path, const TorvlibContent& content,
                           std::wstring& error);

// Writes the assets anew into an existing library file (their old rows replaced), in one
// transaction: nothing changes when it fails.
KORB_API bool updateTorvlibAssets(
    const std::filesystem::path& path,
    const std::vector<const torvelin::platform::assets::IAssetInstance*>& assets, std::wstring& error);

}  // namespace Korb::Mtl
