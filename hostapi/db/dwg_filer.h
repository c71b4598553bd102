#pragma once
// The filer through which an object writes its own fields and reads them back. Each class writes
// its fields into its own section (beginClass), after its parent's, so a class of another library
// adds fields without knowing its parents' keys. In the drawing file a section is a JSON object;
// ids are written as handles.
//
// Reading is forgiving about absence and strict about kind: a missing key leaves the value as it
// was (a drawing from before a field existed still loads), a value of the wrong kind answers
// eInvalidInput and the filer keeps a message that names the section and the key.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hostapi/db/db_types.h"
#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class NyDbDatabase;
class NyRxClass;

using NyDbJson = nlohmann::ordered_json;

class KORB_API NyDbDwgFiler {
 public:
  // How ids are turned into JSON and back; the database gives one to a file filer. Without one an
  // id is kept as it is (a copy filer), as its database's serial number and its handle.
  struct IdMapper {
    std::function<NyDbJson(const NyDbObjectId&)> toJson;
    // eOk with the id, or a status with the reason in the message. It is told the filer and the
    // key being read, so that a reference can be checked once every object has been read.
    std::function<Korb::ErrorStatus(const NyDbDwgFiler&, const char* key, const NyDbJson&, NyDbObjectId&,
                                    std::wstring&)>
        fromJson;
  };
  // A reference an object made while it was written.
  struct Reference {
    NyDbObjectId id;
    NyDb::ReferenceType type;
  };

  // A filer to write into (an empty record).
  NyDbDwgFiler(NyDb::FilerType type, NyDbDatabase* database, IdMapper mapper = {});
  // A filer that reads the record's fields.
  NyDbDwgFiler(NyDb::FilerType type, NyDbDatabase* database, NyDbJson fields, IdMapper mapper = {});

  NyDb::FilerType filerType() const { return type_; }
  NyDbDatabase* database() const { return database_; }

  // Starts the section of the class; the fields after it belong to that class.
  void beginClass(const NyRxClass* aClass);

  void writeBool(const char* key, bool value);
  void writeInt(const char* key, std::int64_t value);
  void writeDouble(const char* key, double value);
  void writeString(const char* key, const std::wstring& value);
  void writePoint3d(const char* key, const NyGePoint3d& value);
  void writeVector3d(const char* key, const NyGeVector3d& value);
  void writeObjectId(const char* key, const NyDbObjectId& id, NyDb::ReferenceType type = NyDb::kPointerRef);
  // Plain data without ids (numbers, texts, lists, nested objects).
  void writeJson(const char* key, NyDbJson value);
  // An id as a JSON value, for ids inside lists written with writeJson.
  NyDbJson idValue(const NyDbObjectId& id, NyDb::ReferenceType type = NyDb::kPointerRef);

  Korb::ErrorStatus readBool(const char* key, bool& value);
  Korb::ErrorStatus readInt(const char* key, std::int64_t& value);
  Korb::ErrorStatus readInt(const char* key, std::int32_t& value);
  Korb::ErrorStatus readInt(const char* key, std::int16_t& value);
  Korb::ErrorStatus readDouble(const char* key, double& value);
  Korb::ErrorStatus readString(const char* key, std::wstring& value);
  Korb::ErrorStatus readPoint3d(const char* key, NyGePoint3d& value);
  Korb::ErrorStatus readVector3d(const char* key, NyGeVector3d& value);
  Korb::ErrorStatus readObjectId(const char* key, NyDbObjectId& id);
  Korb::ErrorStatus readJson(const char* key, NyDbJson& value);
  // As readJson, but the value is handed over rather than copied (for large lists); the key reads
  // as null afterwards.
  Korb::ErrorStatus takeJson(const char* key, NyDbJson& value);
  // The id of a JSON value written by idValue; a problem is reported under the key.
  Korb::ErrorStatus idFromValue(const NyDbJson& value, NyDbObjectId& id, const char* key = "id");
  // Whether the current section has the key.
  bool hasKey(const char* key) const;

  // Notes a problem with the value under the key (the first one is kept; the message names the
  // section and the key) and answers the status. Readers that check values themselves report
  // through it as well.
  Korb::ErrorStatus fail(const char* key, const std::wstring& problem,
                         Korb::ErrorStatus status = Korb::eInvalidInput);
  Korb::ErrorStatus status() const { return status_; }
  const std::wstring& errorMessage() const { return message_; }

  // The section being read or written: the name of the class that began it.
  const std::string& sectionName() const { return sectionName_; }
  // The fields of the record that no class asked for, as "field \"K\" of S" (or "section \"S\""
  // for a section no class began), in the record's order.
  std::vector<std::wstring> unreadFields() const;

  // The fields written, one section per class.
  const NyDbJson& fields() const { return fields_; }
  // The ids written (an id filer and a file filer collect them).
  const std::vector<Reference>& references() const { return references_; }

 private:
  NyDbJson* section();
  const NyDbJson* find(const char* key) const;
  bool writes() const { return type_ != NyDb::kIdFiler; }

  NyDb::FilerType type_;
  NyDbDatabase* database_;
  IdMapper mapper_;
  NyDbJson fields_ = NyDbJson::object();
  std::string sectionName_ = "NyDbObject";
  std::vector<Reference> references_;
  // What reading looked at, so that a misspelt field can be told apart from one that is absent.
  std::vector<std::string> sectionsBegun_;
  mutable std::vector<const NyDbJson*> looked_;
  Korb::ErrorStatus status_ = Korb::eOk;
  std::wstring message_;
};
