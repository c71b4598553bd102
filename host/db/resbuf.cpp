/*
 * Builds, copies and frees linked chains of result buffers, and tells from a type code which kind
 * of value a buffer carries. That kind selects the union member in use, so building, copying and
 * releasing all ask nydbResbufKind(). A string buffer owns its text. Builder and copier append
 * through a pointer to the last link and free the partial chain when a step fails. Object ids
 * travel in a buffer as a pair of 64-bit numbers, the database serial and the handle.
 */
#include "hostapi/db/resbuf.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <new>

#include "hostapi/db/object_id.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/status.h"

namespace {

bool within(int code, int low, int high) {
  return code >= low && code <= high;
}

NyDb::ResbufKind resultTypeKind(int type) {
  switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT:
      return NyDb::kRealValue;
    case RTPOINT:
    case RT3DPOINT:
      return NyDb::kPointValue;
    case RTSHORT:
      return NyDb::kShortValue;
    case RTSTR:
      return NyDb::kStringValue;
    case RTENAME:
    case RTPICKS:
      return NyDb::kNameValue;
    case RTLONG:
      return NyDb::kLongValue;
    default:
      return NyDb::kNoValue;
  }
}

// A run of codes with both ends included. A code in a gap, such as 18 to 37, has no kind.
struct CodeRange {
  int low;
  int high;
  NyDb::ResbufKind kind;
};

// The group codes of the drawing format and the values they carry.
constexpr CodeRange kGroupCodes[] = {
    {0, 9, NyDb::kStringValue},      {10, 17, NyDb::kPointValue},      {38, 59, NyDb::kRealValue},
    {60, 79, NyDb::kShortValue},     {90, 99, NyDb::kLongValue},       {100, 102, NyDb::kStringValue},
    {105, 105, NyDb::kStringValue},  {110, 112, NyDb::kPointValue},    {140, 149, NyDb::kRealValue},
    {170, 179, NyDb::kShortValue},   {210, 210, NyDb::kPointValue},    {270, 299, NyDb::kShortValue},
    {300, 309, NyDb::kStringValue},  {320, 329, NyDb::kStringValue},   {330, 369, NyDb::kNameValue},
    {370, 389, NyDb::kShortValue},   {390, 399, NyDb::kNameValue},     {400, 409, NyDb::kShortValue},
    {410, 419, NyDb::kStringValue},  {420, 429, NyDb::kLongValue},     {430, 439, NyDb::kStringValue},
    {440, 459, NyDb::kLongValue},    {460, 469, NyDb::kRealValue},     {470, 479, NyDb::kStringValue},
    {999, 1003, NyDb::kStringValue}, {1005, 1005, NyDb::kStringValue}, {1010, 1013, NyDb::kPointValue},
    {1040, 1042, NyDb::kRealValue},  {1070, 1070, NyDb::kShortValue},  {1071, 1071, NyDb::kLongValue},
};

}  // namespace

NyDb::ResbufKind nydbResbufKind(int typeCode) {
  // Codes from RTNONE up are result types and go to the switch; lower ones are looked up in the
  // table of group codes.
  if (typeCode >= RTNONE) {
    return resultTypeKind(typeCode);
  }
  for (const CodeRange& range : kGroupCodes) {
    if (within(typeCode, range.low, range.high)) {
      return range.kind;
    }
  }
  return NyDb::kNoValue;
}

// Tells codes that rightly carry nothing from unknown ones, since nydbResbufKind() answers
// kNoValue for both.
bool nydbIsValuelessResultType(int type) {
  switch (type) {
    case RTNONE:
    case RTVOID:
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTDXF0:
    case RTT:
      return true;
    default:
      return false;
  }
}

// Narrower than the table: 999 and 1001 carry strings there but are not accepted here.
bool nydbIsXdataCode(int groupCode) {
  return groupCode == 1000 || groupCode == 1002 || groupCode == 1003 || groupCode == 1005 ||
         within(groupCode, 1010, 1013) || within(groupCode, 1040, 1042) || groupCode == 1070 ||
         groupCode == 1071;
}

// The same ranges as the kNameValue rows of the table; a change to one needs the other.
bool nydbIsObjectIdCode(int groupCode) {
  return within(groupCode, 330, 369) || within(groupCode, 390, 399);
}

resbuf* nyutNewRb(int typeCode) {
  // The braces zero the value and the link. A buffer released before it is filled thus has a null
  // string, which delete[] ignores, and ends its own chain.
  auto* rb = new (std::nothrow) resbuf{};
  if (rb != nullptr) {
    rb->restype = static_cast<short>(typeCode);
  }
  return rb;
}

// Frees the whole chain from this buffer on; null is accepted.
int nyutRelRb(resbuf* chain) {
  while (chain != nullptr) {
    // Taken before the buffer is deleted, as the link goes with it.
    resbuf* next = chain->rbnext;
    // Only the code tells that there is text to free, so restype must not change between kinds
    // while a value is held.
    if (nydbResbufKind(chain->restype) == NyDb::kStringValue) {
      delete[] chain->resval.rstring;
    }
    delete chain;
    chain = next;
  }
  return RTNORM;
}

// The caller owns the copy and frees it with delete[]. On failure out is left as it was.
int nyutNewString(const wchar_t* text, wchar_t*& out) {
  if (text == nullptr) {
    return RTERROR;
  }
  const std::size_t length = std::wcslen(text);
  auto* copy = new (std::nothrow) wchar_t[length + 1];
  if (copy == nullptr) {
    return RTERROR;
  }
  // Includes the terminator: a text of 3 characters copies 4.
  std::wmemcpy(copy, text, length + 1);
  out = copy;
  return RTNORM;
}

namespace {

// Fills the buffer's value from the argument list; false for a code the host does not know.
bool takeValue(resbuf* rb, va_list& args) {
  switch (nydbResbufKind(rb->restype)) {
    case NyDb::kStringValue:
      return nyutNewString(va_arg(args, const wchar_t*), rb->resval.rstring) == RTNORM;
    case NyDb::kRealValue:
      rb->resval.rreal = va_arg(args, double);
      return true;
    case NyDb::kPointValue: {
      const double* point = va_arg(args, const double*);
      if (point == nullptr) {
        return false;
      }
      std::memcpy(rb->resval.rpoint, point, sizeof(rb->resval.rpoint));
      return true;
    }
    case NyDb::kShortValue:
      // A short passed through an ellipsis arrives as an int and must be read as one.
      rb->resval.rint = static_cast<short>(va_arg(args, int));
      return true;
    case NyDb::kLongValue:
      rb->resval.rlong = va_arg(args, std::int32_t);
      return true;
    case NyDb::kNameValue: {
      const std::int64_t* name = va_arg(args, const std::int64_t*);
      if (name == nullptr) {
        return false;
      }
      rb->resval.rlname[0] = name[0];
      rb->resval.rlname[1] = name[1];
      return true;
    }
    case NyDb::kNoValue:
      break;
  }
  // A valueless code takes no argument from the list, so the next argument is the next code.
  return nydbIsValuelessResultType(rb->restype);
}

}  // namespace

// Arguments alternate between code and value until a code of 0: (RTSHORT, 5, RTNIL, 0) gives two
// buffers. Because 0 ends the list, a buffer with group code 0 cannot be built this way.
resbuf* nyutBuildList(int typeCode, ...) {
  va_list args;
  va_start(args, typeCode);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (int code = typeCode; code != 0; code = va_arg(args, int)) {
    resbuf* rb = nyutNewRb(code);
    if (rb == nullptr || !takeValue(rb, args)) {
      // The new buffer is not linked yet, so it is released apart from the chain.
      nyutRelRb(rb);
      nyutRelRb(head);
      va_end(args);
      return nullptr;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  va_end(args);
  return head;
}

// Returns null for an empty chain as well as for a failed allocation.
resbuf* nyutDuplicateRb(const resbuf* chain) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    resbuf* copy = nyutNewRb(rb->restype);
    if (copy == nullptr) {
      nyutRelRb(head);
      return nullptr;
    }
    copy->resval = rb->resval;
    if (nydbResbufKind(rb->restype) == NyDb::kStringValue && rb->resval.rstring != nullptr) {
      // The union copy above also took the source's text pointer. It must be cleared before the
      // text is copied, or a failure would free text that the source still owns.
      copy->resval.rstring = nullptr;
      if (nyutNewString(rb->resval.rstring, copy->resval.rstring) != RTNORM) {
        nyutRelRb(copy);
        nyutRelRb(head);
        return nullptr;
      }
    }
    *tail = copy;
    tail = &copy->rbnext;
  }
  return head;
}

int nydbGetAdsName(ads_name& name, const NyDbObjectId& id) {
  // Cleared first, so a null id leaves the pair 0, 0. The result is a Korb status, not one of the
  // RT codes.
  name[0] = 0;
  name[1] = 0;
  if (id.isNull()) {
    return Korb::eNullObjectId;
  }
  name[0] = static_cast<std::int64_t>(id.databaseSerial());
  name[1] = static_cast<std::int64_t>(id.handle().value());
  return Korb::eOk;
}

int nydbGetObjectId(NyDbObjectId& id, const ads_name name) {
  const NyDbObjectId found =
      NyDbObjectId::fromParts(static_cast<std::uint64_t>(name[0]), static_cast<std::uint64_t>(name[1]));
  if (!found.isValid()) {
    // A pair that yields no valid id resets the output rather than leaving the earlier id in it.
    id = NyDbObjectId();
    return Korb::eInvalidInput;
  }
  id = found;
  return Korb::eOk;
}
