// The swatch files of assets: rendered once per look into the cache folder.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/gs/swatch_picture.h"
#include "host/img/rgba_png_file.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace torvelin::platform::assets {
namespace {

constexpr int kSwatchSide = 256;

// FNV-1a: the same look always gives the same name, across runs and processes.
std::uint64_t lookHash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::wstring swatchNameOf(const IAssetInstance& asset, int index) {
  char name[64];
  std::snprintf(name, sizeof name, "KorbSwatch_%016llx_%d.png",
                static_cast<unsigned long long>(lookHash(asset.toJson()["appearance"].dump())), index);
  return Korb::fromUtf8(name);
}

std::vector<std::uint8_t> rgbaOf(const Korb::Render::RenderImage& image) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(std::size_t(image.width()) * std::size_t(image.height()) * 4);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Korb::Render::Bgra p = image.pixel(x, y);
      rgba.insert(rgba.end(), {p.r, p.g, p.b, 255});
    }
  }
  return rgba;
}

// Written whole or not at all, so a swatch that is found is always a complete picture.
bool writeSwatch(const Appearance& look, const std::filesystem::path& target) {
  const Korb::Render::RenderImage image = Korb::Gs::renderSwatchPicture(look, kSwatchSide);
  if (image.empty()) return false;
  Korb::PendingFile file(target);
  std::string error;
  return file.isReady() &&
         Korb::Img::writeRgbaPngFile(file.writePath(), image.width(), image.height(), rgbaOf(image), error) &&
         file.commit();
}

}  // namespace

bool IAssetInstance::swatchFileName(int index, std::wstring& name) const {
  const IAssetLibraryManager* manager = GetIAssetLibraryManager();
  std::wstring cache;
  if (index < 0 || index >= swatchCount() || manager == nullptr ||
      !manager->folder(IAssetLibraryManager::kCacheFolder, cache)) {
    return false;
  }
  const std::wstring fileName = swatchNameOf(*this, index);
  std::error_code error;
  const std::filesystem::path target = Korb::nativePath(cache) / Korb::toUtf8(fileName);
  if (!std::filesystem::is_regular_file(target, error) && !writeSwatch(appearance_, target)) return false;
  name = fileName;
  return true;
}

}  // namespace torvelin::platform::assets
