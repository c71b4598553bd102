#pragma once
// Base64 text of byte arrays kept in text formats (the legacy material XML, the drawing file).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korb {

std::string encodeBase64(const unsigned char* bytes, std::size_t count);
// None for text that is not base64; white space between the characters is allowed.
std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text);

}  // namespace Korb
