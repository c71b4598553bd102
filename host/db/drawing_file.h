#pragma once
// The drawing file: a database as JSON and back.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/status.h"

class NyDbDatabase;

class NyDbDrawingFile {
 public:
  // Messages begin with the file's name as the user gave it (none when the name is empty).
  static Korb::ErrorStatus write(const NyDbDatabase& database, const std::filesystem::path& path,
                                 const std::wstring& shownName, std::wstring& message);
  // Into an empty database; on failure it is left empty. What the reader noticed without refusing
  // the drawing (fields no class knows, tables a render needs) is added to the warnings.
  static Korb::ErrorStatus read(NyDbDatabase& database, const std::filesystem::path& path,
                                const std::wstring& shownName, std::wstring& message,
                                std::vector<std::wstring>* warnings = nullptr);
  static Korb::ErrorStatus readText(NyDbDatabase& database, std::string_view text, std::wstring& message,
                                    std::vector<std::wstring>& warnings);

  // The drawing as the file holds it; a value that JSON cannot carry (a number that is not finite)
  // is refused with its place named.
  static Korb::ErrorStatus toJson(const NyDbDatabase& database, NyDbJson& json, std::wstring& message);

 private:
  class Reader;
};
