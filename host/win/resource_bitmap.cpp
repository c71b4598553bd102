// A bitmap or icon resource is a palette of one-character keys and rows of such keys, all of one length:
// small images (button faces) that stay readable and editable as text.
#include "hostapi/win/resource_bitmap.h"

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/win/resource_bitmap_loader.h"
#include "hostapi/win/resource_library.h"

namespace {

using Json = nlohmann::json;
using Bgra = std::array<std::uint8_t, 4>;

constexpr std::size_t kLargestSide = 256;

// The palette's colours by key, each given as red, green, blue and alpha; false when one is not.
bool readPalette(const Json& palette, std::map<char, Bgra>& colours) {
  if (!palette.is_object()) return false;
  for (const auto& [key, rgba] : palette.items()) {
    if (key.size() != 1 || !rgba.is_array() || rgba.size() != 4) return false;
    std::array<int, 4> channel{};
    for (std::size_t i = 0; i < 4; ++i) {
      if (!rgba[i].is_number_integer() || rgba[i].get<int>() < 0 || rgba[i].get<int>() > 255) return false;
      channel[i] = rgba[i].get<int>();
    }
    colours[key[0]] = {static_cast<std::uint8_t>(channel[2]), static_cast<std::uint8_t>(channel[1]),
                       static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[3])};
  }
  return true;
}

// The size grip: three diagonal ridges towards the bottom right corner on the face colour.
HBITMAP sizeGripBitmap() {
  constexpr int kSide = 13;
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const int diagonal = x + y - (kSide - 1);
      const std::uint8_t grey =
          diagonal < 0 ? 240 : (diagonal % 4 == 1 ? 255 : (diagonal % 4 == 2 ? 160 : 240));
      pixels.insert(pixels.end(), {grey, grey, grey, 255});
    }
  }
  return CreateBitmap(kSide, kSide, 1, 32, pixels.data());
}

}  // namespace

HBITMAP LoadBitmapW(HINSTANCE instance, UINT id) {
  if (instance == nullptr) return id == OBM_SIZE ? sizeGripBitmap() : nullptr;
  return Korb::loadResourceBitmap(instance, L"BITMAP", id);
}

HBITMAP Korb::loadResourceBitmap(HINSTANCE instance, const wchar_t* type, UINT id) {
  std::string bytes;
  if (!NyRxResourceInstance(instance).loadData(type, id, bytes)) return nullptr;
  const Json bitmap = Json::parse(bytes, nullptr, false);
  std::map<char, Bgra> colours;
  if (!bitmap.is_object() || !readPalette(bitmap.value("palette", Json()), colours)) return nullptr;
  const Json rows = bitmap.value("rows", Json());
  if (!rows.is_array() || rows.empty() || rows.size() > kLargestSide || !rows[0].is_string()) return nullptr;
  const std::size_t width = rows[0].get<std::string>().size();
  if (width == 0 || width > kLargestSide) return nullptr;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(width * rows.size() * 4);
  for (const Json& row : rows) {
    if (!row.is_string() || row.get<std::string>().size() != width) return nullptr;
    for (const char key : row.get<std::string>()) {
      const auto colour = colours.find(key);
      if (colour == colours.end()) return nullptr;
      pixels.insert(pixels.end(), colour->second.begin(), colour->second.end());
    }
  }
  return CreateBitmap(static_cast<int>(width), static_cast<int>(rows.size()), 1, 32, pixels.data());
}
