/*
 * Compares texts character by character, folding letters by arithmetic so that the result does not
 * depend on the locale.
 */
#include "render/ascii_case.h"

namespace {

wchar_t foldAsciiLetter(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

}  // namespace

bool equalsIgnoreAsciiCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldAsciiLetter(a[i]) != foldAsciiLetter(b[i])) {
      return false;
    }
  }
  return true;
}
