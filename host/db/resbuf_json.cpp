/*
 * Turns result-buffer items into JSON pairs and back. Writing goes by the type stored in the item,
 * while reading goes by the group code and checks that the JSON fits it. Object ids pass through
 * the filer in both directions. Reading stops at the first bad pair and hands over its list only
 * when all pairs are good.
 */
#include "host/db/resbuf_json.h"

#include <limits>

#include "hostapi/db/resbuf.h"
#include "hostapi/win/text.h"

namespace Korb::Db {

// Codes 350 to 369 own the object they name and the rest only point to it: 330 is a pointer, 360
// an owner. The purge test counts pointers alone as use.
NyDb::ReferenceType referenceTypeOf(int groupCode) {
  return (groupCode >= 350 && groupCode <= 369) ? NyDb::kOwnershipRef : NyDb::kPointerRef;
}

NyDbJson itemsToJson(const NyDbResbufItems& items, NyDbDwgFiler& filer) {
  NyDbJson list = NyDbJson::array();
  for (const NyDbResbufItem& item : items) {
    // Stays null for an item without a value, which is what readValue() expects for a valueless
    // code.
    NyDbJson value;
    if (const auto* text = std::get_if<std::wstring>(&item.value)) {
      value = toUtf8(*text);
    } else if (const auto* real = std::get_if<double>(&item.value)) {
      value = *real;
    } else if (const auto* point = std::get_if<NyGePoint3d>(&item.value)) {
      value = NyDbJson::array({point->x, point->y, point->z});
    } else if (const auto* shortValue = std::get_if<short>(&item.value)) {
      value = *shortValue;
    } else if (const auto* longValue = std::get_if<std::int32_t>(&item.value)) {
      value = *longValue;
    } else if (const auto* id = std::get_if<NyDbObjectId>(&item.value)) {
      value = filer.idValue(*id, referenceTypeOf(item.code));
    }
    list.push_back(NyDbJson::array({item.code, std::move(value)}));
  }
  return list;
}

namespace {

// A number stored as floating point, such as 3.0, is refused. The limits passed in are at most 32
// bits wide and so are exact as doubles.
bool isWhole(const NyDbJson& value, double low, double high) {
  return value.is_number_integer() && value.get<double>() >= low && value.get<double>() <= high;
}

// The item's value read by the kind its code gives; false when the JSON is of another kind.
bool readValue(int code, const NyDbJson& json, NyDbDwgFiler& filer, const char* key,
               NyDbResbufItem::Value& value, Korb::ErrorStatus& idStatus) {
  switch (nydbResbufKind(code)) {
    case NyDb::kStringValue:
      if (!json.is_string()) return false;
      value = fromUtf8(json.get<std::string>());
      return true;
    case NyDb::kRealValue:
      if (!json.is_number()) return false;
      value = json.get<double>();
      return true;
    case NyDb::kPointValue:
      if (!json.is_array() || json.size() != 3 || !json[0].is_number() || !json[1].is_number() ||
          !json[2].is_number())
        return false;
      value = NyGePoint3d(json[0].get<double>(), json[1].get<double>(), json[2].get<double>());
      return true;
    case NyDb::kShortValue:
      // Checked against the range before the conversion, so 40000 under a short code is refused
      // rather than wrapped.
      if (!isWhole(json, std::numeric_limits<short>::min(), std::numeric_limits<short>::max())) return false;
      value = json.get<short>();
      return true;
    case NyDb::kLongValue:
      if (!isWhole(json, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
        return false;
      value = json.get<std::int32_t>();
      return true;
    case NyDb::kNameValue: {
      NyDbObjectId id;
      // The filer's verdict goes out through idStatus while the function still returns true. The
      // caller can then pass that status on instead of reporting a value of the wrong kind.
      idStatus = filer.idFromValue(json, id, key);
      value = id;
      return true;
    }
    case NyDb::kNoValue:
      // A valueless code must come with an explicit null; an unknown code fails here.
      return nydbIsValuelessResultType(code) && json.is_null();
  }
  return false;
}

}  // namespace

Korb::ErrorStatus itemsFromJson(const NyDbJson& json, NyDbDwgFiler& filer, const char* key,
                                NyDbResbufItems& items, bool xdataOnly) {
  if (!json.is_array()) {
    return filer.fail(key, L"a list of [group code, value] pairs was expected");
  }
  NyDbResbufItems read;
  for (const NyDbJson& pair : json) {
    // The range is that of a short, so the cast of the code below loses nothing.
    if (!pair.is_array() || pair.size() != 2 || !isWhole(pair[0], -32768, 32767)) {
      return filer.fail(key, L"a [group code, value] pair was expected");
    }
    const int code = pair[0].get<int>();
    // Outside extended data, a code passes if it has a value kind or is known to carry none.
    const bool known = xdataOnly ? nydbIsXdataCode(code)
                                 : nydbResbufKind(code) != NyDb::kNoValue || nydbIsValuelessResultType(code);
    if (!known) {
      return filer.fail(key, formatText(L"group code %d is not allowed here", code));
    }
    NyDbResbufItem item{static_cast<short>(code), {}};
    Korb::ErrorStatus idStatus = Korb::eOk;
    if (!readValue(code, pair[1], filer, key, item.value, idStatus)) {
      return filer.fail(key, formatText(L"the value of group code %d is of the wrong kind", code));
    }
    if (idStatus != Korb::eOk) {
      return idStatus;
    }
    read.push_back(std::move(item));
  }
  // Replaces the caller's items only after the last pair, so a failure leaves them as they were.
  items = std::move(read);
  return Korb::eOk;
}

}  // namespace Korb::Db
