#pragma once
// How the host makes, reads, writes and deletes the database of a document.
#include <filesystem>
#include <string>

#include "hostapi/korb_api.h"

class NyDbDatabase;

namespace Korb {

KORB_API NyDbDatabase* newDrawingDatabase();
// Null with a message when the file cannot be read or is no drawing; nothing is kept then.
KORB_API NyDbDatabase* readDrawingDatabase(const std::filesystem::path& path, std::wstring& error);
KORB_API bool writeDrawingDatabase(NyDbDatabase* database, const std::filesystem::path& path, std::wstring& error);
KORB_API void deleteDrawingDatabase(NyDbDatabase* database);
// The working database follows the current document.
KORB_API void makeWorkingDatabase(NyDbDatabase* database);
// The drawing's system variables: taken from the database when its document becomes current, and
// written into it before it is saved.
KORB_API void loadDrawingVariables(NyDbDatabase* database);
KORB_API void storeDrawingVariables(NyDbDatabase* database);

}  // namespace Korb
