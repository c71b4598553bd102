#pragma once
// Script lines as korb reads them from a file or a terminal: UTF-8 only, and no NUL byte.
#include <optional>
#include <string>

namespace Korb {

// The line, or none with the reason it is refused.
std::optional<std::wstring> readScriptLine(const std::string& bytes, std::string& why);

}  // namespace Korb
