#include "host/korb/script_lines.h"

#include "hostapi/win/text.h"

namespace Korb {

// The host's decoder replaces what is no UTF-8; text that does not come back byte for byte was not
// UTF-8 (stray bytes, overlong forms).
std::optional<std::wstring> decodeStrictly(const std::string& bytes) {
  std::wstring text = fromUtf8(bytes);
  if (toUtf8(text) != bytes) {
    return std::nullopt;
  }
  return text;
}

std::optional<std::wstring> readScriptLine(const std::string& bytes, std::string& why) {
  if (bytes.find('\0') != std::string::npos) {
    why = "it holds a NUL byte";
    return std::nullopt;
  }
  std::optional<std::wstring> line = decodeStrictly(bytes);
  if (!line) {
    why = "it is not UTF-8";
  }
  return line;
}

}  // namespace Korb
