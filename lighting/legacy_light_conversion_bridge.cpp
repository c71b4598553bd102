/*
 * Turns a LegacyLightRecord into a positional resbuf list, passes it to the legacy render module
 * and reads the answer back into the same record. loadRenderServices has to find the entry point
 * first, since callLegacyLightApi does not load anything itself and answers kLegacyNoEntryPoint
 * without one. A call then runs in fixed order: kind, allowed fields, names, field ranges, list
 * building, the module call, decoding. The record's mask changes meaning on the way: fields
 * present when the call starts, fields at fault after a refused check, fields filled after a
 * decoded reply. A caller that reuses a record must therefore set the mask again before each call.
 */
#include "lighting/legacy_light_conversion_bridge.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/legacyrender/legacy_render_services.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "lighting/resbuf_pointer.h"

namespace {

namespace Field = LegacyLightField;

// Kept for the life of the module once found.
LegacyRenderEntryPoint legacyEntryPoint = nullptr;

// The request kinds: the keyword sent first and the fields a request may carry.
struct RequestKind {
  const wchar_t* keyword;
  std::uint32_t allowed;
};

// Indexed by LegacyLightRequest, so the rows must keep the order of that enum. The mask is the OR
// of the permitted field bits: 0x8072F for "NP" lacks 0x10, 0x40 and 0x80, so a point light may
// carry no target, hotspot or falloff. Setting and asking share a keyword and differ in the length
// of the list: "A" with two more items sets the ambient light, "A" alone asks for it.
constexpr RequestKind kRequestKinds[] = {
    {L"ND", 0x7FF3F}, {L"NP", 0x8072F}, {L"NS", 0x807FF}, {L"A", 0x3},          {L"A", 0},
    {L"M", 0xFFFFF},  {L"D", 0x4},      {L"R", 0x100004}, {L"NORTH", 0x600000}, {L"NORTH", 0},
    {L"L", 0x4},      {L"L", 0},        {nullptr, 0},
};

bool has(const LegacyLightRecord& record, std::uint32_t field) {
  return (record.mask & field) != 0;
}

bool within(double value, double low, double high) {
  return value >= low && value <= high;  // false for NaN
}

// Answers the status with the mask naming the field.
int fault(LegacyLightRecord& record, std::uint32_t field, int status) {
  // The request's own mask is lost here; afterwards the mask tells the caller which field was
  // refused.
  record.mask = field;
  return status;
}

// The upper limit is eight characters, so "SUNLIGHT" passes and "SUNLIGHT1" does not.
bool isLegacyName(const std::wstring& name) {
  return !name.empty() && name.size() <= 8;
}

// Holds the place of an absent field, because the lists are read by position. RTNIL takes no
// value, but buildResbufList still consumes one argument for it, hence the nullptr before the
// closing 0.
resbuf* nil() {
  return buildResbufList(RTNIL, nullptr, 0);
}

resbuf* text(const std::wstring& value) {
  return buildResbufList(RTSTR, value.c_str(), 0);
}

// The value comes by reference so that its address can be handed to buildResbufList, which reads
// through a pointer.
resbuf* real(bool present, int type, const double& value) {
  return present ? buildResbufList(type, &value, 0) : nil();
}

resbuf* point(bool present, const double* value) {
  return present ? buildResbufList(RT3DPOINT, value, 0) : nil();
}

// The narrowing to 16 bits loses nothing for present fields, as their ranges are checked before
// the list is built; the largest allowed value is a shadow map size of 4096.
resbuf* shortValue(bool present, std::int64_t value) {
  const auto small = static_cast<std::int16_t>(value);
  return present ? buildResbufList(RTSHORT, &small, 0) : nil();
}

resbuf* onOff(bool present, std::uint32_t value) {
  return present ? text(value != 0 ? L"ON" : L"OFF") : nil();
}

// Links the items after the tail, which moves to the last of them.
void append(resbuf*& tail, resbuf* items) {
  if (items == nullptr) return;
  tail->rbnext = items;
  while (tail->rbnext != nullptr) tail = tail->rbnext;
}

// The three types keep their value in rreal, so a caller may read that member after this test
// whichever of them it is.
bool isReal(const resbuf* rb) {
  return rb->restype == RTREAL || rb->restype == RTANG || rb->restype == RTORINT;
}

bool isPoint(const resbuf* rb) {
  return rb->restype == RT3DPOINT || rb->restype == RTPOINT;
}

bool isText(const resbuf* rb) {
  return rb->restype == RTSTR && rb->resval.rstring != nullptr;
}

void copyPoint(double* to, const resbuf* rb) {
  std::memcpy(to, rb->resval.rpoint, sizeof(rb->resval.rpoint));
}

// Looks at present fields alone and stops at the first fault, so the mask names a single field.
// Nothing is appended or converted yet, which leaves the values themselves as the caller gave
// them.
int checkLightFields(LegacyLightRecord& record) {
  if (has(record, Field::kIntensity) &&
      !within(record.intensity, 0, record.kind == kNewDistantLight ? 1 : HUGE_VAL))
    return fault(record, Field::kIntensity, kLegacyOutOfRange);
  // Passing this test is what lets buildLightRequest ignore the result of hlsToRgb later.
  if (has(record, Field::kColor)) {
    if (const int status = checkLegacyColor(record.colorModel, record.color); status != kLegacyOk)
      return fault(record, Field::kColor, status);
  }
  if (has(record, Field::kShadowMapSize) && record.shadowMapSize > 4096)
    return fault(record, Field::kShadowMapSize, kLegacyOutOfRange);
  if (has(record, Field::kHotspot) && !within(record.hotspot, 0, 160))
    return fault(record, Field::kHotspot, kLegacyOutOfRange);
  // The comparison uses the hotspot held in the record even when its mask bit is not set. With
  // hotspot 45 a falloff of 45 is refused and 45.5 passes; with the default hotspot of 0 a falloff
  // of 0 is refused. The negated form also refuses a NaN hotspot.
  if (has(record, Field::kFalloff) && (!within(record.falloff, 0, 160) || !(record.falloff > record.hotspot)))
    return fault(record, Field::kFalloff, kLegacyOutOfRange);
  if (has(record, Field::kShadowSoftness) && !within(record.shadowSoftness, 0, 10))
    return fault(record, Field::kShadowSoftness, kLegacyOutOfRange);
  if (has(record, Field::kShadowsOn) && record.shadowsOn > 1)
    return fault(record, Field::kShadowsOn, kLegacyMalformed);
  return kLegacyOk;
}

// The fields after the common ones of a modify, by the type of the light it changes.
int appendModifiedKindFields(LegacyLightRecord& record, resbuf*& tail) {
  // A modify request does not say what type of light it changes, yet the end of the list depends
  // on it, so the module is asked first. The inner call uses kGetLight, which is built by
  // buildOtherRequest, so the recursion goes one level deep.
  LegacyLightRecord query;  // of its own: the caller's fields stay as they are
  query.kind = kGetLight;
  query.name = record.name;
  query.mask = Field::kName;
  // A failure here reports its field in the query's mask; the caller's mask stays as the request
  // had it.
  if (const int status = callLegacyLightApi(query); status != kLegacyOk) return status;
  if (!has(query, Field::kLightType)) return kLegacyOk;
  if (query.lightType == kLegacyDistant) return appendDistantFields(record, tail);
  return appendAttenuationField(record, tail);
}

// The request list of the kinds other than the light requests; null with a status on a fault.
resbuf* buildOtherRequest(LegacyLightRecord& record, int& status) {
  // The index is in range because callLegacyLightApi has already checked the kind.
  const RequestKind& kind = kRequestKinds[record.kind];
  status = kLegacyOk;
  switch (record.kind) {
    case kSetAmbientLight: {
      if (has(record, Field::kIntensity) && !within(record.intensity, 0, 1)) {
        status = fault(record, Field::kIntensity, kLegacyOutOfRange);
        return nullptr;
      }
      // Checks and converts in one step, writing RGB back into the caller's record. A bad colour
      // gives kLegacyMalformed here, while checkLightFields answers kLegacyOutOfRange for the same
      // colour in a light request.
      if (has(record, Field::kColor) && !hlsToRgb(record.colorModel, record.color)) {
        status = fault(record, Field::kColor, kLegacyMalformed);
        return nullptr;
      }
      resbuf* head = text(kind.keyword);
      resbuf* tail = head;
      append(tail, real(has(record, Field::kIntensity), RTREAL, record.intensity));
      append(tail, point(has(record, Field::kColor), record.color));
      return head;
    }
    // checkNames does not look at kGetLight, so for that kind the name is sent as it stands in the
    // record.
    case kDeleteLight:
    case kGetLight: {
      resbuf* head = text(kind.keyword);
      resbuf* tail = head;
      append(tail, text(record.name));
      return head;
    }
    case kRenameLight: {
      resbuf* head = text(kind.keyword);
      resbuf* tail = head;
      append(tail, text(record.name));
      append(tail, text(record.newName));
      return head;
    }
    case kSetNorth: {
      if (has(record, Field::kNorthAngle) && !within(record.northAngle, 0, 360)) {
        status = fault(record, Field::kNorthAngle, kLegacyOutOfRange);
        return nullptr;
      }
      resbuf* head = text(kind.keyword);
      resbuf* tail = head;
      append(tail, has(record, Field::kNorthReference) ? text(record.northReference) : nil());
      append(tail, real(has(record, Field::kNorthAngle), RTREAL, record.northAngle));
      return head;
    }
    // Null with kLegacyOk is a valid outcome for this kind: the entry point is then called with no
    // request list. Callers must judge by the status, not by the pointer.
    case kRequestWithoutList:
      return nullptr;
    default:  // the questions: the keyword alone
      return text(kind.keyword);
  }
}

// Separates a name whose mask bit is missing (kLegacyFieldMissing) from one that is present but
// empty or too long (kLegacyMalformed). A rename has both of its names checked, the old one first.
int checkNames(LegacyLightRecord& record) {
  switch (record.kind) {
    case kNewDistantLight:
    case kNewPointLight:
    case kNewSpotLight:
    case kModifyLight:
    case kDeleteLight:
    case kRenameLight:
      break;
    default:
      return kLegacyOk;
  }
  if (!has(record, Field::kName)) return fault(record, Field::kName, kLegacyFieldMissing);
  if (!isLegacyName(record.name)) return fault(record, Field::kName, kLegacyMalformed);
  if (record.kind != kRenameLight) return kLegacyOk;
  if (!has(record, Field::kNewName)) return fault(record, Field::kNewName, kLegacyFieldMissing);
  if (!isLegacyName(record.newName)) return fault(record, Field::kNewName, kLegacyMalformed);
  return kLegacyOk;
}

// Called after the module reports success. The question kinds clear the mask so that it ends up
// naming just what the reply supplied; the other kinds leave the record and its mask untouched.
// The pointer comes by reference so that a light list can be taken out of it.
void decodeReply(LegacyLightRecord& record, resbufPointer& reply) {
  const resbuf* first = reply.get();
  const resbuf* second = first != nullptr ? first->rbnext : nullptr;
  switch (record.kind) {
    case kGetAmbientLight:
      record.mask = 0;
      if (first != nullptr && isReal(first)) {
        record.intensity = first->resval.rreal;
        record.mask |= Field::kIntensity;
      }
      // The second item is tested by itself, so a colour is still taken when the intensity before
      // it was not a real.
      if (second != nullptr && isPoint(second)) {
        copyPoint(record.color, second);
        // The reply's colour is taken as RGB. A model of 1 left from the request would make a
        // later hlsToRgb convert it again.
        record.colorModel = 0;
        record.mask |= Field::kColor;
      }
      break;
    case kGetNorth:
      record.mask = 0;
      if (first != nullptr && isText(first)) {
        record.northReference = first->resval.rstring;
        record.mask |= Field::kNorthReference;
      }
      if (second != nullptr && isReal(second)) {
        record.northAngle = second->resval.rreal;
        record.mask |= Field::kNorthAngle;
      }
      break;
    case kGetLight:
      record.mask = 0;
      parseLightReply(record, first);
      break;
    case kListLights:
      record.mask = 0;
      // Ownership moves to the record, and a list already held there is overwritten without being
      // released. The caller must take the old list out before using the record again.
      record.lightList = reply.release();
      break;
    default:
      break;
  }
}

// Reads a reply's items in order; the first missing item or one of another kind ends the reading.
class ReplyReader {
 public:
  explicit ReplyReader(const resbuf* reply) : next_(reply) {}

  // The next item when it passes the test; null (and the end) otherwise.
  template <typename Test>
  const resbuf* take(Test test) {
    // Clearing the position makes a failure permanent: later takes give null as well, so no value
    // can be read from a shifted place.
    if (next_ == nullptr || !test(next_)) {
      next_ = nullptr;
      return nullptr;
    }
    const resbuf* item = next_;
    next_ = next_->rbnext;
    return item;
  }
  // Steps over an item whose content does not matter, but still fails at the end of the list.
  const resbuf* any() {
    return take([](const resbuf*) { return true; });
  }
  const resbuf* realItem() { return take(isReal); }
  const resbuf* pointItem() { return take(isPoint); }
  const resbuf* textItem() { return take(isText); }
  const resbuf* shortItem() {
    return take([](const resbuf* rb) { return rb->restype == RTSHORT; });
  }

 private:
  const resbuf* next_;
};

// The mask bit is set together with the value, so a reading that breaks off leaves the mask naming
// exactly the fields that were stored.
bool takeReal(ReplyReader& reader, LegacyLightRecord& record, double& to, std::uint32_t field) {
  const resbuf* item = reader.realItem();
  if (item == nullptr) return false;
  to = item->resval.rreal;
  record.mask |= field;
  return true;
}

// Int is deduced from the field, so the signed month and the unsigned shadowMapSize share this
// code.
template <typename Int>
bool takeShort(ReplyReader& reader, LegacyLightRecord& record, Int& to, std::uint32_t field) {
  const resbuf* item = reader.shortItem();
  if (item == nullptr) return false;
  to = static_cast<Int>(item->resval.rint);
  record.mask |= field;
  return true;
}

// "ON" 1, "OFF" 0; another text leaves the field unset.
bool takeSwitch(ReplyReader& reader, LegacyLightRecord& record, std::uint32_t& to, std::uint32_t field) {
  // The result says whether a text was there, not whether the field was filled: an unknown text
  // still returns true and the reading goes on with the next item.
  const resbuf* item = reader.textItem();
  if (item == nullptr) return false;
  const std::wstring value = item->resval.rstring;
  if (value == L"ON" || value == L"OFF") {
    to = value == L"ON" ? 1 : 0;
    record.mask |= field;
  }
  return true;
}

// The last item: nil, or the name of the light's selection set.
void takeSelection(ReplyReader& reader, LegacyLightRecord& record) {
  // Taking any item lets nil pass without setting the field. Both accepted types keep the two-part
  // name in rlname.
  const resbuf* item = reader.any();
  if (item == nullptr || (item->restype != RTPICKS && item->restype != RTENAME)) return;
  record.selectionSet[0] = item->resval.rlname[0];
  record.selectionSet[1] = item->resval.rlname[1];
  record.mask |= Field::kSelectionSet;
}

// Reads the items in the order buildLightRequest writes them from the intensity onwards, so the
// two must change together. False means the reading has ended; fields taken until then stay in the
// record.
bool takeCommonFields(ReplyReader& reader, LegacyLightRecord& record) {
  const resbuf* type = reader.textItem();
  if (type == nullptr) return false;
  // The first character alone decides the type. An unknown one ends the reading, since the layout
  // of the later items depends on the type.
  switch (type->resval.rstring[0]) {
    case L'D':
      record.lightType = kLegacyDistant;
      break;
    case L'P':
      record.lightType = kLegacyPoint;
      break;
    case L'S':
      record.lightType = kLegacySpot;
      break;
    default:
      return false;
  }
  record.mask |= Field::kLightType;
  // The item between the type and the intensity is passed over unread, so record.name keeps the
  // value it had.
  if (reader.any() == nullptr || !takeReal(reader, record, record.intensity, Field::kIntensity)) return false;
  // The arrays decay to pointers inside the pairs, so copyPoint writes into the record itself and
  // not into a copy.
  for (const auto& [to, field] : {std::pair{record.position, Field::kPosition},
                                  {record.target, Field::kTarget},
                                  {record.color, Field::kColor}}) {
    const resbuf* item = reader.pointItem();
    if (item == nullptr) return false;
    copyPoint(to, item);
    record.mask |= field;
  }
  record.colorModel = 0;
  if (!takeShort(reader, record, record.shadowMapSize, Field::kShadowMapSize)) return false;
  // The hotspot and falloff places exist for each type. For the others they are skipped, or the
  // shadow softness would be read from the wrong item.
  if (record.lightType == kLegacySpot) {
    if (!takeReal(reader, record, record.hotspot, Field::kHotspot) ||
        !takeReal(reader, record, record.falloff, Field::kFalloff))
      return false;
  } else if (reader.any() == nullptr || reader.any() == nullptr) {
    return false;
  }
  return takeReal(reader, record, record.shadowSoftness, Field::kShadowSoftness) &&
         takeSwitch(reader, record, record.shadowsOn, Field::kShadowsOn);
}

void takeAttenuation(ReplyReader& reader, LegacyLightRecord& record) {
  const resbuf* item = reader.shortItem();
  if (item == nullptr) return;
  // A value outside 0 to 2 leaves the attenuation unset but does not stop the selection item from
  // being read.
  if (item->resval.rint >= 0 && item->resval.rint <= 2) {
    record.attenuation = static_cast<std::uint32_t>(item->resval.rint);
    record.mask |= Field::kAttenuation;
  }
  takeSelection(reader, record);
}

void takeDistantFields(ReplyReader& reader, LegacyLightRecord& record) {
  // The chain stops at the first item that fails and must keep the order of appendDistantFields. A
  // reply that ends after the hour leaves month, day and hour set, and neither the later fields
  // nor the selection.
  if (takeShort(reader, record, record.month, Field::kMonth) &&
      takeShort(reader, record, record.day, Field::kDay) &&
      takeShort(reader, record, record.hour, Field::kHour) &&
      takeShort(reader, record, record.minute, Field::kMinute) &&
      takeSwitch(reader, record, record.daylightSaving, Field::kDaylightSaving) &&
      takeReal(reader, record, record.latitude, Field::kLatitude) &&
      takeReal(reader, record, record.longitude, Field::kLongitude) &&
      takeShort(reader, record, record.timeZone, Field::kTimeZone)) {
    takeSelection(reader, record);
  }
}

}  // namespace

int loadRenderServices() {
  NyRxDynamicLinker* linker = nyrxDynamicLinker();
  NyRxDictionary* services = nyrxServiceDictionary();
  if (linker == nullptr) return legacyEntryPoint != nullptr ? kLegacyOk : kLegacyNoEntryPoint;
  // The module is loaded only when its service is not registered yet.
  if ((services == nullptr || services->at(kLegacyRenderServiceName) == nullptr) &&
      !linker->loadModule(kLegacyRenderModuleName, false, false)) {
    return legacyEntryPoint != nullptr ? kLegacyOk : kLegacyNoEntryPoint;
  }
  // From here on the held pointer is replaced by whatever the lookup gives, null included. The
  // cast is unchecked, so the exported function must match LegacyRenderEntryPoint exactly.
  legacyEntryPoint = reinterpret_cast<LegacyRenderEntryPoint>(
      linker->getSymbolAddress(kLegacyRenderServiceName, kLegacyRenderEntryPointName));
  return legacyEntryPoint != nullptr ? kLegacyOk : kLegacyNoEntryPoint;
}

int callLegacyEntryPoint(int code, const resbuf* request, resbuf** reply) {
  // Cleared before anything else so that the caller can take ownership of the reply even when no
  // entry point is held or the call fails.
  if (reply != nullptr) *reply = nullptr;
  return legacyEntryPoint != nullptr ? legacyEntryPoint(code, request, reply) : kLegacyNoEntryPoint;
}

int callLegacyLightApi(LegacyLightRecord& record) {
  // Must come before the table is indexed; kind is signed, so the lower bound matters too.
  if (record.kind < kNewDistantLight || record.kind > kRequestWithoutList) return kLegacyBadKind;
  const RequestKind& kind = kRequestKinds[record.kind];
  // All the surplus bits are reported together. A point light with mask 0x1D (intensity, name,
  // position, target) leaves 0x10, so the mask comes back as the target bit with
  // kLegacyFieldNotAllowed.
  if (const std::uint32_t extra = record.mask & ~kind.allowed; extra != 0) {
    return fault(record, extra, kLegacyFieldNotAllowed);
  }
  if (const int status = checkNames(record); status != kLegacyOk) return status;
  int status = kLegacyOk;
  const bool lightRequest = record.kind <= kNewSpotLight || record.kind == kModifyLight;
  resbufPointer request(lightRequest ? buildLightRequest(record, status) : buildOtherRequest(record, status));
  if (status != kLegacyOk) return status;
  resbuf* replyList = nullptr;
  status = callLegacyEntryPoint(LegacyRender::kRequest, request.get(), &replyList);
  // Wrapped before the status is tested, so a list returned along with a failure is held as well.
  resbufPointer reply(replyList);
  request.reset(nullptr);
  if (status != kLegacyOk) {
    // A failing module names no field, so an empty mask sets its statuses apart from those of the
    // checks above, which leave the faulty field in it.
    record.mask = 0;
    return status;
  }
  decodeReply(record, reply);
  return kLegacyOk;
}

// Each (type, value) pair makes one buffer: a text (5005) is copied; 5001, 5004 and 5008 take the
// double pointed to, 5002 and 5009 the three doubles, 5003 the 16-bit value, 5010 the 32-bit value,
// 5006 and 5007 the two 64-bit parts of the name; 5016 links the list given after the list begin and
// ends it with a list end; any other type takes no value (its argument is passed all the same).
resbuf* buildResbufList(int type, ...) {
  // The compiler cannot check these arguments: each type code must be an int followed by one
  // pointer argument, and the row must end with 0. A missing or surplus argument shifts the
  // reading of all that follow.
  va_list args;
  va_start(args, type);
  resbufPointer list;
  resbuf** link = nullptr;
  resbuf* tail = nullptr;
  for (int code = type; code != 0; code = va_arg(args, int)) {
    resbuf* rb = nyutNewRb(code);
    if (rb == nullptr) {
      va_end(args);
      return nullptr;
    }
    if (tail == nullptr) {
      list.reset(rb);
    } else {
      *link = rb;
    }
    tail = rb;
    switch (code) {
      case RTSTR: {
        const wchar_t* value = va_arg(args, const wchar_t*);
        nyutNewString(value != nullptr ? value : L"", rb->resval.rstring);
        break;
      }
      case RTREAL:
      case RTANG:
      case RTORINT:
        // A null pointer leaves the value as nyutNewRb made it; the argument has been consumed
        // either way, so the next type is still read from its place.
        if (const double* value = va_arg(args, const double*)) rb->resval.rreal = *value;
        break;
      case RTPOINT:
      case RT3DPOINT:
        if (const double* value = va_arg(args, const double*))
          std::memcpy(rb->resval.rpoint, value, 3 * sizeof(double));
        break;
      case RTSHORT:
        // Takes the address of a 16-bit value, not the value itself, which is why shortValue makes
        // a local copy of that width.
        if (const std::int16_t* value = va_arg(args, const std::int16_t*)) rb->resval.rint = *value;
        break;
      case RTLONG:
        if (const std::int32_t* value = va_arg(args, const std::int32_t*)) rb->resval.rlong = *value;
        break;
      case RTENAME:
      case RTPICKS:
        if (const std::int64_t* value = va_arg(args, const std::int64_t*)) {
          rb->resval.rlname[0] = value[0];
          rb->resval.rlname[1] = value[1];
        }
        break;
      case RTLB: {
        // The given items are linked, not copied, so they become part of the new list. A null list
        // gives a list begin directly followed by a list end.
        rb->rbnext = va_arg(args, resbuf*);
        while (tail->rbnext != nullptr) tail = tail->rbnext;
        tail->rbnext = nyutNewRb(RTLE);
        if (tail->rbnext == nullptr) {
          va_end(args);
          return nullptr;
        }
        tail = tail->rbnext;
        break;
      }
      default:
        va_arg(args, void*);
        break;
    }
    // Set after the switch because RTLB moves the tail to its list end; the next buffer has to
    // follow that one and not the list begin.
    link = &tail->rbnext;
  }
  va_end(args);
  return list.release();
}

// Each field has a fixed place and an absent one is sent as nil. A point light with just a name
// and an intensity becomes "NP", the name, the intensity and ten nils: eight for the other common
// fields, one for the attenuation and one for the selection set.
resbuf* buildLightRequest(LegacyLightRecord& record, int& status) {
  status = checkLightFields(record);
  if (status != kLegacyOk) return nullptr;
  // Converts in the caller's record, which holds RGB afterwards, unless the colour is the three
  // -1, which pass through unchanged.
  if (has(record, Field::kColor)) hlsToRgb(record.colorModel, record.color);
  resbufPointer list(text(kRequestKinds[record.kind].keyword));
  resbuf* tail = list.get();
  if (tail == nullptr) return nullptr;
  append(tail, has(record, Field::kName) ? text(record.name) : nil());
  append(tail, real(has(record, Field::kIntensity), RTREAL, record.intensity));
  append(tail, point(has(record, Field::kPosition), record.position));
  append(tail, point(has(record, Field::kTarget), record.target));
  append(tail, point(has(record, Field::kColor), record.color));
  append(tail, shortValue(has(record, Field::kShadowMapSize), record.shadowMapSize));
  append(tail, real(has(record, Field::kHotspot), RTANG, record.hotspot));
  append(tail, real(has(record, Field::kFalloff), RTANG, record.falloff));
  append(tail, real(has(record, Field::kShadowSoftness), RTREAL, record.shadowSoftness));
  append(tail, onOff(has(record, Field::kShadowsOn), record.shadowsOn));
  switch (record.kind) {
    case kNewDistantLight:
      status = appendDistantFields(record, tail);
      break;
    case kModifyLight:
      status = appendModifiedKindFields(record, tail);
      break;
    default:
      status = appendAttenuationField(record, tail);
      break;
  }
  if (status != kLegacyOk) return nullptr;
  // A bad selection set gives a failing status together with a complete list, unlike the faults
  // above, which give null. The status has to be tested before the list is used.
  status = appendSelectionField(record, tail);
  return list.release();
}

int appendDistantFields(LegacyLightRecord& record, resbuf*& tail) {
  struct Check {
    std::uint32_t field;
    double value, low, high;
  };
  // The values are widened to double so that one loop can test integers and reals alike; 32-bit
  // integers stay exact. Each field is tested by itself, so day 31 passes with month 2 and hour 24
  // passes with any minute up to 59.
  const Check checks[] = {{Field::kMonth, double(record.month), 1, 12},
                          {Field::kDay, double(record.day), 1, 31},
                          {Field::kHour, double(record.hour), 0, 24},
                          {Field::kMinute, double(record.minute), 0, 59},
                          {Field::kDaylightSaving, double(record.daylightSaving), 0, 1},
                          {Field::kLatitude, record.latitude, -90, 90},
                          {Field::kLongitude, record.longitude, -180, 180},
                          {Field::kTimeZone, double(record.timeZone), -12, 12}};
  // All the checks finish before the first append, so a fault leaves the list and its tail as they
  // were.
  for (const Check& check : checks) {
    if (has(record, check.field) && !within(check.value, check.low, check.high)) {
      return fault(record, check.field, kLegacyOutOfRange);
    }
  }
  append(tail, shortValue(has(record, Field::kMonth), record.month));
  append(tail, shortValue(has(record, Field::kDay), record.day));
  append(tail, shortValue(has(record, Field::kHour), record.hour));
  append(tail, shortValue(has(record, Field::kMinute), record.minute));
  append(tail, onOff(has(record, Field::kDaylightSaving), record.daylightSaving));
  append(tail, real(has(record, Field::kLatitude), RTREAL, record.latitude));
  append(tail, real(has(record, Field::kLongitude), RTREAL, record.longitude));
  append(tail, shortValue(has(record, Field::kTimeZone), record.timeZone));
  return kLegacyOk;
}

int appendAttenuationField(LegacyLightRecord& record, resbuf*& tail) {
  // The field is unsigned, so the upper bound is enough.
  if (has(record, Field::kAttenuation) && record.attenuation > 2) {
    return fault(record, Field::kAttenuation, kLegacyOutOfRange);
  }
  append(tail, shortValue(has(record, Field::kAttenuation), record.attenuation));
  return kLegacyOk;
}

int appendSelectionField(LegacyLightRecord& record, resbuf*& tail) {
  if (!has(record, Field::kSelectionSet)) {
    append(tail, nil());
    return kLegacyOk;
  }
  int length = 0;
  // The length is not used; the call serves to test that the name still refers to a selection set.
  if (nyedSSLength(record.selectionSet, &length) != RTNORM) {
    append(tail, nil());
    return fault(record, Field::kSelectionSet, kLegacyMalformed);
  }
  append(tail, buildResbufList(RTPICKS, record.selectionSet, 0));
  return kLegacyOk;
}

int checkLegacyColor(std::uint32_t model, const double color[3]) {
  if (model > 1) return kLegacyOutOfRange;
  const bool inRange = within(color[0], 0, 1) && within(color[1], 0, 1) && within(color[2], 0, 1);
  // Three -1 count as a colour that is left alone, in either model. A mixture such as (-1, 0.5,
  // 0.5) is neither in range nor this marker and is refused.
  const bool unchanged = color[0] == -1 && color[1] == -1 && color[2] == -1;
  return inRange || unchanged ? kLegacyOk : kLegacyOutOfRange;
}

namespace {

// Gives one RGB component for a hue angle in degrees, between the low level m1 and the high level
// m2: rising up to 60, high up to 180, falling up to 240, low after that. Callers pass -120 to
// 480, so a single wrap in either direction is enough.
double hueComponent(double m1, double m2, double x) {
  if (x > 360) x -= 360;
  if (x < 0) x += 360;
  if (x < 60) return m1 + (m2 - m1) * x / 60;
  if (x < 180) return m2;
  if (x < 240) return m1 + (m2 - m1) * (240 - x) / 60;
  return m1;
}

}  // namespace

bool hlsToRgb(std::uint32_t& model, double color[3]) {
  if (checkLegacyColor(model, color) != kLegacyOk) return false;
  if (model == 0 || (color[0] == -1 && color[1] == -1 && color[2] == -1)) return true;
  // Copied out first because the results overwrite the same array.
  const double h = color[0] * 360, l = color[1], s = color[2];
  model = 0;
  // Without saturation the hue has no effect and all three components equal the lightness.
  if (s == 0) {
    color[0] = color[1] = color[2] = l;
    return true;
  }
  // For hue 0.25, lightness 0.5 and saturation 1, h is 90, m2 is 1 and m1 is 0. Red is taken at
  // 210 and gives 0.5, green at 90 gives 1, and blue at -30 wraps to 330 and gives 0.
  const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
  const double m1 = 2 * l - m2;
  color[0] = hueComponent(m1, m2, h + 120);
  color[1] = hueComponent(m1, m2, h);
  color[2] = hueComponent(m1, m2, h - 120);
  return true;
}

// Adds bits to the mask without clearing it; decodeReply does that beforehand, and another caller
// must do the same to learn what the reply supplied.
void parseLightReply(LegacyLightRecord& record, const resbuf* reply) {
  ReplyReader reader(reply);
  if (!takeCommonFields(reader, record)) return;
  // The type read among the common fields selects the layout of the rest, matching the choice made
  // when a request is built.
  if (record.lightType == kLegacyDistant) {
    takeDistantFields(reader, record);
  } else {
    takeAttenuation(reader, record);
  }
}
