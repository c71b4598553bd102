/*
 * Reads and writes single items of a material's extended data list. Reads go through
 * MaterialXdataItems, which fetches the chain once; the free read functions build a temporary one
 * for each call. A write fetches the chain, changes one item in memory and stores the whole chain
 * again, so the other items survive. The string and flag setters wrap that write and turn its
 * status into 1 or 0.
 */
#include "exchange/material_xdata.h"

#include <utility>

#include "hostapi/db/material.h"
#include "hostapi/db/object.h"
#include "hostapi/status.h"
#include "lighting/resbuf_pointer.h"

namespace {

// The host's answer when a text cannot be copied into a buffer.
constexpr int kTextNotStored = -5001;

// Steps to item n; a chain shorter than that ends at its last item.
template <class Chain>
Chain* itemAt(Chain* chain, int n) {
  // On the seven default items, asking for item 9 gives item 6, so callers have to compare the
  // group code before they use the result.
  Chain* item = chain;
  for (int step = 0; item != nullptr && item->rbnext != nullptr && step < n; ++step) {
    item = item->rbnext;
  }
  return item;
}

// The seven items with their defaults; item 4 holds no text yet.
resbuf* defaultList() {
  // The arguments are pairs of group code and value: the last 0 ends the list, and the 0 before it
  // is the value of item 6. The values are variadic, so their types must fit their group codes.
  return nyutBuildList(NyDb::kDxfRegAppName, kMaterialXdataApplication, NyDb::kDxfXdInteger16, -1,
                       NyDb::kDxfXdInteger16, 3, NyDb::kDxfXdInteger16, 0, NyDb::kDxfXdAsciiString, L"",
                       NyDb::kDxfXdInteger32, std::int32_t{0}, NyDb::kDxfXdInteger16, 0, 0);
}

int setFlag(NyDbMaterial* material, std::int32_t bit, bool on) {
  return setMaterialXdataFlags(material, bit, on ? bit : 0);
}

}  // namespace

MaterialXdataItems::MaterialXdataItems(const NyDbObject* object)
    : object_(object != nullptr), chain_(object ? object->xData(kMaterialXdataApplication) : nullptr) {}

int MaterialXdataItems::get(int item, int groupCode, std::int32_t* value, std::wstring* text) const {
  // The flag keeps a missing object (3) apart from an object without this data (51); the chain is
  // null in both cases.
  if (!object_) {
    return Korb::eInvalidInput;
  }
  const resbuf* found = itemAt(chain_.get(), item);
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
  // A null `value` is allowed for the integer codes and turns the call into a test of presence.
  if (value != nullptr) {
    *value = groupCode == NyDb::kDxfXdInteger32 ? found->resval.rlong
                                                : static_cast<std::int32_t>(found->resval.rint);
  }
  return Korb::eOk;
}

std::int32_t MaterialXdataItems::value(int item, int groupCode, std::int32_t fallback) const {
  std::int32_t value = fallback;
  return get(item, groupCode, &value, nullptr) == Korb::eOk ? value : fallback;
}

int getMaterialXdata(const NyDbObject* object, int item, int groupCode, std::int32_t* value,
                     std::wstring* text) {
  return MaterialXdataItems(object).get(item, groupCode, value, text);
}

std::int32_t materialXdataValue(const NyDbObject* object, int item, int groupCode, std::int32_t fallback) {
  return MaterialXdataItems(object).value(item, groupCode, fallback);
}

int setMaterialXdata(NyDbObject* object, int item, int groupCode, std::int32_t value,
                     const std::wstring& text) {
  if (object == nullptr) {
    return Korb::eInvalidInput;
  }
  resbufPointer xdata(object->xData(kMaterialXdataApplication));
  if (xdata.get() == nullptr) {
    // A new default list stays in `xdata`, so the steps below treat it like one read from the
    // object.
    if (xdata.reset(defaultList()) == nullptr || object->setXData(xdata.get()) != Korb::eOk) {
      return Korb::eNoXdata;
    }
  }
  resbuf* found = itemAt(xdata.get(), item);
  if (found == nullptr || found->restype != groupCode) {
    return Korb::eNoXdata;
  }
  if (groupCode == NyDb::kDxfXdAsciiString) {
    // The new text comes in a buffer of its own, which then takes the old text away with it.
    resbufPointer fresh(nyutBuildList(NyDb::kDxfXdAsciiString, text.c_str(), 0));
    if (fresh.get() == nullptr) {
      return kTextNotStored;
    }
    std::swap(found->resval.rstring, fresh.get()->resval.rstring);
  } else if (groupCode == NyDb::kDxfXdInteger32) {
    found->resval.rlong = value;
  } else {
    // Only 16 bits are kept: 70000 would be stored as 4464.
    found->resval.rint = static_cast<short>(value);
  }
  // The edits above touched only the chain in memory; this call brings them to the object.
  return object->setXData(xdata.get());
}

int setMaterialXdataString(NyDbMaterial* material, const std::wstring& text) {
  return setMaterialXdata(material, kXdataTemplate, NyDb::kDxfXdAsciiString, 0, text) == Korb::eOk ? 1 : 0;
}

int getMaterialXdataString(const NyDbMaterial* material, std::wstring& text) {
  std::wstring read;
  if (getMaterialXdata(material, kXdataTemplate, NyDb::kDxfXdAsciiString, nullptr, &read) == Korb::eOk) {
    text = read;
  }
  return 1;
}

int setMaterialXdataFlags(NyDbMaterial* material, std::int32_t mask, std::int32_t bits) {
  std::int32_t flags = 0;
  // Starting from 0 lets the first flag be set on an object without a list, which the write below
  // then creates.
  if (getMaterialXdata(material, kXdataFlags, NyDb::kDxfXdInteger32, &flags, nullptr) != Korb::eOk) flags = 0;
  // With flags 5, mask 2 and bits 2 give 7, while mask 4 and bits 0 give 1; bits outside the mask
  // are ignored.
  flags = (flags & ~mask) | (bits & mask);
  return setMaterialXdata(material, kXdataFlags, NyDb::kDxfXdInteger32, flags, {}) == Korb::eOk ? 1 : 0;
}

int setMaterialXdataFlag1(NyDbMaterial* material, bool on) {
  return setFlag(material, 1, on);
}

int setMaterialXdataFlag2(NyDbMaterial* material, bool on) {
  return setFlag(material, 2, on);
}

int setMaterialXdataFlag4(NyDbMaterial* material, bool on) {
  return setFlag(material, 4, on);
}
