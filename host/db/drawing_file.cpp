#include "host/db/drawing_file.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "host/db/object_access.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/object.h"
#include "hostapi/db/proxy_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

struct NyDbDrawingFile::Record {
  NyDbHandle handle;
  std::wstring className;
  NyDbHandle owner;
  NyDbJson fields;
};

namespace {

using Record = NyDbDrawingFile::Record;

constexpr const char* kFormat = "korb-drawing";
constexpr int kVersion = 1;

std::string handleText(const NyDbHandle& handle) {
  return Korb::toUtf8(handle.toText());
}

bool readHandle(const NyDbJson& json, NyDbHandle& handle) {
  return json.is_string() && NyDbHandle::fromText(Korb::fromUtf8(json.get<std::string>()), handle);
}

// Ids in the file: the handle of an object that is saved, the null handle for anything else.
NyDbDwgFiler::IdMapper writeMapper(const NyDbDatabase& database) {
  NyDbDwgFiler::IdMapper mapper;
  const std::uint64_t serial = database.serial();
  mapper.toJson = [serial](const NyDbObjectId& id) -> NyDbJson {
    const NyDbObject* object = id.databaseSerial() == serial ? NyDbObjectAccess::findLive(id) : nullptr;
    return object != nullptr ? handleText(id.handle()) : std::string("0");
  };
  return mapper;
}

NyDbDwgFiler::IdMapper readMapper(NyDbDatabase& database) {
  NyDbDwgFiler::IdMapper mapper;
  mapper.fromJson = [&database](const NyDbJson& json, NyDbObjectId& id, std::wstring& problem) {
    NyDbHandle handle;
    if (!readHandle(json, handle)) {
      problem = L"a handle was expected";
      return Korb::eInvalidInput;
    }
    if (handle.isNull()) {
      id = NyDbObjectId();
      return Korb::eOk;
    }
    if (database.getNyDbObjectId(id, handle) != Korb::eOk) {
      problem = Korb::formatText(L"names handle %s, which is not in the drawing", handle.toText().c_str());
      return Korb::eInvalidObjectId;
    }
    return Korb::eOk;
  };
  return mapper;
}

NyDbJson headerValueToJson(const NyDbHeaderValue& value) {
  if (const auto* s = std::get_if<short>(&value)) return NyDbJson::array({"short", *s});
  if (const auto* i = std::get_if<int>(&value)) return NyDbJson::array({"int", *i});
  if (const auto* d = std::get_if<double>(&value)) return NyDbJson::array({"real", *d});
  if (const auto* t = std::get_if<std::wstring>(&value)) return NyDbJson::array({"string", Korb::toUtf8(*t)});
  const auto& p = std::get<std::array<double, 3>>(value);
  return NyDbJson::array({"point", NyDbJson::array({p[0], p[1], p[2]})});
}

bool isWhole(const NyDbJson& value, double low, double high) {
  return value.is_number_integer() && value.get<double>() >= low && value.get<double>() <= high;
}

bool headerValueFromJson(const NyDbJson& json, NyDbHeaderValue& value) {
  if (!json.is_array() || json.size() != 2 || !json[0].is_string()) {
    return false;
  }
  const std::string type = json[0].get<std::string>();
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

// The database's tables as the file names them, with the class each must have.
struct TableSlot {
  const char* key;
  NyDbObjectId NyDbDatabase::*id;
  NyRxClass* (*desc)();
};

std::wstring describe(const NyDbHandle& handle, const std::wstring& className) {
  return Korb::formatText(L"object %s (%s)", handle.toText().c_str(), className.c_str());
}

// Messages name the file first, when it has a name to show.
std::wstring prefixed(const std::wstring& shownName, const std::wstring& text) {
  return shownName.empty() ? text : shownName + L": " + text;
}

// The file one record to a line: readable, and a change to one object changes one line.
std::string layout(const NyDbJson& json) {
  std::string text = "{\n";
  bool first = true;
  for (const auto& [key, value] : json.items()) {
    text += first ? "" : ",\n";
    first = false;
    text += "  " + NyDbJson(key).dump() + ": ";
    if ((value.is_array() || value.is_object()) && !value.empty()) {
      const bool isArray = value.is_array();
      text += isArray ? "[\n" : "{\n";
      bool firstItem = true;
      for (const auto& [itemKey, item] : value.items()) {
        text += firstItem ? "" : ",\n";
        firstItem = false;
        text += "    " + (isArray ? std::string() : NyDbJson(itemKey).dump() + ": ") + item.dump();
      }
      text += isArray ? "\n  ]" : "\n  }";
    } else {
      text += value.dump();
    }
  }
  return text + "\n}\n";
}

Korb::ErrorStatus invalid(std::wstring& message, std::wstring text) {
  message = std::move(text);
  return Korb::eInvalidInput;
}

Korb::ErrorStatus parseRecords(const NyDbJson& objects, std::vector<Record>& records, std::wstring& message) {
  if (!objects.is_array()) {
    return invalid(message, L"\"objects\" is not a list of records");
  }
  std::set<std::uint64_t> seen;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const NyDbJson& r = objects[i];
    Record record;
    const std::wstring where = Korb::formatText(L"record %d", static_cast<int>(i + 1));
    if (!r.is_object() || !r.contains("handle") || !readHandle(r["handle"], record.handle) ||
        record.handle.isNull()) {
      return invalid(message, where + L" has no handle");
    }
    if (!seen.insert(record.handle.value()).second) {
      return invalid(message, Korb::formatText(L"handle %s is used twice", record.handle.toText().c_str()));
    }
    if (!r.contains("class") || !r["class"].is_string() || r["class"].get<std::string>().empty()) {
      return invalid(message, where + L" has no class name");
    }
    record.className = Korb::fromUtf8(r["class"].get<std::string>());
    if (r.contains("owner") && !readHandle(r["owner"], record.owner)) {
      return invalid(message, describe(record.handle, record.className) + L": its owner is not a handle");
    }
    record.fields = r.contains("fields") ? r["fields"] : NyDbJson::object();
    if (!record.fields.is_object()) {
      return invalid(message, describe(record.handle, record.className) + L": its fields are not an object");
    }
    records.push_back(std::move(record));
  }
  return Korb::eOk;
}

// An object of a known database class, or a proxy that keeps the record's fields.
NyDbObject* makeObject(const Record& record) {
  if (const NyRxClass* aClass = nyrxFindClass(record.className.c_str())) {
    NyRxObject* made = aClass->create();
    if (NyDbObject* object = NyDbObject::cast(made); object != nullptr && object->isA() == aClass) {
      return object;
    }
    delete made;
  }
  return new NyDbProxyObject(record.className, record.fields);
}

}  // namespace

Korb::ErrorStatus NyDbDrawingFile::toJson(const NyDbDatabase& database, NyDbJson& json,
                                          std::wstring& message) {
  const NyDbDwgFiler::IdMapper mapper = writeMapper(database);
  json = NyDbJson::object();
  json["format"] = kFormat;
  json["version"] = kVersion;
  json["handseed"] = handleText(database.handseed());
  NyDbJson header = NyDbJson::object();
  for (const std::wstring& name : database.headerNames()) {
    NyDbHeaderValue value;
    database.getHeaderValue(name.c_str(), value);
    header[Korb::toUtf8(name)] = headerValueToJson(value);
  }
  json["header"] = std::move(header);
  json["tables"] = {{"namedObjects", mapper.toJson(database.namedObjects_)},
                    {"layers", mapper.toJson(database.layerTable_)},
                    {"registeredApplications", mapper.toJson(database.regAppTable_)},
                    {"blocks", mapper.toJson(database.blockTable_)},
                    {"viewports", mapper.toJson(database.viewportTable_)},
                    {"views", mapper.toJson(database.viewTable_)}};
  NyDbJson objects = NyDbJson::array();
  for (const auto& [handle, object] : database.objects_) {
    if (object->isErased()) {
      continue;
    }
    NyDbJson record = {{"handle", handleText(object->handle())}};
    if (const auto* proxy = NyDbProxyObject::cast(object.get())) {
      record["class"] = Korb::toUtf8(proxy->originalClassName());
      record["owner"] = mapper.toJson(object->ownerId());
      record["fields"] = proxy->originalFields();
    } else {
      NyDbDwgFiler filer(NyDb::kFileFiler, const_cast<NyDbDatabase*>(&database), mapper);
      if (const Korb::ErrorStatus es = object->dwgOutFields(&filer); es != Korb::eOk) {
        message = describe(object->handle(), object->isA()->name()) + L": its fields cannot be written";
        return es;
      }
      record["class"] = Korb::toUtf8(object->isA()->name());
      record["owner"] = mapper.toJson(object->ownerId());
      record["fields"] = filer.fields();
    }
    objects.push_back(std::move(record));
  }
  json["objects"] = std::move(objects);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDrawingFile::fromJson(NyDbDatabase& database, const NyDbJson& json,
                                            std::wstring& message) {
  if (!database.isEmpty()) {
    return invalid(message, L"the database is not empty");
  }
  if (!json.is_object() || !json.contains("format") || json["format"] != kFormat) {
    return invalid(message, L"not a drawing (no \"format\": \"korb-drawing\")");
  }
  if (!json.contains("version") || !json["version"].is_number_integer() || json["version"].get<int>() < 1) {
    return invalid(message, L"the drawing has no version");
  }
  if (json["version"].get<int>() > kVersion) {
    return invalid(message, Korb::formatText(L"the drawing is of version %d, newer than this host reads (%d)",
                                             json["version"].get<int>(), kVersion));
  }
  std::map<std::wstring, NyDbHeaderValue> header;
  if (json.contains("header")) {
    if (!json["header"].is_object()) {
      return invalid(message, L"\"header\" is not an object");
    }
    for (const auto& [name, value] : json["header"].items()) {
      NyDbHeaderValue read;
      if (name.empty() || !headerValueFromJson(value, read)) {
        return invalid(message, Korb::formatText(L"header value \"%s\" is not a [type, value] pair",
                                                 Korb::fromUtf8(name).c_str()));
      }
      header[Korb::fromUtf8(name)] = std::move(read);
    }
  }
  NyDbHandle handseed;
  if (json.contains("handseed") && !readHandle(json["handseed"], handseed)) {
    return invalid(message, L"\"handseed\" is not a handle");
  }
  std::vector<Record> records;
  if (const Korb::ErrorStatus es =
          parseRecords(json.contains("objects") ? json["objects"] : NyDbJson::array(), records, message);
      es != Korb::eOk) {
    return es;
  }
  const Korb::ErrorStatus es = build(database, json, records, message);
  if (es != Korb::eOk) {
    database.clear();
    return es;
  }
  for (auto& [name, value] : header) {
    database.setHeaderValue(name.c_str(), value);
  }
  const std::uint64_t next = database.objects_.empty() ? 1 : database.objects_.rbegin()->first + 1;
  database.handseed_ = NyDbHandle(std::max(handseed.value(), next));
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDrawingFile::build(NyDbDatabase& database, const NyDbJson& json,
                                         const std::vector<Record>& records, std::wstring& message) {
  for (const Record& record : records) {
    database.adopt(makeObject(record), NyDbObjectId(), record.handle.value());
  }
  for (const Record& record : records) {
    if (record.owner.isNull()) {
      continue;
    }
    NyDbObjectId ownerId;
    if (database.getNyDbObjectId(ownerId, record.owner) != Korb::eOk) {
      message = describe(record.handle, record.className) +
                Korb::formatText(L": its owner %s is not in the drawing", record.owner.toText().c_str());
      return Korb::eInvalidObjectId;
    }
    NyDbObjectAccess::setOwner(database.objectAt(record.handle.value()), ownerId);
  }
  const NyDbDwgFiler::IdMapper mapper = readMapper(database);
  for (const Record& record : records) {
    NyDbObject* object = database.objectAt(record.handle.value());
    if (NyDbProxyObject::cast(object) != nullptr) {
      continue;
    }
    NyDbDwgFiler filer(NyDb::kFileFiler, &database, record.fields, mapper);
    if (const Korb::ErrorStatus es = object->dwgInFields(&filer); es != Korb::eOk) {
      message = describe(record.handle, record.className) + L": " + filer.errorMessage();
      return es;
    }
  }
  return readTables(database, json, message);
}

Korb::ErrorStatus NyDbDrawingFile::readTables(NyDbDatabase& database, const NyDbJson& json,
                                              std::wstring& message) {
  static const TableSlot kSlots[] = {
      {"namedObjects", &NyDbDatabase::namedObjects_, &NyDbDictionary::desc},
      {"layers", &NyDbDatabase::layerTable_, &NyDbLayerTable::desc},
      {"registeredApplications", &NyDbDatabase::regAppTable_, &NyDbRegAppTable::desc},
      {"blocks", &NyDbDatabase::blockTable_, &NyDbBlockTable::desc},
      {"viewports", &NyDbDatabase::viewportTable_, &NyDbViewportTable::desc},
      {"views", &NyDbDatabase::viewTable_, &NyDbViewTable::desc},
  };
  const NyDbJson tables = json.contains("tables") ? json["tables"] : NyDbJson::object();
  if (!tables.is_object()) {
    return invalid(message, L"\"tables\" is not an object");
  }
  for (const TableSlot& slot : kSlots) {
    if (!tables.contains(slot.key)) {
      continue;
    }
    NyDbHandle handle;
    if (!readHandle(tables[slot.key], handle)) {
      return invalid(message,
                     Korb::formatText(L"table \"%s\" is not a handle", Korb::fromUtf8(slot.key).c_str()));
    }
    if (handle.isNull()) {
      continue;
    }
    const NyDbObject* object = database.objectAt(handle.value());
    if (object == nullptr) {
      message = Korb::formatText(L"table \"%s\" names handle %s, which is not in the drawing",
                                 Korb::fromUtf8(slot.key).c_str(), handle.toText().c_str());
      return Korb::eInvalidObjectId;
    }
    if (!object->isKindOf(slot.desc())) {
      return invalid(
          message, Korb::formatText(L"table \"%s\" names %s, which is a %s", Korb::fromUtf8(slot.key).c_str(),
                                    handle.toText().c_str(), object->isA()->name()));
    }
    database.*slot.id = object->objectId();
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbDrawingFile::write(const NyDbDatabase& database, const std::filesystem::path& path,
                                         const std::wstring& shownName, std::wstring& message) {
  NyDbJson json;
  if (const Korb::ErrorStatus es = toJson(database, json, message); es != Korb::eOk) {
    message = prefixed(shownName, message);
    return es;
  }
  std::string text;
  try {
    text = layout(json);
  } catch (const NyDbJson::exception& e) {
    message = prefixed(shownName, L"the drawing cannot be written: " + Korb::fromUtf8(e.what()));
    return Korb::eInvalidInput;
  }
  // The old file stays until the new one is complete.
  Korb::PendingFile file(path);
  if (file.isReady()) {
    std::ofstream out(file.writePath(), std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out && file.commit()) {
      return Korb::eOk;
    }
  }
  const std::wstring reason = file.error() ? L": " + Korb::fromUtf8(file.error().message()) : L"";
  message = prefixed(shownName, L"the file cannot be written" + reason);
  return Korb::eInvalidInput;
}

Korb::ErrorStatus NyDbDrawingFile::read(NyDbDatabase& database, const std::filesystem::path& path,
                                        const std::wstring& shownName, std::wstring& message) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    message = prefixed(shownName, L"no such file");
    return Korb::eLoadFailed;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    message = prefixed(shownName, L"the file cannot be read");
    return Korb::eLoadFailed;
  }
  NyDbJson json;
  try {
    json = NyDbJson::parse(text);
  } catch (const NyDbJson::parse_error& e) {
    message = prefixed(shownName, L"not valid JSON: " + Korb::fromUtf8(e.what()));
    return Korb::eInvalidInput;
  }
  const Korb::ErrorStatus es = fromJson(database, json, message);
  if (es != Korb::eOk) {
    message = prefixed(shownName, message);
  }
  return es;
}

Korb::ErrorStatus NyDbDatabase::readDwgFile(const wchar_t* fileName, std::wstring* message) {
  std::wstring ignored;
  std::wstring& out = message != nullptr ? *message : ignored;
  if (fileName == nullptr || *fileName == 0) {
    out = L"no file name";
    return Korb::eInvalidInput;
  }
  return NyDbDrawingFile::read(*this, Korb::nativePath(fileName), fileName, out);
}

Korb::ErrorStatus NyDbDatabase::saveAs(const wchar_t* fileName, std::wstring* message) {
  std::wstring ignored;
  std::wstring& out = message != nullptr ? *message : ignored;
  if (fileName == nullptr || *fileName == 0) {
    out = L"no file name";
    return Korb::eInvalidInput;
  }
  return NyDbDrawingFile::write(*this, Korb::nativePath(fileName), fileName, out);
}
