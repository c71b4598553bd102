/*
 * Turns bytes into base64 text and back. Both directions derive from the same alphabet, so they
 * cannot disagree about a digit. Encoded text is padded to a multiple of four characters, and
 * decoding gives either the complete bytes or nothing.
 */
#include "host/win/base64.h"

#include <array>

namespace Korb {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time; -1 marks characters that are not digits, including '=', which the decoder
// handles before the lookup.
constexpr std::array<signed char, 256> decodeTable() {
  std::array<signed char, 256> table{};
  for (auto& entry : table) entry = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  return table;
}

bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::string encodeBase64(const unsigned char* bytes, std::size_t count) {
  std::string text;
  text.reserve((count + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    // Three bytes make 24 bits, cut into four digits from the top: "Man" gives 19, 22, 5, 46, that
    // is "TWFu".
    const unsigned value = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(value >> shift) & 63];
  }
  // One byte left over gives two digits and "==", two give three digits and "=": "M" becomes
  // "TQ==".
  if (const std::size_t left = count - i; left > 0) {
    const unsigned value = (bytes[i] << 16) | (left == 2 ? bytes[i + 1] << 8 : 0);
    text += kAlphabet[(value >> 18) & 63];
    text += kAlphabet[(value >> 12) & 63];
    text += left == 2 ? kAlphabet[(value >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text) {
  static constexpr auto kTable = decodeTable();
  std::vector<unsigned char> bytes;
  bytes.reserve(text.size() / 4 * 3);
  unsigned value = 0;
  int bits = 0, padding = 0, characters = 0;
  for (const char c : text) {
    if (isSpace(c)) continue;
    ++characters;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int digit = kTable[static_cast<unsigned char>(c)];
    // A digit after padding is refused, so "TQ==TQ==" is not read as two texts.
    if (digit < 0 || padding > 0) return std::nullopt;
    // Used bits are not cleared: they shift out at the top, which is well defined for unsigned,
    // and the mask below ignores them.
    value = (value << 6) | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<unsigned char>((value >> bits) & 0xFF));
    }
  }
  if (characters % 4 != 0 || padding > 2) return std::nullopt;
  return bytes;
}

}  // namespace Korb
