/*
 * A table of material rows drives the code: writeSampleLibrary makes the texture folder, then
 * walks the table once, drawing and saving the picture of a textured row before sampleAsset turns
 * that row into an asset. The library file is written last from the assets gathered on the way, so
 * a picture that cannot be saved ends the run before the library is begun. Each failure is
 * reported as a path, a colon and a reason in the caller's string.
 */
#pragma once
// The sample material library: plain, textured and translucent materials, with the textures the
// tool draws. Written as "<name>.torvlib" with its texture library beside it in "<name>.kvf", whose
// folder "1\Mats" holds the pictures.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/img/rgba_png_file.h"
#include "host/mtl/torvlib_file.h"
#include "host/tools/sample_textures.h"
#include "hostapi/win/text.h"

namespace Korb::Examples {

// textureFile and texture go together, both null or both set. sampleAsset tests the file name and
// writeSampleLibrary tests the function, so a row with only one of them would name a picture that
// is never drawn, or draw one that has no file name.
struct SampleMaterial {
  const wchar_t* id;
  const wchar_t* englishName;
  const wchar_t* germanName;
  const wchar_t* category;
  const wchar_t* description;
  std::array<double, 3> diffuse;
  double opacity;
  double reflectance;
  const wchar_t* textureFile;  // null: a plain colour
  // The size covers the whole picture, not one brick or tile. The brick picture is four bricks
  // wide and four courses high, so 32 by 16 inches gives faces of 8 by 4.
  double realWidth;            // inches; 0: one copy spans the object's mapping
  double realHeight;
  Picture (*texture)();
};

inline const std::vector<SampleMaterial>& sampleMaterials() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The rows are filled by position and must follow the field order of SampleMaterial.
  static const std::vector<SampleMaterial> materials = {
      {L"KORB-PLASTER-WHITE",
       L"Plaster - White",
       L"Putz - Weiss",
       L"Plaster",
       L"Smooth white plaster",
       {0.90, 0.88, 0.84},
       1.0,
       0.0,
       nullptr,
       0,
       0,
       nullptr},
      {L"KORB-BRICK-RED",
       L"Brick - Running Bond",
       L"Ziegel - Laeuferverband",
       L"Masonry",
       L"Red brick in running bond, 8 by 4 inch faces",
       {0.62, 0.24, 0.16},
       1.0,
       0.02,
       L"korb_brick.png",
       32,
       16,
       &brickTexture},
      {L"KORB-TILE-CHECKER",
       L"Tile - Terracotta and Cream",
       L"Fliese - Terrakotta und Creme",
       L"Flooring",
       L"Square floor tiles, 12 inches",
       {0.80, 0.60, 0.45},
       1.0,
       0.05,
       L"korb_tiles.png",
       24,
       24,
       &tileTexture},
      {L"KORB-WOOD-OAK",
       L"Wood - Oak Planks",
       L"Holz - Eichendielen",
       L"Wood",
       L"Eight oak planks round the object",
       {0.60, 0.42, 0.24},
       1.0,
       0.03,
       L"korb_planks.png",
       0,
       0,
       &plankTexture},
      {L"KORB-GLOBE",
       L"Globe - Grid",
       L"Globus - Gitter",
       L"Miscellaneous",
       L"Longitudes and latitudes every 30 degrees",
       {0.10, 0.30, 0.65},
       1.0,
       0.1,
       L"korb_globe.png",
       0,
       0,
       &globeTexture},
      {L"KORB-GLASS-BLUE",
       L"Glass - Light Blue",
       L"Glas - Hellblau",
       L"Glass",
       L"Clear glass with a blue tint",
       {0.55, 0.75, 0.90},
       0.3,
       0.08,
       nullptr,
       0,
       0,
       nullptr},
  };
  return materials;
}

inline std::unique_ptr<torvelin::platform::assets::IAssetInstance> sampleAsset(const SampleMaterial& m) {
  auto asset = std::make_unique<torvelin::platform::assets::IAssetInstance>();
  asset->setId(m.id);
  asset->setName(m.englishName, L"eng");
  asset->setName(m.germanName, L"deu");
  asset->setCategory(m.category);
  asset->setDescription(m.description);
  torvelin::platform::assets::Appearance look;
  for (int i = 0; i < 3; ++i) look.diffuse[i] = m.diffuse[size_t(i)];
  look.opacity = m.opacity;
  look.reflectance = m.reflectance;
  // A plain row leaves the texture at its default. Sizes of 0 are passed on unchanged.
  if (m.textureFile != nullptr) look.diffuseTexture = {m.textureFile, m.realWidth, m.realHeight};
  asset->setAppearance(look);
  return asset;
}

// The texture folder of a library file: "<name>.kvf" beside it.
inline std::filesystem::path textureFolderOf(const std::filesystem::path& library) {
  // Only the last extension is replaced: "a.b.torvlib" gives "a.b.kvf".
  return library.parent_path() / (library.stem().string() + ".kvf");
}

// Writes the library and its textures; false with a reason.
inline bool writeSampleLibrary(const std::filesystem::path& library, std::string& error) {
  const std::filesystem::path textures = textureFolderOf(library) / "1" / "Mats";
  std::error_code made;
  // This also creates the library's own folder, which the final write needs. Folders that already
  // exist are no error, so the tool can run again over its earlier output.
  std::filesystem::create_directories(textures, made);
  if (made) {
    error = textures.string() + ": " + made.message();
    return false;
  }
  Mtl::TorvlibContent content;
  content.name = L"Korb Sample Materials";
  for (const SampleMaterial& m : sampleMaterials()) {
    if (m.texture != nullptr) {
      const Picture picture = m.texture();
      if (!Img::writeRgbaPngFile(textures / Korb::toUtf8(m.textureFile), picture.width, picture.height,
                                 picture.rgba, error)) {
        // The right-hand side still reads the writer's reason from error before the assignment
        // replaces it.
        error = (textures / Korb::toUtf8(m.textureFile)).string() + ": " + error;
        return false;
      }
    }
    content.assets.push_back(sampleAsset(m));
  }
  std::wstring message;
  if (!Mtl::writeTorvlib(library, content, message)) {
    error = library.string() + ": " + Korb::toUtf8(message);
    return false;
  }
  return true;
}

}  // namespace Korb::Examples
