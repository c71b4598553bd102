// How the editor makes, reads, writes and deletes the database of a document, and how the drawing's
// system variables travel with it (as header values under their own names). The editor names the
// file in its messages itself.
#include "host/ed/drawing_store.h"

#include <memory>

#include "host/db/drawing_file.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/win/text.h"

namespace Korb {

NyDbDatabase* newDrawingDatabase() {
  return new NyDbDatabase(true);
}

// What the reader noticed without refusing the drawing goes to the command line, as the host tells
// of a drawing it opens.
NyDbDatabase* readDrawingDatabase(const std::filesystem::path& path, std::wstring& error) {
  auto database = std::make_unique<NyDbDatabase>(false);
  std::vector<std::wstring> warnings;
  if (NyDbDrawingFile::read(*database, path, L"", error, &warnings) != eOk) {
    return nullptr;
  }
  for (const std::wstring& warning : warnings) {
    nyutPrintf(L"Warning: %s: %s\n", fromUtf8(path.string()).c_str(), warning.c_str());
  }
  return database.release();
}

bool writeDrawingDatabase(NyDbDatabase* database, const std::filesystem::path& path, std::wstring& error) {
  if (database == nullptr) {
    error = L"no drawing";
    return false;
  }
  return NyDbDrawingFile::write(*database, path, L"", error) == eOk;
}

void deleteDrawingDatabase(NyDbDatabase* database) {
  delete database;
}

void makeWorkingDatabase(NyDbDatabase* database) {
  nydbHostApplicationServices()->setWorkingDatabase(database);
}

// A drawing without a value of a variable, or with a value of another kind, leaves it as it is.
void loadDrawingVariables(NyDbDatabase* database) {
  if (database == nullptr) {
    return;
  }
  for (NyRxVariable* variable : NyRxVariablesDictionary::get()->variables()) {
    NyDbHeaderValue value;
    if (variable->storedInDrawing() && database->getHeaderValue(variable->name(), value) &&
        value.index() == variable->value().index()) {
      variable->restoreValue(value);
    }
  }
}

void storeDrawingVariables(NyDbDatabase* database) {
  if (database == nullptr) {
    return;
  }
  for (NyRxVariable* variable : NyRxVariablesDictionary::get()->variables()) {
    if (variable->storedInDrawing()) {
      database->setHeaderValue(variable->name(), variable->value());
    }
  }
}

}  // namespace Korb
