/*
 * Turns a database into one JSON document and puts it on disk. saveAs calls write, which has
 * toJson build the document in memory and layout turn it into text, and then replaces the old file
 * through a pending one. A single id mapper serves tables, owners and object fields, so references
 * to erased objects or to other databases come out as "0". Header values and written object fields
 * that are not finite stop the save before a file is opened.
 */
#include "host/db/drawing_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "host/db/drawing_format.h"
#include "host/db/object_access.h"
#include "hostapi/db/database.h"
#include "hostapi/db/object.h"
#include "hostapi/db/proxy_object.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace {

using Korb::Db::handleText;

// Ids in the file: the handle of an object that is saved, the null handle for anything else.
NyDbDwgFiler::IdMapper writeMapper(const NyDbDatabase& database) {
  NyDbDwgFiler::IdMapper mapper;
  const std::uint64_t serial = database.serial();
  // The serial is compared first, because an object of another drawing can have the same handle as
  // one of this drawing.
  mapper.toJson = [serial](const NyDbObjectId& id) -> NyDbJson {
    const NyDbObject* object = id.databaseSerial() == serial ? NyDbObjectAccess::findLive(id) : nullptr;
    return object != nullptr ? handleText(id.handle()) : std::string("0");
  };
  return mapper;
}

// The type's name goes with the value because JSON cannot tell a short 1 from an int 1: they
// become ["short", 1] and ["int", 1]. What passes none of the four tests is taken as a point.
NyDbJson headerValueToJson(const NyDbHeaderValue& value) {
  if (const auto* s = std::get_if<short>(&value)) return NyDbJson::array({"short", *s});
  if (const auto* i = std::get_if<int>(&value)) return NyDbJson::array({"int", *i});
  if (const auto* d = std::get_if<double>(&value)) return NyDbJson::array({"real", *d});
  if (const auto* t = std::get_if<std::wstring>(&value)) return NyDbJson::array({"string", Korb::toUtf8(*t)});
  const auto& p = std::get<std::array<double, 3>>(value);
  return NyDbJson::array({"point", NyDbJson::array({p[0], p[1], p[2]})});
}

std::wstring describe(const NyDbHandle& handle, const std::wstring& className) {
  return Korb::Db::describeObject(handle, className);
}

std::wstring prefixed(const std::wstring& shownName, const std::wstring& text) {
  return Korb::Db::prefixedMessage(shownName, text);
}

// JSON has no form for infinities and NaN (the library would write null, which no reader takes back).
bool isFinite(const NyDbJson& value) {
  if (value.is_number_float()) {
    return std::isfinite(value.get<double>());
  }
  // Looks into nested lists and objects, so one NaN in a point fails the whole value. Texts, whole
  // numbers and null pass.
  if (value.is_structured()) {
    return std::all_of(value.begin(), value.end(), [](const NyDbJson& item) { return isFinite(item); });
  }
  return true;
}

// The first field of a record's fields that holds a number that is not finite, or nothing.
std::wstring nonFiniteField(const NyDbJson& fields) {
  // Fields lie two levels down, section and then key. A bad number deeper inside is named by the
  // key that holds it.
  for (const auto& [section, values] : fields.items()) {
    for (const auto& [key, value] : values.items()) {
      if (!isFinite(value)) {
        return Korb::formatText(L"field \"%s\" of %s", Korb::fromUtf8(key).c_str(),
                                Korb::fromUtf8(section).c_str());
      }
    }
  }
  return {};
}

// The file one record to a line: readable, and a change to one object changes one line.
std::string layout(const NyDbJson& json) {
  // Two levels are broken into lines and what lies deeper stays compact through dump(): "objects":
  // [ stands on one line, then each record on its own. An empty list is written as [].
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
        // items() gives an array's elements their index as key, which must not be written.
        text += "    " + (isArray ? std::string() : NyDbJson(itemKey).dump() + ": ") + item.dump();
      }
      text += isArray ? "\n  ]" : "\n  }";
    } else {
      text += value.dump();
    }
  }
  return text + "\n}\n";
}

}  // namespace

// The document is replaced from the start and is only partly built after a failure. The message
// carries no file name yet; write() puts it in front.
Korb::ErrorStatus NyDbDrawingFile::toJson(const NyDbDatabase& database, NyDbJson& json,
                                          std::wstring& message) {
  const NyDbDwgFiler::IdMapper mapper = writeMapper(database);
  json = NyDbJson::object();
  json["format"] = Korb::Db::kDrawingFormat;
  json["version"] = Korb::Db::kDrawingVersion;
  json["handseed"] = handleText(database.handseed());
  NyDbJson header = NyDbJson::object();
  for (const std::wstring& name : database.headerNames()) {
    NyDbHeaderValue value;
    database.getHeaderValue(name.c_str(), value);
    NyDbJson entry = headerValueToJson(value);
    if (!isFinite(entry)) {
      message = Korb::formatText(L"header value \"%s\" is not a finite number; the drawing is not saved",
                                 name.c_str());
      return Korb::eInvalidInput;
    }
    header[Korb::toUtf8(name)] = std::move(entry);
  }
  json["header"] = std::move(header);
  // A table the drawing lacks has a null id and becomes "0", which the reader skips.
  json["tables"] = {{"namedObjects", mapper.toJson(database.namedObjects_)},
                    {"layers", mapper.toJson(database.layerTable_)},
                    {"registeredApplications", mapper.toJson(database.regAppTable_)},
                    {"blocks", mapper.toJson(database.blockTable_)},
                    {"viewports", mapper.toJson(database.viewportTable_)},
                    {"views", mapper.toJson(database.viewTable_)}};
  NyDbJson objects = NyDbJson::array();
  for (const auto& [handle, object] : database.objects_) {
    // The mapper answers "0" for erased objects, so references made through it do not point at a
    // record left out here.
    if (object->isErased()) {
      continue;
    }
    NyDbJson record = {{"handle", handleText(object->handle())}};
    // A proxy is written under its original class with the fields it kept, so an object of an
    // unknown class comes through a load and a save.
    if (const auto* proxy = NyDbProxyObject::cast(object.get())) {
      record["class"] = Korb::toUtf8(proxy->originalClassName());
      record["owner"] = mapper.toJson(object->ownerId());
      record["fields"] = proxy->originalFields();
    } else {
      // A new filer for each object keeps one object's fields apart from the next. The cast is
      // there because the filer takes a database it could change.
      NyDbDwgFiler filer(NyDb::kFileFiler, const_cast<NyDbDatabase*>(&database), mapper);
      if (const Korb::ErrorStatus es = object->dwgOutFields(&filer); es != Korb::eOk) {
        message = describe(object->handle(), object->isA()->name()) + L": its fields cannot be written";
        return es;
      }
      // Tested object by object, while the message can still name the object and the field.
      if (const std::wstring field = nonFiniteField(filer.fields()); !field.empty()) {
        message = describe(object->handle(), object->isA()->name()) + L": " + field +
                  L" is not a finite number; the drawing is not saved";
        return Korb::eInvalidInput;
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

Korb::ErrorStatus NyDbDrawingFile::write(const NyDbDatabase& database, const std::filesystem::path& path,
                                         const std::wstring& shownName, std::wstring& message) {
  NyDbJson json;
  if (const Korb::ErrorStatus es = toJson(database, json, message); es != Korb::eOk) {
    message = prefixed(shownName, message);
    return es;
  }
  std::string text;
  // dump() throws on a text that is not valid UTF-8. The old file has not been touched at this
  // point.
  try {
    text = layout(json);
  } catch (const NyDbJson::exception& e) {
    message = prefixed(shownName, L"the drawing cannot be written: " + Korb::fromUtf8(e.what()));
    return Korb::eInvalidInput;
  }
  // The old file stays until the new one is complete.
  Korb::PendingFile file(path);
  if (file.isReady()) {
    // Binary mode keeps a line end as one byte on Windows as well.
    std::ofstream out(file.writePath(), std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the stream is tested: buffered text may fail to reach the disk only now, and
    // commit() needs the complete file.
    out.close();
    if (out && file.commit()) {
      return Korb::eOk;
    }
  }
  // Where the pending file reports no error of its own, the message ends without a reason.
  const std::wstring reason = file.error() ? L": " + Korb::fromUtf8(file.error().message()) : L"";
  message = prefixed(shownName, L"the file cannot be written" + reason);
  return Korb::eInvalidInput;
}

// The name given serves both as the path and as the start of messages. A null message pointer is
// allowed; the text then goes into a local.
Korb::ErrorStatus NyDbDatabase::saveAs(const wchar_t* fileName, std::wstring* message) {
  std::wstring ignored;
  std::wstring& out = message != nullptr ? *message : ignored;
  if (fileName == nullptr || *fileName == 0) {
    out = L"no file name";
    return Korb::eInvalidInput;
  }
  return NyDbDrawingFile::write(*this, Korb::nativePath(fileName), fileName, out);
}
