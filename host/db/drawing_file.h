#pragma once
// The drawing file: a database as JSON and back.
#include <filesystem>
#include <string>
#include <vector>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/status.h"

class NyDbDatabase;

class NyDbDrawingFile {
 public:
  // Messages begin with the file's name as the user gave it (none when the name is empty).
  static Korb::ErrorStatus write(const NyDbDatabase& database, const std::filesystem::path& path,
                                 const std::wstring& shownName, std::wstring& message);
  // Into an empty database; on failure it is left empty.
  static Korb::ErrorStatus read(NyDbDatabase& database, const std::filesystem::path& path,
                                const std::wstring& shownName, std::wstring& message);

  static Korb::ErrorStatus toJson(const NyDbDatabase& database, NyDbJson& json, std::wstring& message);
  static Korb::ErrorStatus fromJson(NyDbDatabase& database, const NyDbJson& json, std::wstring& message);

  // One object's record as read from the file.
  struct Record;

 private:
  static Korb::ErrorStatus build(NyDbDatabase& database, const NyDbJson& json,
                                 const std::vector<Record>& records, std::wstring& message);
  static Korb::ErrorStatus readTables(NyDbDatabase& database, const NyDbJson& json, std::wstring& message);
};
