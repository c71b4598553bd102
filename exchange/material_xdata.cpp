#include "exchange/material_xdata.h"

#include "hostapi/db/object.h"
#include "hostapi/status.h"
#include "lighting/resbuf_pointer.h"

namespace {

// Steps to item n; a chain shorter than that ends at its last item.
const resbuf* itemAt(const resbuf* chain, int n) {
  const resbuf* item = chain;
  for (int step = 0; item != nullptr && item->rbnext != nullptr && step < n; ++step) {
    item = item->rbnext;
  }
  return item;
}

}  // namespace

int getMaterialXdata(const NyDbObject* object, int item, int groupCode, std::int32_t* value, std::wstring* text) {
  if (object == nullptr) {
    return Korb::eInvalidInput;
  }
  resbufPointer xdata(object->xData(kMaterialXdataApplication));
  const resbuf* found = itemAt(xdata.get(), item);
  if (found == nullptr || found->restype != groupCode) {
    return Korb::eNoXdata;
  }
  if (groupCode == NyDb::kDxfXdAsciiString) {
    if (text == nullptr) {
      return Korb::eInvalidInput;
    }
    *text = found->resval.rstring != nullptr ? found->resval.rstring : L"";
    return Korb::eOk;
  }
  if (value != nullptr) {
    *value = groupCode == NyDb::kDxfXdInteger32 ? found->resval.rlong : static_cast<std::int32_t>(found->resval.rint);
  }
  return Korb::eOk;
}
