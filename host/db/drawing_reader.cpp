// The drawing file read in one pass. The text is cut into one small JSON value per object record,
// which is read into its object and let go, so the document is never held as a whole next to the
// objects it makes. References may name objects further on: they are checked once all are read.
#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <map>
#include <new>

#include "host/db/drawing_file.h"
#include "host/db/drawing_format.h"
#include "host/win/bounded_json.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/object.h"
#include "hostapi/db/proxy_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/view_table.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

using Korb::Db::describeObject;
using Korb::Db::readHandle;

namespace {

// The number must be written as a whole one: 3 passes, 3.0 does not. The bounds of short and int
// are exact as doubles, so the comparison loses nothing.
bool isWhole(const NyDbJson& value, double low, double high) {
  return value.is_number_integer() && value.get<double>() >= low && value.get<double>() <= high;
}

// The type's name and the value have to agree: ["short", 40000] is refused because 40000 is above
// 32767, while ["real", 3] is taken as 3.0. A refused pair leaves the value unchanged.
bool headerValueFromJson(const NyDbJson& json, NyDbHeaderValue& value) {
  if (!json.is_array() || json.size() != 2 || !json[0].is_string()) {
    return false;
  }
  const std::string& type = json[0].get_ref<const std::string&>();
  const NyDbJson& v = json[1];
  if (type == "short" && isWhole(v, std::numeric_limits<short>::min(), std::numeric_limits<short>::max())) {
    value = v.get<short>();
  } else if (type == "int" && isWhole(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
    value = v.get<int>();
  } else if (type == "real" && v.is_number()) {
    value = v.get<double>();
  } else if (type == "string" && v.is_string()) {
    value = Korb::fromUtf8(v.get<std::string>());
  } else if (type == "point" && v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() &&
             v[2].is_number()) {
    value = std::array<double, 3>{v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
  } else {
    return false;
  }
  return true;
}

// An object of a known database class, or a proxy that keeps the record's fields.
NyDbObject* makeObject(const std::wstring& className, NyDbJson& fields) {
  // The object made must be of exactly the class named. A class that makes nothing, or makes an
  // object of another class, falls through to the proxy. The fields are moved from only for a
  // proxy, so for a known class the caller can still hand them to a filer.
  if (const NyRxClass* aClass = nyrxFindClass(className.c_str())) {
    NyRxObject* made = aClass->create();
    if (NyDbObject* object = NyDbObject::cast(made); object != nullptr && object->isA() == aClass) {
      return object;
    }
    delete made;
  }
  return new NyDbProxyObject(className, std::move(fields));
}

// For a proxy this is the class named in the file, not the proxy's own, so messages match what the
// user finds there.
std::wstring classNameOf(const NyDbObject& object) {
  if (const auto* proxy = NyDbProxyObject::cast(&object)) {
    return proxy->originalClassName();
  }
  return object.isA()->name();
}

// The keys of a record besides its fields.
bool isRecordKey(const std::string& key) {
  return key == "handle" || key == "class" || key == "owner" || key == "fields";
}

bool isDrawingKey(const std::string& key) {
  for (const char* known : {"format", "version", "handseed", "header", "tables", "objects"}) {
    if (key == known) return true;
  }
  return false;
}

}  // namespace

// Takes the parser's events (nlohmann-json's SAX interface). Outside the records it builds only the
// small values at the top (format, version, header, tables); each record is built, read into its
// object and dropped.
class NyDbDrawingFile::Reader {
 public:
  using number_integer_t = NyDbJson::number_integer_t;
  using number_unsigned_t = NyDbJson::number_unsigned_t;
  using number_float_t = NyDbJson::number_float_t;
  using string_t = NyDbJson::string_t;
  using binary_t = NyDbJson::binary_t;

  Reader(NyDbDatabase& database, std::vector<std::wstring>& warnings)
      : database_(database), warnings_(warnings) {
    // The function keeps a pointer to this reader, so the reader must stay where it is and outlive
    // the filers that use the mapper.
    mapper_.fromJson = [this](const NyDbDwgFiler& filer, const char* key, const NyDbJson& json,
                              NyDbObjectId& id,
                              std::wstring& problem) { return mapId(filer, key, json, id, problem); };
  }

  // The parse, then the checks that need every object.
  Korb::ErrorStatus read(std::string_view text, std::wstring& message) {
    // A handler that answers false stops the parse. The result is then false although status_
    // already holds the reason, so the general message is added only when there is none.
    const bool parsed = NyDbJson::sax_parse(text, this);
    Korb::ErrorStatus es = status_;
    if (es == Korb::eOk && !parsed) {
      es = fail(Korb::eInvalidInput, L"not valid JSON");
    }
    // top() looks at the head once both format and version have come; a file that lacks one of
    // them is caught here.
    if (!final_ && (es == Korb::eOk || !headChecked_)) {
      // A record's fault counts only once the file is known to be a drawing this host reads.
      if (const Korb::ErrorStatus head = checkHead(); head != Korb::eOk) es = head;
    }
    // Owners and references can be judged only when the whole text has been read.
    if (es == Korb::eOk) {
      es = finish();
    }
    message = message_;
    return es;
  }

  // The SAX interface.
  bool null() { return value(NyDbJson()); }
  bool boolean(bool v) { return value(NyDbJson(v)); }
  bool number_integer(number_integer_t v) { return value(NyDbJson(v)); }
  bool number_unsigned(number_unsigned_t v) { return value(NyDbJson(v)); }
  bool number_float(number_float_t v, const string_t&) { return value(NyDbJson(v)); }
  bool string(string_t& v) { return value(NyDbJson(std::move(v))); }
  bool binary(binary_t& v) { return value(NyDbJson(std::move(v))); }
  bool start_object(std::size_t) { return open(NyDbJson::object()); }
  bool start_array(std::size_t) { return open(NyDbJson::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  // slot_ is the member that the next value goes to. The look-up creates it, or finds it again
  // when a key is repeated, so the last value wins. At depth 1 no object is being built, and the
  // key just tells top() where the value belongs.
  bool key(string_t& key) {
    if (building()) {
      if (stack_.size() <= keys_.size()) keys_[stack_.size() - 1] = key;
      slot_ = &(*stack_.back())[key];
    } else if (depth_ == 1) {
      topKey_ = std::move(key);
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string& lastToken, const NyDbJson::exception& error) {
    // Keeps read() from replacing this message with one about the format, which the parser may not
    // have reached.
    final_ = true;
    if (error.id == 406) {  // a number beyond the range of a double
      fail(Korb::eInvalidInput, where() + L": the number " + Korb::fromUtf8(lastToken) + L" is out of range");
    } else {
      fail(Korb::eInvalidInput, L"not valid JSON: " + Korb::fromUtf8(error.what()));
    }
    return false;
  }

 private:
  // A reference whose target had not been read when it was met. "from" is the handle of the object
  // that refers; with the section and key it lets finish() name the field.
  struct PendingReference {
    std::uint64_t handle;
    std::uint64_t from;
    std::string section;
    std::string key;
  };

  // False at the root and directly in the list of records, where no container is kept on the
  // stack.
  bool building() const { return !stack_.empty(); }

  // The first fault stays and later ones are ignored. The status is answered so that callers can
  // return it directly; checkHead sets it back to eOk first when its own reason has to win.
  Korb::ErrorStatus fail(Korb::ErrorStatus status, std::wstring text) {
    if (status_ == Korb::eOk) {
      status_ = status;
      message_ = std::move(text);
    }
    return status_;
  }

  // Containers are built inside a value that is being built, at the top level (other than the list
  // of records) and as records.
  bool open(NyDbJson container) {
    // depth_ counts the open containers, with the root and the list of records among them, and is
    // tested before the new one is stored.
    if (depth_ >= Korb::kJsonDepthLimit) {
      final_ = true;
      fail(Korb::eInvalidInput, Korb::fromUtf8(Korb::jsonTooDeepMessage()));
      return false;
    }
    ++depth_;
    if (building()) {
      // The stack holds addresses inside the parent. They stay good because the parent gets no
      // further element until this container is closed.
      stack_.push_back(insert(std::move(container)));
    } else if (depth_ == 1) {
      // The root object is not built; its members arrive one at a time under topKey_.
      if (!container.is_object()) {
        final_ = true;
        fail(Korb::eInvalidInput, L"not a drawing (no \"format\": \"korb-drawing\")");
        return false;
      }
    } else if (depth_ == 2 && topKey_ == "objects" && container.is_array()) {
      // The list is not stored either, so the stack stays empty and each record starts a new
      // built_. An "objects" that is not a list takes the branch below and is refused in top().
      inRecords_ = true;
    } else {
      built_ = std::move(container);
      stack_.push_back(&built_);
    }
    // Clears the key an earlier container left at this level, so that where() does not show it for
    // this one.
    if (stack_.size() <= keys_.size() && !stack_.empty()) keys_[stack_.size() - 1].clear();
    return true;
  }

  bool close() {
    // Lowered first, so that complete() sees the depth around the value: 2 for a record, with the
    // root and the list still open, and 1 for a member of the drawing.
    --depth_;
    if (!building()) {
      // Back at depth 1 with nothing being built, it was the list of records that closed.
      if (depth_ == 1) inRecords_ = false;
      return true;
    }
    stack_.pop_back();
    return building() || complete();
  }

  bool value(NyDbJson v) {
    if (building()) {
      insert(std::move(v));
      return true;
    }
    // A bare value as the whole document is refused. fail() answers a status other than eOk, so
    // the comparison gives false and stops the parser. At depth 2 a bare value goes on as a record
    // and is refused there for having no handle.
    if (depth_ == 0) {
      final_ = true;
      return fail(Korb::eInvalidInput, L"not a drawing (no \"format\": \"korb-drawing\")") == Korb::eOk;
    }
    built_ = std::move(v);
    return complete();
  }

  NyDbJson* insert(NyDbJson v) {
    NyDbJson& top = *stack_.back();
    if (top.is_array()) {
      // Growing the list may move its elements. That does no harm, because the earlier ones are
      // complete and the stack holds no address of them.
      top.push_back(std::move(v));
      return &top.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }

  // A value at the top, or a record, is complete.
  bool complete() {
    if (inRecords_ && depth_ == 2) {
      return record();
    }
    if (depth_ == 1) {
      top();
    }
    return status_ == Korb::eOk;
  }

  // The values are kept until finish(), since the tables and the header may stand ahead of the
  // objects they depend on.
  void top() {
    if (topKey_ == "format") {
      format_ = std::move(built_);
    } else if (topKey_ == "version") {
      version_ = std::move(built_);
    } else if (topKey_ == "handseed") {
      handseed_ = std::move(built_);
    } else if (topKey_ == "header") {
      header_ = std::move(built_);
    } else if (topKey_ == "tables") {
      tables_ = std::move(built_);
    } else if (topKey_ == "objects") {
      fail(Korb::eInvalidInput, L"\"objects\" is not a list of records");
    } else if (!isDrawingKey(topKey_)) {
      warnings_.push_back(
          Korb::formatText(L"unknown field \"%s\" of the drawing", Korb::fromUtf8(topKey_).c_str()));
    }
    // Judged as soon as both are known, in either order, so a newer drawing that names them ahead
    // of its records is refused before a record is read.
    if (!format_.is_null() && !version_.is_null() && !headChecked_) {
      checkHead();
    }
  }

  Korb::ErrorStatus checkHead() {
    // Set before the tests, so the head counts as checked whatever they find. A format that is
    // missing or not a text is unequal to the name. With 1 as the host's version, 2 is reported as
    // newer, while 0, -1, 1.0 and "1" are reported as no version.
    headChecked_ = true;
    if (format_ != Korb::Db::kDrawingFormat) {
      status_ = Korb::eOk;  // whatever else is wrong, this is the reason
      return fail(Korb::eInvalidInput, L"not a drawing (no \"format\": \"korb-drawing\")");
    }
    if (version_.is_number_unsigned() && version_.get<std::uint64_t>() > Korb::Db::kDrawingVersion) {
      status_ = Korb::eOk;
      return fail(Korb::eInvalidInput,
                  Korb::formatText(L"the drawing is of version %llu, newer than this host reads (%d)",
                                   static_cast<unsigned long long>(version_.get<std::uint64_t>()),
                                   Korb::Db::kDrawingVersion));
    }
    if (!version_.is_number_unsigned() || version_.get<std::uint64_t>() < 1) {
      status_ = Korb::eOk;
      return fail(Korb::eInvalidInput, L"the drawing has no version (a whole number of at least 1)");
    }
    return status_;
  }

  // A record's fault ends the reading once the file is known to be a drawing; until then the
  // rest is parsed to find out whether it is one.
  bool record() {
    // Counted before it is read, so messages number records from 1. After a fault the records are
    // still counted but no longer read.
    ++recordNumber_;
    if (status_ != Korb::eOk) {
      return true;
    }
    if (const Korb::ErrorStatus es = readRecord(built_); es != Korb::eOk) {
      built_ = NyDbJson();
      return !headChecked_;
    }
    built_ = NyDbJson();
    return true;
  }

  Korb::ErrorStatus readRecord(NyDbJson& r) {
    const std::wstring where = Korb::formatText(L"record %d", static_cast<int>(recordNumber_));
    NyDbHandle handle;
    // A record that is not an object has no members to search and ends in the same message as one
    // without a handle. The null handle is refused because references use it for no object.
    const auto handleValue = r.is_object() ? r.find("handle") : r.end();
    if (handleValue == r.end() || !readHandle(*handleValue, handle) || handle.isNull()) {
      return fail(Korb::eInvalidInput, where + L" has no handle");
    }
    // Tested before the object is made, so there is nothing to undo.
    if (database_.objectAt(handle.value()) != nullptr) {
      return fail(Korb::eInvalidInput, Korb::formatText(L"handle %s is used twice", handle.toText().c_str()));
    }
    const auto className = r.find("class");
    if (className == r.end() || !className->is_string() || className->get_ref<const std::string&>().empty()) {
      return fail(Korb::eInvalidInput, where + L" has no class name");
    }
    const std::wstring name = Korb::fromUtf8(className->get_ref<const std::string&>());
    const std::wstring described = describeObject(handle, name);
    // Stays null when the record names no owner, and then gives a null owner id.
    NyDbHandle owner;
    if (const auto found = r.find("owner"); found != r.end() && !readHandle(*found, owner)) {
      return fail(Korb::eInvalidInput, described + L": its owner is not a handle");
    }
    NyDbJson fields = NyDbJson::object();
    if (const auto found = r.find("fields"); found != r.end()) {
      // Moved, not copied; after this only the record's keys are looked at.
      fields = std::move(*found);
    }
    if (!fields.is_object()) {
      return fail(Korb::eInvalidInput, described + L": its fields are not an object");
    }
    for (const auto& [key, ignored] : r.items()) {
      if (!isRecordKey(key)) {
        warnings_.push_back(described + Korb::formatText(L": unknown field \"%s\" of the record",
                                                         Korb::fromUtf8(key).c_str()));
      }
    }
    NyDbObject* object = makeObject(name, fields);
    const NyDbObjectId ownerId =
        owner.isNull() ? NyDbObjectId() : NyDbObjectId::fromParts(database_.serial(), owner.value());
    // Adopted under the file's handle before its fields are read, so that a reference to itself is
    // found and a failure leaves it to the database's clear(). The owner may come later in the
    // file; its id is made from the serial and handle alone and checked in finish().
    database_.adopt(object, ownerId, handle.value());
    // A proxy took the fields in makeObject, so there is nothing left to read.
    if (NyDbProxyObject::cast(object) != nullptr) {
      return Korb::eOk;
    }
    // mapId notes this handle as the origin of the references it meets while the fields are read.
    reading_ = handle.value();
    NyDbDwgFiler filer(NyDb::kFileFiler, &database_, std::move(fields), mapper_);
    if (const Korb::ErrorStatus es = object->dwgInFields(&filer); es != Korb::eOk) {
      return fail(es, described + L": " + filer.errorMessage());
    }
    // Fields the class did not ask for give a warning and not a failure, so the drawing still
    // loads.
    for (const std::wstring& unread : filer.unreadFields()) {
      warnings_.push_back(described + L": unknown " + unread);
    }
    return Korb::eOk;
  }

  // An id of the file: the handle of an object read already, or of one still to come.
  Korb::ErrorStatus mapId(const NyDbDwgFiler& filer, const char* key, const NyDbJson& json, NyDbObjectId& id,
                          std::wstring& problem) {
    NyDbHandle handle;
    if (!readHandle(json, handle)) {
      problem = L"a handle was expected";
      return Korb::eInvalidInput;
    }
    // The serial and the handle are enough to make an id, even for an object that is still to
    // come. Such an id is handed out now and its target looked for in finish().
    id = handle.isNull() ? NyDbObjectId() : NyDbObjectId::fromParts(database_.serial(), handle.value());
    if (!handle.isNull() && database_.objectAt(handle.value()) == nullptr) {
      pending_.push_back({handle.value(), reading_, filer.sectionName(), key});
    }
    return Korb::eOk;
  }

  // Where in the file the parser is, for a number it cannot take.
  std::wstring where() const {
    const auto keyText = [this](std::size_t level) { return Korb::fromUtf8(keys_[level]); };
    if (inRecords_ && building()) {
      // The record being built is not counted yet, hence the 1 added.
      std::wstring text = Korb::formatText(L"record %d", static_cast<int>(recordNumber_ + 1));
      NyDbHandle handle;
      const auto h = built_.find("handle");
      const auto c = built_.find("class");
      // built_ holds what stood before the number, so the handle and class can be shown only when
      // the record gives them first. Otherwise its number has to do.
      if (h != built_.end() && readHandle(*h, handle) && c != built_.end() && c->is_string()) {
        text = describeObject(handle, Korb::fromUtf8(c->get_ref<const std::string&>()));
      }
      // Three open containers are the record, its "fields" and a section, and keys_ then holds
      // "fields", the section and the field. A number nested deeper is reported under the same
      // field, since no further keys are kept.
      if (stack_.size() >= 3 && keys_[0] == "fields") {
        return text + Korb::formatText(L": field \"%s\" of %s", keyText(2).c_str(), keyText(1).c_str());
      }
      return text;
    }
    if (topKey_ == "header" && building()) {
      return Korb::formatText(L"header value \"%s\"", keyText(0).c_str());
    }
    return Korb::formatText(L"field \"%s\" of the drawing", Korb::fromUtf8(topKey_).c_str());
  }

  Korb::ErrorStatus finish() {
    // Owners are checked over the objects themselves because readRecord makes their ids without
    // mapId, so they are not among the pending references.
    for (const auto& [handle, object] : database_.objects_) {
      const NyDbObjectId owner = object->ownerId();
      if (!owner.isNull() && database_.objectAt(owner.handle().value()) == nullptr) {
        return fail(Korb::eInvalidObjectId, describeObject(NyDbHandle(handle), classNameOf(*object)) +
                                                Korb::formatText(L": its owner %s is not in the drawing",
                                                                 owner.handle().toText().c_str()));
      }
    }
    for (const PendingReference& reference : pending_) {
      if (database_.objectAt(reference.handle) == nullptr) {
        // The referring object is found for certain: it was adopted before its fields were read.
        return fail(
            Korb::eInvalidObjectId,
            describeObject(NyDbHandle(reference.from), classNameOf(*database_.objectAt(reference.from))) +
                Korb::formatText(L": field \"%s\" of %s: names handle %s, which is not in the drawing",
                                 Korb::fromUtf8(reference.key).c_str(),
                                 Korb::fromUtf8(reference.section).c_str(),
                                 NyDbHandle(reference.handle).toText().c_str()));
      }
    }
    if (const Korb::ErrorStatus es = readTables(); es != Korb::eOk) return es;
    return readHeader();
  }

  Korb::ErrorStatus readTables() {
    // Ties a key of "tables" to the database member it fills and to the class its object must
    // have.
    struct TableSlot {
      const char* key;
      NyDbObjectId NyDbDatabase::*id;
      NyRxClass* (*desc)();
    };
    static const TableSlot kSlots[] = {
        {"namedObjects", &NyDbDatabase::namedObjects_, &NyDbDictionary::desc},
        {"layers", &NyDbDatabase::layerTable_, &NyDbLayerTable::desc},
        {"registeredApplications", &NyDbDatabase::regAppTable_, &NyDbRegAppTable::desc},
        {"blocks", &NyDbDatabase::blockTable_, &NyDbBlockTable::desc},
        {"viewports", &NyDbDatabase::viewportTable_, &NyDbViewportTable::desc},
        {"views", &NyDbDatabase::viewTable_, &NyDbViewTable::desc},
    };
    // A drawing without "tables" is accepted as one with none, and gets the warnings about
    // rendering.
    if (tables_.is_null()) {
      tables_ = NyDbJson::object();
    }
    if (!tables_.is_object()) {
      return fail(Korb::eInvalidInput, L"\"tables\" is not an object");
    }
    for (const TableSlot& slot : kSlots) {
      const std::wstring name = Korb::fromUtf8(slot.key);
      if (!tables_.contains(slot.key)) {
        continue;
      }
      NyDbHandle handle;
      if (!readHandle(tables_[slot.key], handle)) {
        return fail(Korb::eInvalidInput, Korb::formatText(L"table \"%s\" is not a handle", name.c_str()));
      }
      // The null handle leaves the database's id null, just as a key that is absent does.
      if (handle.isNull()) {
        continue;
      }
      const NyDbObject* object = database_.objectAt(handle.value());
      if (object == nullptr) {
        return fail(Korb::eInvalidObjectId,
                    Korb::formatText(L"table \"%s\" names handle %s, which is not in the drawing",
                                     name.c_str(), handle.toText().c_str()));
      }
      // A handle can name an object of another kind, such as a layer table under "blocks", so the
      // class is checked before the id is stored. Derived classes pass.
      if (!object->isKindOf(slot.desc())) {
        return fail(Korb::eInvalidInput,
                    Korb::formatText(L"table \"%s\" names %s, which is a %s", name.c_str(),
                                     handle.toText().c_str(), object->isA()->name()));
      }
      database_.*slot.id = object->objectId();
    }
    for (const auto& table : tables_.items()) {
      const std::string& key = table.key();
      if (std::none_of(std::begin(kSlots), std::end(kSlots), [&](const TableSlot& s) { return key == s.key; })) {
        warnings_.push_back(Korb::formatText(L"unknown table \"%s\"", Korb::fromUtf8(key).c_str()));
      }
    }
    warnAboutRenderTables();
    return Korb::eOk;
  }

  // A drawing can do without tables, but a render cannot: it draws model space through a viewport.
  void warnAboutRenderTables() {
    const std::pair<const NyDbObjectId*, const char*> needed[] = {{&database_.blockTable_, "blocks"},
                                                                  {&database_.viewportTable_, "viewports"}};
    for (const auto& [id, name] : needed) {
      if (id->isNull()) {
        warnings_.push_back(Korb::formatText(L"the drawing has no \"%s\" table, which a render needs",
                                             Korb::fromUtf8(name).c_str()));
      }
    }
  }

  // A value the host's variable cannot hold (a latitude of 95) would place the drawing nowhere: it
  // gets the variable's default, and the rest of the drawing is read as it is.
  void keepInRange(const std::wstring& name, NyDbHeaderValue& value) {
    const NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(name.c_str());
    // A name without a variable has no range to check and keeps its value.
    if (variable == nullptr || variable->inRange(value)) return;
    const NyDbHeaderValue fallback = variable->initialValue();
    // Worded before the value is overwritten, as it shows the refused value beside the one that
    // replaces it.
    warnings_.push_back(Korb::formatText(L"header value \"%s\" %s is out of range (%s to %s); %s is used",
                                         variable->name(), numberText(value).c_str(),
                                         numberText(variable->low()).c_str(), numberText(variable->high()).c_str(),
                                         numberText(fallback).c_str()));
    value = fallback;
  }

  // Texts and points have no single number to show and appear as "?".
  static std::wstring numberText(const NyDbHeaderValue& value) {
    if (const auto* s = std::get_if<short>(&value)) return std::to_wstring(*s);
    if (const auto* i = std::get_if<int>(&value)) return std::to_wstring(*i);
    if (const auto* d = std::get_if<double>(&value)) return Korb::formatText(L"%g", *d);
    return L"?";
  }

  Korb::ErrorStatus readHeader() {
    // Converted as a whole first, so that a malformed pair is refused before the database gets a
    // header value.
    std::map<std::wstring, NyDbHeaderValue> header;
    if (!header_.is_null()) {
      if (!header_.is_object()) {
        return fail(Korb::eInvalidInput, L"\"header\" is not an object");
      }
      for (const auto& [name, value] : header_.items()) {
        NyDbHeaderValue read;
        if (name.empty() || !headerValueFromJson(value, read)) {
          return fail(Korb::eInvalidInput,
                      Korb::formatText(L"header value \"%s\" is not a [type, value] pair",
                                       Korb::fromUtf8(name).c_str()));
        }
        header[Korb::fromUtf8(name)] = std::move(read);
      }
    }
    NyDbHandle handseed;
    if (!handseed_.is_null() && !readHandle(handseed_, handseed)) {
      return fail(Korb::eInvalidInput, L"\"handseed\" is not a handle");
    }
    for (auto& [name, value] : header) {
      // May replace the value, so it has to run before the value is stored.
      keepInRange(name, value);
      database_.setHeaderValue(name.c_str(), value);
    }
    // The seed must lie above the handles in use; the map is sorted by handle, so the last one is
    // the highest. With 2F as the highest, next is 30: a seed of 20 in the file is raised to 30,
    // and one of 40 is kept.
    const std::uint64_t next = database_.objects_.empty() ? 1 : database_.objects_.rbegin()->first + 1;
    database_.handseed_ = NyDbHandle(std::max(handseed.value(), next));
    return Korb::eOk;
  }

  // Both belong to the caller and have to outlive the reader.
  NyDbDatabase& database_;
  std::vector<std::wstring>& warnings_;
  NyDbDwgFiler::IdMapper mapper_;
  Korb::ErrorStatus status_ = Korb::eOk;
  std::wstring message_;

  // Where the parser is: open containers, the key at the top, whether in the list of records.
  int depth_ = 0;
  std::string topKey_;
  bool inRecords_ = false;
  // Records completed so far, refused ones included.
  std::size_t recordNumber_ = 0;
  // The value being built, the containers open in it, the member a value goes to, and the keys of
  // the first levels (for messages).
  NyDbJson built_;
  std::vector<NyDbJson*> stack_;
  NyDbJson* slot_ = nullptr;
  std::array<std::string, 3> keys_;

  NyDbJson format_, version_, handseed_, header_, tables_;
  bool headChecked_ = false;
  // A fault of the text itself, which no look at the format can outweigh.
  bool final_ = false;
  // The handle of the object whose fields are being read.
  std::uint64_t reading_ = 0;
  std::vector<PendingReference> pending_;
};

Korb::ErrorStatus NyDbDrawingFile::readText(NyDbDatabase& database, std::string_view text,
                                            std::wstring& message, std::vector<std::wstring>& warnings) {
  // Required because a failure clears the database, which would take earlier content with it, and
  // because the file's handles could meet ones already in use.
  if (!database.isEmpty()) {
    message = L"the database is not empty";
    return Korb::eInvalidInput;
  }
  Korb::ErrorStatus es = Korb::eOk;
  // The reader lives inside the try block, so it and its references are gone before the database
  // is cleared. bad_alloc is caught first because it is itself a std::exception.
  try {
    Reader reader(database, warnings);
    es = reader.read(text, message);
  } catch (const std::bad_alloc&) {
    message = L"there is not enough memory to read the drawing";
    es = Korb::eLoadFailed;
  } catch (const std::exception& e) {
    message = L"the drawing cannot be read: " + Korb::fromUtf8(e.what());
    es = Korb::eInvalidInput;
  }
  if (es != Korb::eOk) {
    database.clear();
  }
  return es;
}

Korb::ErrorStatus NyDbDrawingFile::read(NyDbDatabase& database, const std::filesystem::path& path,
                                        const std::wstring& shownName, std::wstring& message,
                                        std::vector<std::wstring>* warnings) {
  // With an error code a path that cannot be looked at gives false and the message below; the
  // other form would throw.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    message = Korb::Db::prefixedMessage(shownName, L"no such file");
    return Korb::eLoadFailed;
  }
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (in && !ec) {
      text.resize(static_cast<std::size_t>(size));
      in.read(text.data(), static_cast<std::streamsize>(size));
      // Cut to the bytes that arrived, in case the file became shorter after its size was asked.
      text.resize(static_cast<std::size_t>(in.gcount()));
    }
    // A read that meets the end early sets eof as well and is accepted with the shorter text. A
    // failure without eof, such as a file that did not open, is refused.
    if (!in && !in.eof()) {
      message = Korb::Db::prefixedMessage(shownName, L"the file cannot be read");
      return Korb::eLoadFailed;
    }
  }
  std::vector<std::wstring> ignored;
  std::vector<std::wstring>& notes = warnings != nullptr ? *warnings : ignored;
  // The caller's list may already hold notes from elsewhere. Only those added by this reading get
  // the file's name in front, after a failure too.
  const std::size_t before = notes.size();
  const Korb::ErrorStatus es = readText(database, text, message, notes);
  if (es != Korb::eOk) {
    message = Korb::Db::prefixedMessage(shownName, message);
  }
  for (std::size_t i = before; i < notes.size(); ++i) {
    notes[i] = Korb::Db::prefixedMessage(shownName, notes[i]);
  }
  return es;
}

// A null message pointer is allowed. The name as given leads the messages, and its native form is
// the path.
Korb::ErrorStatus NyDbDatabase::readDwgFile(const wchar_t* fileName, std::wstring* message) {
  std::wstring ignored;
  std::wstring& out = message != nullptr ? *message : ignored;
  if (fileName == nullptr || *fileName == 0) {
    out = L"no file name";
    return Korb::eInvalidInput;
  }
  return NyDbDrawingFile::read(*this, Korb::nativePath(fileName), fileName, out);
}
