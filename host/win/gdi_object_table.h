#pragma once
// The host's table of live GDI objects. A handle is the object's own address; only handles in the
// table are honoured, so a stale or foreign handle is refused instead of being followed.
#include <memory>

#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_object.h"

namespace Korb {

class KORB_API GdiObject {
 public:
  virtual ~GdiObject() = default;
  // GetObject's answer for this kind of object.
  virtual int describe(int bufferSize, void* buffer) const = 0;
};

KORB_API HGDIOBJ addGdiObject(std::unique_ptr<GdiObject> object);
// Null when the handle is not a live object of the table.
KORB_API GdiObject* findGdiObject(HGDIOBJ handle);
KORB_API bool removeGdiObject(HGDIOBJ handle);

// The live object of type T behind the handle, else null.
template <class T>
T* findGdiObjectOf(HGDIOBJ handle) {
  return dynamic_cast<T*>(findGdiObject(handle));
}

}  // namespace Korb
