/*
 * Cuts a text by searching from one separator to the next: "a,,b" gives "a", "" and "b".
 */
#include "render/text_split.h"

std::vector<std::wstring> splitString(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) {
      return pieces;
    }
    // After a trailing separator start equals the text's size, which substr still accepts, giving
    // the last empty piece.
    start = end + 1;
  }
}
