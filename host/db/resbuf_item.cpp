/*
 * Converts between linked result buffers and a list of items that hold their values by type.
 * Reading picks the union member by the buffer's code; writing picks it by the type stored in the
 * item. Both directions copy strings, so chain and list can be released independently.
 */
#include "hostapi/db/resbuf_item.h"

#include "hostapi/db/resbuf.h"

Korb::ErrorStatus nydbItemsFromChain(const resbuf* chain, NyDbResbufItems& items) {
  // Collected apart, so a bad buffer leaves the caller's items untouched.
  NyDbResbufItems read;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    NyDbResbufItem item{rb->restype, {}};
    switch (nydbResbufKind(rb->restype)) {
      case NyDb::kStringValue:
        // A std::wstring cannot be made from a null pointer.
        if (rb->resval.rstring == nullptr) {
          return Korb::eInvalidInput;
        }
        item.value = std::wstring(rb->resval.rstring);
        break;
      case NyDb::kRealValue:
        item.value = rb->resval.rreal;
        break;
      case NyDb::kPointValue:
        item.value = NyGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        break;
      case NyDb::kShortValue:
        item.value = rb->resval.rint;
        break;
      case NyDb::kLongValue:
        item.value = rb->resval.rlong;
        break;
      case NyDb::kNameValue:
        item.value = NyDbObjectId::fromParts(static_cast<std::uint64_t>(rb->resval.rlname[0]),
                                             static_cast<std::uint64_t>(rb->resval.rlname[1]));
        break;
      case NyDb::kNoValue:
        // A code that is meant to carry nothing keeps the default value; an unknown code fails the
        // whole chain.
        if (!nydbIsValuelessResultType(rb->restype)) {
          return Korb::eInvalidInput;
        }
        break;
    }
    read.push_back(std::move(item));
  }
  items = std::move(read);
  return Korb::eOk;
}

namespace {

// The stored type selects the field and the code is not consulted. The two must agree, because
// nyutRelRb() later decides by the code whether there is text to free.
bool fillValue(resbuf* rb, const NyDbResbufItem::Value& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) {
    return nyutNewString(text->c_str(), rb->resval.rstring) == 5100;
  }
  if (const auto* real = std::get_if<double>(&value)) {
    rb->resval.rreal = *real;
  } else if (const auto* point = std::get_if<NyGePoint3d>(&value)) {
    rb->resval.rpoint[0] = point->x;
    rb->resval.rpoint[1] = point->y;
    rb->resval.rpoint[2] = point->z;
  } else if (const auto* shortValue = std::get_if<short>(&value)) {
    rb->resval.rint = *shortValue;
  } else if (const auto* longValue = std::get_if<std::int32_t>(&value)) {
    rb->resval.rlong = *longValue;
  } else if (const auto* id = std::get_if<NyDbObjectId>(&value)) {
    nydbGetAdsName(rb->resval.rlname, *id);
  }
  // An item of none of these types leaves the value zeroed, as nyutNewRb() made it.
  return true;
}

}  // namespace

// The caller releases the chain with nyutRelRb(). An empty list gives null, the same result as a
// failure.
resbuf* nydbChainFromItems(const NyDbResbufItems& items) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const NyDbResbufItem& item : items) {
    resbuf* rb = nyutNewRb(item.code);
    if (rb == nullptr || !fillValue(rb, item.value)) {
      // Not in the chain yet, so it needs a release of its own; null is accepted.
      nyutRelRb(rb);
      nyutRelRb(head);
      return nullptr;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}
