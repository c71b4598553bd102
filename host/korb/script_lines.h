#pragma once
// Lines and names as korb reads them from its arguments, script files and terminal: UTF-8 only,
// and no NUL byte in a line.
#include <optional>
#include <string>

namespace Korb {

// The text of a name or line; none when it is not UTF-8.
std::optional<std::wstring> decodeStrictly(const std::string& bytes);

// The line, or none with the reason it is refused.
std::optional<std::wstring> readScriptLine(const std::string& bytes, std::string& why);

}  // namespace Korb
