// Icons and cursors. An icon holds its own colour bitmap and mask; handles are the icons' addresses,
// and only live ones are honoured.
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "host/win/gdi_bitmap_object.h"
#include "host/win/resource_bitmap_loader.h"
#include "hostapi/win/cursor.h"
#include "hostapi/win/gdi_object.h"

// One icon or cursor. It owns both bitmaps and deletes them with itself, so a bitmap stored here
// must have no other owner.
struct HICON__ {
  bool icon = true;
  // Set by LoadIconW; DestroyIcon refuses such icons, because the shared map goes on handing out
  // their handles.
  bool shared = false;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP mask = nullptr;
  HBITMAP colour = nullptr;
  ~HICON__() {
    DeleteObject(mask);
    DeleteObject(colour);
  }
};

namespace {

struct Icons {
  // The GDI table is made first, so that it outlives the icons whose bitmaps it holds.
  Icons() { DeleteObject(nullptr); }
  // Owns the icons; the two members below hold plain handles into it.
  std::map<HICON, std::unique_ptr<HICON__>> live;
  std::map<std::pair<HINSTANCE, UINT>, HICON> shared;
  HCURSOR current = nullptr;
};

Icons& icons() {
  static Icons table;
  return table;
}

// Looks the address up without dereferencing it, so a stale handle gives null.
HICON__* find(HICON handle) {
  const auto found = icons().live.find(handle);
  return found != icons().live.end() ? found->second.get() : nullptr;
}

// A copy of a 32-bit bitmap; null for an unknown handle.
HBITMAP copyOf(HBITMAP source) {
  const HBITMAP__* bitmap = Korb::findBitmap(source);
  if (bitmap == nullptr) return nullptr;
  HBITMAP copy = CreateBitmap(bitmap->width, bitmap->height, 1, 32, nullptr);
  HBITMAP__* target = Korb::findBitmap(copy);
  if (target == nullptr) return nullptr;
  for (int y = 0; y < bitmap->height; ++y)
    std::memcpy(target->line(y), bitmap->line(y), std::size_t(bitmap->width) * Korb::kBitmapBytesPerPixel);
  return copy;
}

// Black where the picture is opaque, white where it is transparent.
HBITMAP maskOf(HBITMAP source) {
  // The copy supplies the size; its pixels are all overwritten below.
  HBITMAP mask = copyOf(source);
  HBITMAP__* bitmap = Korb::findBitmap(mask);
  if (bitmap == nullptr) return nullptr;
  for (int y = 0; y < bitmap->height; ++y) {
    std::uint8_t* pixel = bitmap->line(y);
    for (int x = 0; x < bitmap->width; ++x, pixel += 4) {
      // Alpha alone decides: 0 gives white, while 1 already counts as opaque and gives black.
      const std::uint8_t value = pixel[3] != 0 ? 0 : 255;
      pixel[0] = pixel[1] = pixel[2] = value;
      pixel[3] = 255;
    }
  }
  return mask;
}

HICON keep(std::unique_ptr<HICON__> icon) {
  // Read before the move, which empties the pointer.
  HICON handle = icon.get();
  icons().live[handle] = std::move(icon);
  return handle;
}

}  // namespace

// Loads an icon once for each module and id and returns the same handle from then on. A failed
// load is not remembered, so the next call tries again.
HICON LoadIconW(HINSTANCE instance, UINT id) {
  const auto key = std::make_pair(instance, id);
  if (const auto found = icons().shared.find(key); found != icons().shared.end()) return found->second;
  HBITMAP colour = Korb::loadResourceBitmap(instance, L"ICON", id);
  if (colour == nullptr) return nullptr;
  auto icon = std::make_unique<HICON__>();
  icon->shared = true;
  icon->colour = colour;
  icon->mask = maskOf(colour);
  return icons().shared[key] = keep(std::move(icon));
}

BOOL GetIconInfo(HICON handle, ICONINFO* info) {
  const HICON__* icon = find(handle);
  if (icon == nullptr || info == nullptr) return FALSE;
  info->fIcon = icon->icon ? TRUE : FALSE;
  info->xHotspot = icon->xHotspot;
  info->yHotspot = icon->yHotspot;
  // The caller gets its own copies to delete, and they outlive the icon.
  info->hbmMask = copyOf(icon->mask);
  info->hbmColor = copyOf(icon->colour);
  return TRUE;
}

// Builds an icon from copies of both bitmaps, so the caller keeps the ones it passed. Both are
// required.
HICON CreateIconIndirect(const ICONINFO* info) {
  if (info == nullptr) return nullptr;
  HBITMAP colour = copyOf(info->hbmColor);
  HBITMAP mask = copyOf(info->hbmMask);
  if (colour == nullptr || mask == nullptr) {
    // One of the two copies may have been made and would leak.
    DeleteObject(colour);
    DeleteObject(mask);
    return nullptr;
  }
  auto icon = std::make_unique<HICON__>();
  icon->icon = info->fIcon != FALSE;
  icon->xHotspot = info->xHotspot;
  icon->yHotspot = info->yHotspot;
  icon->colour = colour;
  icon->mask = mask;
  return keep(std::move(icon));
}

BOOL DestroyIcon(HICON handle) {
  const HICON__* icon = find(handle);
  if (icon == nullptr || icon->shared) return FALSE;
  // Cleared before the erase, so that GetCursor does not return a dead handle.
  if (icons().current == handle) icons().current = nullptr;
  icons().live.erase(handle);
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
  return DestroyIcon(cursor);
}

HCURSOR SetCursor(HCURSOR cursor) {
  // A null or unknown handle leaves no current cursor; the previous one is returned either way.
  return std::exchange(icons().current, find(cursor) != nullptr ? cursor : nullptr);
}

HCURSOR GetCursor() {
  return icons().current;
}
