// Icons kept as pixels with alpha: made of bitmaps, read back as bitmaps, drawn over a context.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_icon_object.h"
#include "host/win/resource_bitmap_loader.h"

namespace {

// The colours' alpha, or, with a mask, opaque where the mask is black.
bool readIcon(const HBITMAP__& colour, const HBITMAP__* mask, std::vector<std::uint8_t>& pixels) {
  // Mask and colours are read at the same coordinates, so their sizes must agree.
  if (mask != nullptr && (mask->width != colour.width || mask->height != colour.height)) {
    return false;
  }
  pixels.resize(static_cast<size_t>(colour.width) * colour.height * 4);
  for (int y = 0; y < colour.height; ++y) {
    std::memcpy(&pixels[static_cast<size_t>(y) * colour.width * 4], colour.line(y),
                static_cast<size_t>(colour.width) * 4);
    // Without a mask the alpha copied from the colour bitmap stands.
    if (mask == nullptr) {
      continue;
    }
    for (int x = 0; x < colour.width; ++x) {
      const std::uint8_t* m = mask->line(y) + static_cast<size_t>(x) * 4;
      const bool shows = m[0] < 128 && m[1] < 128 && m[2] < 128;
      // Replaces the colour bitmap's alpha altogether, so a masked icon has no half-transparent
      // pixels.
      pixels[(static_cast<size_t>(y) * colour.width + x) * 4 + 3] = shows ? 0xFF : 0;
    }
  }
  return true;
}

}  // namespace

// The size test is what lets blendPixels index the pixels without checking. Taking the vector by
// value lets a caller move it in without a copy.
HICON Korb::makeIcon(int width, int height, std::vector<std::uint8_t> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) {
    return nullptr;
  }
  auto icon = std::make_unique<HICON__>();
  icon->width = width;
  icon->height = height;
  icon->pixels = std::move(pixels);
  return static_cast<HICON>(addGdiObject(std::move(icon)));
}

void Korb::blendPixels(HDC dc, int x, int y, int width, int height, const HICON__& picture) {
  HDC__* context = findDc(dc);
  HBITMAP__* target = context != nullptr ? context->target() : nullptr;
  if (target == nullptr || width <= 0 || height <= 0) {
    return;
  }
  for (int row = 0; row < height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= target->height) continue;
    const int sy = row * picture.height / height;
    for (int column = 0; column < width; ++column) {
      const int tx = x + column;
      if (tx < 0 || tx >= target->width) continue;
      const int sx = column * picture.width / width;
      const std::uint8_t* from = &picture.pixels[(static_cast<size_t>(sy) * picture.width + sx) * 4];
      std::uint8_t* to = target->line(ty) + static_cast<size_t>(tx) * 4;
      const int alpha = from[3];
      for (int c = 0; c < 3; ++c) {
        // Adding 127 rounds to the nearest value: 10 at alpha 200 over 0 is 2000 / 255 = 7.84 and
        // gives 8. Alpha 0 keeps the target's colour and 255 replaces it.
        to[c] = static_cast<std::uint8_t>((from[c] * alpha + to[c] * (255 - alpha) + 127) / 255);
      }
      // Taking the larger alpha keeps an opaque target opaque under a transparent part of the
      // icon.
      to[3] = static_cast<std::uint8_t>(std::max<int>(to[3], alpha));
    }
  }
}

HICON Korb::makeIconOfBitmaps(const ICONINFO& info) {
  const HBITMAP__* colour = Korb::findBitmap(info.hbmColor);
  if (colour == nullptr) {
    return nullptr;
  }
  std::vector<std::uint8_t> pixels;
  // A mask handle that finds no bitmap counts as no mask. The pixels are copied, so the icon does
  // not depend on either bitmap afterwards.
  if (!readIcon(*colour, Korb::findBitmap(info.hbmMask), pixels)) {
    return nullptr;
  }
  HICON made = Korb::makeIcon(colour->width, colour->height, std::move(pixels));
  HICON__* icon = Korb::findIcon(made);
  icon->icon = info.fIcon != FALSE;
  icon->xHotspot = info.xHotspot;
  icon->yHotspot = info.yHotspot;
  return made;
}

HICON CreateIconIndirect(const ICONINFO* info) {
  // A live mask is required here, although makeIconOfBitmaps can do without one.
  if (info == nullptr || Korb::findBitmap(info->hbmMask) == nullptr) {
    return nullptr;
  }
  return Korb::makeIconOfBitmaps(*info);
}

BOOL DestroyIcon(HICON handle) {
  const HICON__* icon = Korb::findIcon(handle);
  // LoadIconW hands the same shared handle to every caller asking for that icon, so one of them
  // must not destroy it for the rest.
  if (icon == nullptr || icon->shared) {
    return FALSE;
  }
  // Done while the handle is still live, before its object is removed.
  Korb::forgetShownCursor(handle);
  return Korb::removeGdiObject(handle) ? TRUE : FALSE;
}

BOOL GetIconInfo(HICON handle, ICONINFO* info) {
  const HICON__* icon = Korb::findIcon(handle);
  if (icon == nullptr || info == nullptr) {
    return FALSE;
  }
  *info = {};
  info->fIcon = icon->icon ? TRUE : FALSE;
  info->xHotspot = icon->xHotspot;
  info->yHotspot = icon->yHotspot;
  // Both bitmaps are made anew at each call, and the caller has to delete them.
  info->hbmColor = CreateBitmap(icon->width, icon->height, 1, 32, icon->pixels.data());
  std::vector<std::uint8_t> mask(icon->pixels.size(), 0);
  for (size_t i = 0; i < mask.size(); i += 4) {
    // The reverse of readIcon: white where the icon is fully transparent, black elsewhere. A pixel
    // of alpha 40 thus counts as showing, and reading it back with this mask gives alpha 255.
    const std::uint8_t value = icon->pixels[i + 3] == 0 ? 0xFF : 0;
    mask[i] = mask[i + 1] = mask[i + 2] = value;
    mask[i + 3] = 0xFF;
  }
  info->hbmMask = CreateBitmap(icon->width, icon->height, 1, 32, mask.data());
  return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int width, int height, UINT, void*, UINT) {
  const HICON__* icon = Korb::findIcon(handle);
  if (icon == nullptr || Korb::findDc(dc) == nullptr) {
    return FALSE;
  }
  // A width or height of 0 or less means the icon's own size.
  Korb::blendPixels(dc, x, y, width > 0 ? width : icon->width, height > 0 ? height : icon->height, *icon);
  return TRUE;
}

HICON LoadIconW(HINSTANCE instance, UINT id) {
  // Remembers each loaded icon by instance and id, so asking again gives the same handle. A failed
  // load is not remembered and is tried again next time.
  static auto* const shared = new std::map<std::pair<HINSTANCE, UINT>, HICON>;
  const auto key = std::make_pair(instance, id);
  if (const auto found = shared->find(key); found != shared->end()) return found->second;
  ICONINFO info;
  info.hbmColor = Korb::loadResourceBitmap(instance, L"ICON", id);
  if (info.hbmColor == nullptr) return nullptr;
  HICON made = Korb::makeIconOfBitmaps(info);
  // The icon has its own copy of the pixels by now, and the bitmap is deleted even when making the
  // icon failed.
  DeleteObject(info.hbmColor);
  if (made == nullptr) return nullptr;
  // Marked before the handle is given out, so that DestroyIcon refuses it from the start.
  Korb::findIcon(made)->shared = true;
  return (*shared)[key] = made;
}
