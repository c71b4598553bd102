// The drawing loader, fed the bytes as a drawing file's text.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz_targets.h"
#include "host/db/drawing_file.h"
#include "hostapi/db/database.h"
#include "hostapi/win/text.h"

namespace Korb::Fuzz {

void fuzzDrawingLoader(const std::uint8_t* data, std::size_t size) {
  startFuzzHost();
  NyDbDatabase database(false);
  std::wstring message;
  std::vector<std::wstring> warnings;
  if (NyDbDrawingFile::readText(database, std::string_view(reinterpret_cast<const char*>(data), size),
                                message, warnings) != Korb::eOk) {
    return;
  }
  // What was read must be writable again, and read back.
  NyDbJson json;
  if (NyDbDrawingFile::toJson(database, json, message) != Korb::eOk) {
    std::fprintf(stderr, "a drawing that was read cannot be written: %s\n", toUtf8(message).c_str());
    std::abort();
  }
  NyDbDatabase again(false);
  if (NyDbDrawingFile::readText(again, json.dump(), message, warnings) != Korb::eOk) {
    std::fprintf(stderr, "a drawing that was written cannot be read: %s\n", toUtf8(message).c_str());
    std::abort();
  }
}

}  // namespace Korb::Fuzz
