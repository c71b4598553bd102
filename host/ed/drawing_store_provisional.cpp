// Provisional until the drawing database lands: documents without content.
#include "host/ed/drawing_store.h"

#include "hostapi/db/database.h"

namespace Korb {
NyDbDatabase* newDrawingDatabase() { return new NyDbDatabase(); }
// Checks only that the path exists; the contents are not read, and the database returned is empty.
// On success the error text is left untouched.
NyDbDatabase* readDrawingDatabase(const std::filesystem::path& path, std::wstring& error) {
  if (!std::filesystem::exists(path)) {
    error = L"no such file";
    return nullptr;
  }
  return new NyDbDatabase();
}
// Always fails with a message, so saveDocument returns false and the document keeps its file name.
bool writeDrawingDatabase(NyDbDatabase*, const std::filesystem::path&, std::wstring& error) {
  error = L"saving is not available yet";
  return false;
}
void deleteDrawingDatabase(NyDbDatabase* database) { delete database; }
void makeWorkingDatabase(NyDbDatabase*) {}
void loadDrawingVariables(NyDbDatabase*) {}
void storeDrawingVariables(NyDbDatabase*) {}
}  // namespace Korb
