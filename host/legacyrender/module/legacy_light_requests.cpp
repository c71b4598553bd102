/*
 * Reads a request as a list of items by position, acts on the light store and builds the reply in
 * the same layout. The first item picks the action, the second usually names a light, and the rest
 * fill slots listed in the tables below. A request that makes or changes something collects its
 * values in a local StoredFields and writes only after the whole list has been accepted, so a
 * refused list stores nothing. The slot tables drive both parsing and replies, which keeps the two
 * in step.
 */
#include "host/legacyrender/module/legacy_light_requests.h"

#include <span>
#include <string>
#include <vector>

#include "host/legacyrender/legacy_light_store.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/legacyrender/legacy_render_services.h"

namespace Korb::LegacyRender {
namespace {

using namespace ::LegacyRender;

// A field of a request and of a reply, at its place in the list.
struct Slot {
  const wchar_t* keyword;
  // Compared through fits, so it stands for a family of types and not always for one exact code.
  int type;
  bool onOff = false;  // a text that is "ON" or "OFF"
};

// The order is the list format itself. With the keyword at 0 and the name at 1, INTENSITY is item
// 2, MAPSIZE item 6 and SHADOWS item 10, and a kind's extra fields start at 11. Moving or
// inserting a slot shifts everything behind it for callers.
constexpr Slot kLightSlots[] = {{L"INTENSITY", RTREAL}, {L"POSITION", RT3DPOINT}, {L"TARGET", RT3DPOINT},
                                {L"COLOR", RT3DPOINT},  {L"MAPSIZE", RTSHORT},    {L"HOTSPOT", RTANG},
                                {L"FALLOFF", RTANG},    {L"SOFTNESS", RTREAL},    {L"SHADOWS", RTSTR, true}};
constexpr Slot kDistantSlots[] = {{L"MONTH", RTSHORT},    {L"DAY", RTSHORT},          {L"HOUR", RTSHORT},
                                  {L"MINUTE", RTSHORT},   {L"DAYLIGHT", RTSTR, true}, {L"LATITUDE", RTREAL},
                                  {L"LONGITUDE", RTREAL}, {L"TIMEZONE", RTSHORT}};
// Shared by point and spot lights. newLightFields recognises those kinds by this table's address,
// so a copy of it would not do.
constexpr Slot kConeSlots[] = {{L"ATTENUATION", RTSHORT}};
constexpr Slot kAmbientSlots[] = {{L"INTENSITY", RTREAL}, {L"COLOR", RT3DPOINT}};
constexpr Slot kNorthSlots[] = {{L"REFERENCE", RTSTR}, {L"ANGLE", RTANG}};

// The three kinds of legacy light: the type's text and the fields after the common ones.
struct LightKind {
  const wchar_t* keyword;  // of the request that makes one
  // Stored as the record's TYPE and matched again by kindOfType, so lights saved under a changed
  // text could no longer be modified.
  const wchar_t* typeName;
  std::span<const Slot> extra;
};

constexpr LightKind kKinds[] = {
    {L"ND", L"DISTANT", kDistantSlots}, {L"NP", L"POINT", kConeSlots}, {L"NS", L"SPOT", kConeSlots}};

using Items = std::vector<const resbuf*>;

bool isReal(int type) {
  return type == RTREAL || type == RTANG || type == RTORINT;
}

bool isPoint(int type) {
  return type == RTPOINT || type == RT3DPOINT;
}

// Reals and angles stand in for each other, as do the two point types, but other types must match
// exactly. HOTSPOT accepts an RTREAL, whereas an RTSHORT given for INTENSITY is refused.
bool fits(int slotType, int type) {
  if (isReal(slotType)) return isReal(type);
  if (isPoint(slotType)) return isPoint(type);
  return slotType == type;
}

NyDbResbufItem itemOf(const resbuf& rb) {
  // A copy cut off from its successor makes the conversion see one item only, and the caller's
  // list stays unchanged. The copy still shares any string with the original, so it must not be
  // released.
  resbuf single = rb;
  single.rbnext = nullptr;
  NyDbResbufItems items;
  nydbItemsFromChain(&single, items);
  return items.empty() ? NyDbResbufItem{static_cast<short>(RTNIL), {}} : items.front();
}

NyDbResbufItem textItem(const wchar_t* text) {
  return {static_cast<short>(RTSTR), std::wstring(text)};
}

NyDbResbufItem realItem(int type, double value) {
  return {static_cast<short>(type), value};
}

NyDbResbufItem pointItem(double x, double y, double z) {
  return {static_cast<short>(RT3DPOINT), NyGePoint3d(x, y, z)};
}

NyDbResbufItem shortItem(short value) {
  return {static_cast<short>(RTSHORT), value};
}

bool isSwitchText(const resbuf& rb) {
  // A null string counts as empty and is refused. The comparison is case-sensitive, so "on" fails
  // too. The text may be read only because fits has already established RTSTR.
  const std::wstring text = rb.resval.rstring != nullptr ? rb.resval.rstring : L"";
  return text == L"ON" || text == L"OFF";
}

// Takes the slots' values from the items at the index on: nil (or the list's end) leaves a field as
// it is. False for an item of another type or a switch other than "ON" or "OFF".
bool takeSlots(const Items& items, std::size_t& index, std::span<const Slot> slots, StoredFields& fields) {
  for (const Slot& slot : slots) {
    if (index >= items.size()) return true;
    // The index moves on even for nil, which keeps later values in their places. It is the
    // caller's variable, so a second call with another table continues where this one stopped.
    const resbuf& rb = *items[index++];
    if (rb.restype == RTNIL) continue;
    if (!fits(slot.type, rb.restype)) return false;
    if (slot.onOff && !isSwitchText(rb)) return false;
    // Values taken before a bad item remain in the fields, so on false the caller must drop them
    // unwritten.
    fields.set(slot.keyword, itemOf(rb));
  }
  return true;
}

// The selection set that ends a light request: nil or a set's name (the store keeps no sets), and
// nothing after it.
bool takeSelection(const Items& items, std::size_t index) {
  // With the index at 12, lists of 12 or 13 items can pass and one of 14 is refused.
  if (index < items.size() && items[index]->restype != RTNIL && items[index]->restype != RTPICKS)
    return false;
  return index + 1 >= items.size();
}

// Null when TYPE is absent, is not a text or names none of the known kinds.
const LightKind* kindOfType(const StoredFields& fields) {
  const NyDbResbufItem* type = fields.find(L"TYPE");
  const auto* text = type != nullptr ? std::get_if<std::wstring>(&type->value) : nullptr;
  if (text == nullptr) return nullptr;
  for (const LightKind& kind : kKinds) {
    if (*text == kind.typeName) return &kind;
  }
  return nullptr;
}

StoredFields newLightFields(const LightKind& kind) {
  StoredFields fields;
  fields.set(L"TYPE", textItem(kind.typeName));
  fields.set(L"INTENSITY", realItem(RTREAL, 1));
  fields.set(L"POSITION", pointItem(0, 0, 0));
  // One unit below the position, so a new light points straight down until the request says
  // otherwise.
  fields.set(L"TARGET", pointItem(0, 0, -1));
  fields.set(L"COLOR", pointItem(1, 1, 1));
  fields.set(L"MAPSIZE", shortItem(256));
  fields.set(L"SOFTNESS", realItem(RTREAL, 3));
  fields.set(L"SHADOWS", textItem(L"OFF"));
  // The wide string makes this a comparison of characters. Two plain pointers would compare
  // addresses.
  if (kind.typeName == std::wstring(L"SPOT")) {
    fields.set(L"HOTSPOT", realItem(RTANG, 44));
    fields.set(L"FALLOFF", realItem(RTANG, 45));
  }
  // Tells point and spot from distant by table address. A further kind with its own table would
  // fall through and receive the date and place fields below.
  if (kind.extra.data() == kConeSlots) {
    fields.set(L"ATTENUATION", shortItem(0));
    return fields;
  }
  // A new distant light stands where the legacy renderer's sun stood by default.
  for (const auto& [keyword, value] : {std::pair{L"MONTH", 9}, {L"DAY", 21}, {L"HOUR", 12}, {L"MINUTE", 0}}) {
    fields.set(keyword, shortItem(static_cast<short>(value)));
  }
  fields.set(L"DAYLIGHT", textItem(L"OFF"));
  fields.set(L"LATITUDE", realItem(RTREAL, 37.795));
  fields.set(L"LONGITUDE", realItem(RTREAL, -122.394));
  fields.set(L"TIMEZONE", shortItem(-8));
  return fields;
}

// Missing, of another type, null and empty all give null, so names passed to the store are never
// empty. The pointer leads into the request list and lasts only as long as that does.
const wchar_t* textAt(const Items& items, std::size_t index) {
  if (index >= items.size() || items[index]->restype != RTSTR) return nullptr;
  const wchar_t* text = items[index]->resval.rstring;
  return text != nullptr && *text != L'\0' ? text : nullptr;
}

resbuf* chainOf(const NyDbResbufItems& items) {
  // An empty reply is a null chain, which is what listing a drawing without lights answers.
  return items.empty() ? nullptr : nydbChainFromItems(items);
}

// Serves a single request. The items point into the caller's list and the store refers to the
// caller's database, so both must outlive the object.
class Requests {
 public:
  Requests(NyDbDatabase& database, Items items) : store_(database), items_(std::move(items)) {}

  int answer(resbuf** reply) {
    const wchar_t* keyword = textAt(items_, 0);
    if (keyword == nullptr) return kUnreadableRequest;
    const std::wstring word = keyword;
    for (const LightKind& kind : kKinds) {
      if (word == kind.keyword) return newLight(kind);
    }
    if (word == L"M") return modifyLight();
    // The count is checked before removal, so a list with surplus items deletes nothing.
    if (word == L"D")
      return items_.size() == 2 ? withName([&](const std::wstring& n) { return store_.remove(n); })
                                : kUnreadableRequest;
    if (word == L"R") return renameLight();
    if (word == L"A") return setting(L"AMBIENT", kAmbientSlots, reply);
    if (word == L"NORTH") return setting(L"NORTH", kNorthSlots, reply);
    // The keyword alone lists names. Anything after it is taken as the name of one light to
    // describe.
    if (word == L"L") return items_.size() == 1 ? listLights(reply) : describeLight(reply);
    return kUnreadableRequest;
  }

 private:
  template <typename F>
  int withName(F&& act) {
    const wchar_t* name = textAt(items_, 1);
    return name != nullptr ? act(std::wstring(name)) : kUnreadableRequest;
  }

  int newLight(const LightKind& kind) {
    const wchar_t* name = textAt(items_, 1);
    if (name == nullptr) return kUnreadableRequest;
    StoredFields existing;
    // Any answer but "no such light" blocks the name, including a broken record, which is thus not
    // overwritten.
    if (store_.read(name, existing) != kNoSuchLight) return kNameTaken;
    // Defaults come first and the request is laid over them, so nil or a short list keeps the
    // default.
    StoredFields fields = newLightFields(kind);
    if (!takeLightFields(kind, fields)) return kUnreadableRequest;
    return store_.write(name, fields);
  }

  int modifyLight() {
    const wchar_t* name = textAt(items_, 1);
    if (name == nullptr) return kUnreadableRequest;
    StoredFields fields;
    // Starting from the stored fields keeps what the request leaves nil, along with any stored
    // keyword that no slot mentions.
    if (const int status = store_.read(name, fields); status != 0) return status;
    const LightKind* kind = kindOfType(fields);
    if (kind == nullptr) return kBrokenRecord;
    if (!takeLightFields(*kind, fields)) return kUnreadableRequest;
    return store_.write(name, fields);
  }

  bool takeLightFields(const LightKind& kind, StoredFields& fields) const {
    std::size_t index = 2;
    // The three steps share one index and must run in this order. A full distant light has slots
    // at 2 to 18 and its selection at 19; a point or spot has slots at 2 to 11 and its selection
    // at 12.
    return takeSlots(items_, index, kLightSlots, fields) && takeSlots(items_, index, kind.extra, fields) &&
           takeSelection(items_, index);
  }

  int renameLight() {
    const wchar_t* name = textAt(items_, 1);
    const wchar_t* newName = textAt(items_, 2);
    if (name == nullptr || newName == nullptr || items_.size() != 3) return kUnreadableRequest;
    return store_.rename(name, newName);
  }

  // "A" and "NORTH": alone they ask for the setting; with values they set it.
  int setting(const wchar_t* key, std::span<const Slot> slots, resbuf** reply) {
    // Read in both cases, because a request that sets only one value must write the other back
    // unchanged.
    StoredFields fields = store_.readSetting(key);
    if (items_.size() == 1) {
      if (reply != nullptr) *reply = chainOf(settingReply(key, slots, fields));
      return 0;
    }
    std::size_t index = 1;
    // takeSlots ignores what follows its last slot, so surplus items are caught by the count: with
    // two slots, at most three items. No selection set is accepted here.
    if (items_.size() > 1 + slots.size() || !takeSlots(items_, index, slots, fields))
      return kUnreadableRequest;
    return store_.writeSetting(key, fields);
  }

  static NyDbResbufItems settingReply(const wchar_t* key, std::span<const Slot> slots,
                                      const StoredFields& fields) {
    const bool ambient = std::wstring(key) == L"AMBIENT";
    // Matched to the slots by index, so it needs one default for each slot of either table, in the
    // same order.
    const NyDbResbufItem defaults[] = {ambient ? realItem(RTREAL, 0.3) : textItem(L""),
                                       ambient ? pointItem(1, 1, 1) : realItem(RTREAL, 0)};
    NyDbResbufItems items;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const NyDbResbufItem* stored = fields.find(slots[i].keyword);
      items.push_back(stored != nullptr ? *stored : defaults[i]);
    }
    return items;
  }

  int listLights(resbuf** reply) {
    NyDbResbufItems items;
    for (const std::wstring& name : store_.names()) items.push_back(textItem(name.c_str()));
    if (reply != nullptr) *reply = chainOf(items);
    return 0;
  }

  // The light as the legacy renderer describes it: its type, its name and its fields in their
  // places, nil for what the record lacks; a value is answered as the record keeps it.
  int describeLight(resbuf** reply) {
    const wchar_t* name = textAt(items_, 1);
    if (name == nullptr || items_.size() != 2) return kUnreadableRequest;
    StoredFields fields;
    if (const int status = store_.read(name, fields); status != 0) return status;
    const NyDbResbufItem nil{static_cast<short>(RTNIL), {}};
    // Gives nil for a missing field, so later values do not slide into its place.
    const auto stored = [&](const wchar_t* keyword) {
      const NyDbResbufItem* value = fields.find(keyword);
      return value != nullptr ? *value : nil;
    };
    NyDbResbufItems items{stored(L"TYPE"), textItem(name)};
    const LightKind* kind = kindOfType(fields);
    for (const Slot& slot : kLightSlots) items.push_back(stored(slot.keyword));
    // A record of unknown type is still described, but without extra fields: 12 items, against 13
    // for a point or spot and 20 for a distant light.
    if (kind != nullptr) {
      for (const Slot& slot : kind->extra) items.push_back(stored(slot.keyword));
    }
    // Holds the place of the selection set that ends a light request.
    items.push_back(nil);
    if (reply != nullptr) *reply = chainOf(items);
    return 0;
  }

  LightStore store_;
  Items items_;
};

}  // namespace

int answerRequest(NyDbDatabase& database, const resbuf* request, resbuf** reply) {
  Items items;
  // The nodes are borrowed, not copied. A null request gives no items and ends as
  // kUnreadableRequest.
  for (const resbuf* rb = request; rb != nullptr; rb = rb->rbnext) items.push_back(rb);
  return Requests(database, std::move(items)).answer(reply);
}

}  // namespace Korb::LegacyRender
