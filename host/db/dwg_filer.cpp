/*
 * Keeps the fields of an object as JSON, in one section per class, and gives them back by key.
 * beginClass names the current section, so it has to come before the reads and writes of that
 * class. Writes go through section(), which makes the section when needed, while reads go through
 * find(), which also notes the value as looked at. A read whose key is absent leaves the caller's
 * value alone and succeeds; a value of the wrong kind goes to fail(), which keeps the first
 * problem. After the reads, unreadFields compares the stored fields with those notes.
 */
#include "hostapi/db/dwg_filer.h"

#include <algorithm>
#include <limits>

#include "hostapi/rx/rx_class.h"
#include "hostapi/win/text.h"

namespace {

// Without a mapper an id stays what it is: [database serial, handle].
NyDbJson plainIdToJson(const NyDbObjectId& id) {
  return NyDbJson::array({id.databaseSerial(), id.handle().value()});
}

// Takes exactly the pair that plainIdToJson makes: [3, 41] passes, while [3], [3, -1] and [3,
// "41"] are refused and leave id untouched.
Korb::ErrorStatus plainIdFromJson(const NyDbJson& json, NyDbObjectId& id, std::wstring& problem) {
  if (!json.is_array() || json.size() != 2 || !json[0].is_number_unsigned() ||
      !json[1].is_number_unsigned()) {
    problem = L"an id was expected";
    return Korb::eInvalidInput;
  }
  id = NyDbObjectId::fromParts(json[0].get<std::uint64_t>(), json[1].get<std::uint64_t>());
  return Korb::eOk;
}

// Whole numbers pass too, so [0, 0, 2.5] is a point. The size is checked before the elements are
// indexed.
bool isPoint(const NyDbJson& json) {
  return json.is_array() && json.size() == 3 && json[0].is_number() && json[1].is_number() &&
         json[2].is_number();
}

}  // namespace

NyDbDwgFiler::NyDbDwgFiler(NyDb::FilerType type, NyDbDatabase* database, IdMapper mapper)
    : type_(type), database_(database), mapper_(std::move(mapper)) {}

// The fields are moved in, and the notes in looked_ later point into this member, so its values
// must stay in place between the reads and unreadFields.
NyDbDwgFiler::NyDbDwgFiler(NyDb::FilerType type, NyDbDatabase* database, NyDbJson fields, IdMapper mapper)
    : type_(type), database_(database), mapper_(std::move(mapper)), fields_(std::move(fields)) {}

// A null class falls back to the section "NyDbObject". The name is also remembered in
// sectionsBegun_, since a section nobody began is reported as a whole.
void NyDbDwgFiler::beginClass(const NyRxClass* aClass) {
  sectionName_ = aClass != nullptr ? Korb::toUtf8(aClass->name()) : std::string("NyDbObject");
  sectionsBegun_.push_back(sectionName_);
}

std::vector<std::wstring> NyDbDwgFiler::unreadFields() const {
  std::vector<std::wstring> unread;
  if (!fields_.is_object()) {
    return unread;
  }
  for (const auto& [section, values] : fields_.items()) {
    // One line stands for the entire section here, so its fields are not listed one by one.
    if (std::find(sectionsBegun_.begin(), sectionsBegun_.end(), section) == sectionsBegun_.end()) {
      unread.push_back(Korb::formatText(L"section \"%s\"", Korb::fromUtf8(section).c_str()));
      continue;
    }
    // find() treats such a section as absent, and there are no keys in it to report.
    if (!values.is_object()) {
      continue;
    }
    for (const auto& [key, value] : values.items()) {
      // Compares addresses, not contents: two fields that both hold 0 are still told apart.
      if (std::find(looked_.begin(), looked_.end(), &value) == looked_.end()) {
        unread.push_back(Korb::formatText(L"field \"%s\" of %s", Korb::fromUtf8(key).c_str(),
                                          Korb::fromUtf8(section).c_str()));
      }
    }
  }
  return unread;
}

// A section that is missing or is not an object becomes an empty object, so the caller can assign
// a key at once.
NyDbJson* NyDbDwgFiler::section() {
  NyDbJson& found = fields_[sectionName_];
  if (!found.is_object()) {
    found = NyDbJson::object();
  }
  return &found;
}

const NyDbJson* NyDbDwgFiler::find(const char* key) const {
  if (!fields_.is_object()) {
    return nullptr;
  }
  auto s = fields_.find(sectionName_);
  if (s == fields_.end() || !s->is_object()) {
    return nullptr;
  }
  auto k = s->find(key);
  if (k == s->end()) {
    return nullptr;
  }
  // Noted before the caller checks the kind, so a field of the wrong kind counts as looked at and
  // is not reported as unread as well.
  looked_.push_back(&*k);
  return &*k;
}

// Asking counts as looking: a field that was only tested for is no longer listed by unreadFields.
bool NyDbDwgFiler::hasKey(const char* key) const {
  return find(key) != nullptr;
}

void NyDbDwgFiler::writeBool(const char* key, bool value) {
  if (writes()) (*section())[key] = value;
}

void NyDbDwgFiler::writeInt(const char* key, std::int64_t value) {
  if (writes()) (*section())[key] = value;
}

void NyDbDwgFiler::writeDouble(const char* key, double value) {
  if (writes()) (*section())[key] = value;
}

void NyDbDwgFiler::writeString(const char* key, const std::wstring& value) {
  if (writes()) (*section())[key] = Korb::toUtf8(value);
}

void NyDbDwgFiler::writePoint3d(const char* key, const NyGePoint3d& value) {
  if (writes()) (*section())[key] = NyDbJson::array({value.x, value.y, value.z});
}

void NyDbDwgFiler::writeVector3d(const char* key, const NyGeVector3d& value) {
  if (writes()) (*section())[key] = NyDbJson::array({value.x, value.y, value.z});
}

void NyDbDwgFiler::writeObjectId(const char* key, const NyDbObjectId& id, NyDb::ReferenceType type) {
  // Called even when nothing is written, because idValue also collects the reference.
  NyDbJson value = idValue(id, type);
  if (writes()) (*section())[key] = std::move(value);
}

void NyDbDwgFiler::writeJson(const char* key, NyDbJson value) {
  if (writes()) (*section())[key] = std::move(value);
}

// Non-null ids are added to references_ with their type whatever the filer does; the JSON is made
// only when it writes. A null id is not collected but still gets a value.
NyDbJson NyDbDwgFiler::idValue(const NyDbObjectId& id, NyDb::ReferenceType type) {
  if (!id.isNull()) {
    references_.push_back({id, type});
  }
  if (!writes()) {
    return {};
  }
  return mapper_.toJson ? mapper_.toJson(id) : plainIdToJson(id);
}

// Only the first failure sets status_ and message_, so later ones cannot hide the cause. The
// caller still gets the status of its own failure back.
Korb::ErrorStatus NyDbDwgFiler::fail(const char* key, const std::wstring& problem, Korb::ErrorStatus status) {
  if (status_ == Korb::eOk) {
    status_ = status;
    message_ = Korb::formatText(L"field \"%s\" of %s: %s", Korb::fromUtf8(key).c_str(),
                                Korb::fromUtf8(sectionName_).c_str(), problem.c_str());
  }
  return status;
}

Korb::ErrorStatus NyDbDwgFiler::readBool(const char* key, bool& value) {
  const NyDbJson* found = find(key);
  if (found == nullptr) return Korb::eOk;
  if (!found->is_boolean()) return fail(key, L"true or false was expected");
  value = found->get<bool>();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDwgFiler::readInt(const char* key, std::int64_t& value) {
  const NyDbJson* found = find(key);
  if (found == nullptr) return Korb::eOk;
  // A number such as 3.0 is stored as floating point and is refused. An unsigned value above
  // 9223372036854775807 is refused too, as it would turn negative in the conversion below.
  if (!found->is_number_integer() ||
      (found->is_number_unsigned() &&
       found->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())) {
    return fail(key, L"a whole number was expected");
  }
  value = found->get<std::int64_t>();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDwgFiler::readInt(const char* key, std::int32_t& value) {
  // Starting from the present value means that an absent key passes the range check and stores the
  // same number again.
  std::int64_t wide = value;
  if (const Korb::ErrorStatus es = readInt(key, wide); es != Korb::eOk) return es;
  if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
    return fail(key, L"the number is out of range");
  }
  value = static_cast<std::int32_t>(wide);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDwgFiler::readInt(const char* key, std::int16_t& value) {
  std::int64_t wide = value;
  if (const Korb::ErrorStatus es = readInt(key, wide); es != Korb::eOk) return es;
  // With 40000 in the field, the wide read succeeds but 40000 is above 32767, so the read fails
  // and value keeps its old number.
  if (wide < std::numeric_limits<std::int16_t>::min() || wide > std::numeric_limits<std::int16_t>::max()) {
    return fail(key, L"the number is out of range");
  }
  value = static_cast<std::int16_t>(wide);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDwgFiler::readDouble(const char* key, double& value) {
  const NyDbJson* found = find(key);
  if (found == nullptr) return Korb::eOk;
  // Whole numbers are accepted and converted, so 5 reads as 5.0.
  if (!found->is_number()) return fail(key, L"a number was expected");
  value = found->get<double>();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDwgFiler::readString(const char* key, std::wstring& value) {
  const NyDbJson* found = find(key);
  if (found == nullptr) return Korb::eOk;
  if (!found->is_string()) return fail(key, L"a text was expected");
  value = Korb::fromUtf8(found->get<std::string>());
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDwgFiler::readPoint3d(const char* key, NyGePoint3d& value) {
  const NyDbJson* found = find(key);
  if (found == nullptr) return Korb::eOk;
  if (!isPoint(*found)) return fail(key, L"a point [x, y, z] was expected");
  value = NyGePoint3d((*found)[0].get<double>(), (*found)[1].get<double>(), (*found)[2].get<double>());
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDwgFiler::readVector3d(const char* key, NyGeVector3d& value) {
  const NyDbJson* found = find(key);
  if (found == nullptr) return Korb::eOk;
  if (!isPoint(*found)) return fail(key, L"a vector [x, y, z] was expected");
  value = NyGeVector3d((*found)[0].get<double>(), (*found)[1].get<double>(), (*found)[2].get<double>());
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDwgFiler::readObjectId(const char* key, NyDbObjectId& id) {
  const NyDbJson* found = find(key);
  if (found == nullptr) return Korb::eOk;
  std::wstring problem;
  // The mapper, when there is one, decides alone what form an id has; its own status is passed on
  // through fail() with the problem text.
  const Korb::ErrorStatus es = mapper_.fromJson ? mapper_.fromJson(*this, key, *found, id, problem)
                                                : plainIdFromJson(*found, id, problem);
  return es == Korb::eOk ? es : fail(key, problem, es);
}

// Copies the value whatever its kind, so checking it is up to the caller.
Korb::ErrorStatus NyDbDwgFiler::readJson(const char* key, NyDbJson& value) {
  const NyDbJson* found = find(key);
  if (found != nullptr) {
    value = *found;
  }
  return Korb::eOk;
}

// Moves the value out instead of copying it, which spares a copy of large data. The field stays in
// its section as null, so a later read of the same key finds null; its address is unchanged, so it
// still counts as looked at.
Korb::ErrorStatus NyDbDwgFiler::takeJson(const char* key, NyDbJson& value) {
  if (const NyDbJson* found = find(key)) {
    value = std::move(*const_cast<NyDbJson*>(found));
  }
  return Korb::eOk;
}

// The counterpart of idValue, for ids held inside a larger JSON value the caller already has. The
// key is not looked up here; it goes to the mapper and names the field in the message.
Korb::ErrorStatus NyDbDwgFiler::idFromValue(const NyDbJson& value, NyDbObjectId& id, const char* key) {
  std::wstring problem;
  const Korb::ErrorStatus es = mapper_.fromJson ? mapper_.fromJson(*this, key, value, id, problem)
                                                : plainIdFromJson(value, id, problem);
  return es == Korb::eOk ? es : fail(key, problem, es);
}
