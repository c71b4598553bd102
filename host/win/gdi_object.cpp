#include "hostapi/win/gdi_object.h"

#include <mutex>
#include <unordered_map>

#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_object_table.h"

namespace Korb {

namespace {

struct GdiObjectTable {
  std::mutex mutex;
  std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>> objects;
};

// Outlives the static objects that hold GDI objects (fonts, brushes) and delete them at exit.
GdiObjectTable& table() {
  static auto* instance = new GdiObjectTable;
  return *instance;
}

}  // namespace

HGDIOBJ addGdiObject(std::unique_ptr<GdiObject> object) {
  // The handle is the most derived object's address, the one a typed handle (HBITMAP) carries.
  HGDIOBJ handle = dynamic_cast<void*>(object.get());
  std::lock_guard lock(table().mutex);
  table().objects.emplace(handle, std::move(object));
  return handle;
}

GdiObject* findGdiObject(HGDIOBJ handle) {
  std::lock_guard lock(table().mutex);
  auto it = table().objects.find(handle);
  return it != table().objects.end() ? it->second.get() : nullptr;
}

bool removeGdiObject(HGDIOBJ handle) {
  std::unique_ptr<GdiObject> removed;
  {
    std::lock_guard lock(table().mutex);
    auto it = table().objects.find(handle);
    if (it == table().objects.end()) {
      return false;
    }
    removed = std::move(it->second);
    table().objects.erase(it);
  }
  return true;
}

}  // namespace Korb

int GetObjectW(HGDIOBJ object, int bufferSize, LPVOID buffer) {
  const Korb::GdiObject* found = Korb::findGdiObject(object);
  return found != nullptr ? found->describe(bufferSize, buffer) : 0;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (Korb::isStockObject(object)) {
    return TRUE;
  }
  return Korb::removeGdiObject(object) ? TRUE : FALSE;
}
