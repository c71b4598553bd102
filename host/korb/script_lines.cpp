/*
 * Turns the raw bytes of one script line into wide text, refusing a NUL byte before trying the
 * UTF-8 decoding.
 */
#include "host/korb/script_lines.h"

#include "hostapi/win/text.h"

namespace Korb {

std::optional<std::wstring> readScriptLine(const std::string& bytes, std::string& why) {
  if (bytes.find('\0') != std::string::npos) {
    why = "it holds a NUL byte";
    return std::nullopt;
  }
  std::optional<std::wstring> line = decodeUtf8(bytes);
  if (!line) {
    why = "it is not UTF-8";
  }
  return line;
}

}  // namespace Korb
