/*
 * Chooses the help page's address and hands it to the shell. The host's setting is read into a
 * fixed buffer and has to pass the length and address checks; a failure at any step falls back to
 * the default.
 */
#include "render/texture_library_help_page.h"

#include <array>

#include "hostapi/ed/environment.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/win/shell.h"
#include "hostapi/win/text.h"

namespace {

// Room for an address of any sensible length; a longer setting does not fit and is not used.
constexpr std::size_t kLongestAddress = 2048;

bool startsWithScheme(const std::wstring& text, std::wstring_view scheme) {
  return text.size() > scheme.size() &&
         Korb::equalsNoCase(std::wstring_view(text).substr(0, scheme.size()), scheme);
}

bool isWebAddress(const std::wstring& text) {
  if (!startsWithScheme(text, L"https://") && !startsWithScheme(text, L"http://")) {
    return false;
  }
  for (const wchar_t c : text) {
    if (c <= L' ' || c == 0x7F) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::wstring textureLibraryHelpPage() {
  // Zeroed, so that it reads as an empty text if nothing is written to it.
  std::array<wchar_t, kLongestAddress> buffer{};
  if (nyedGetEnv(kTextureLibraryHelpSetting, buffer.data(), buffer.size()) == RTNORM) {
    const std::wstring setting = buffer.data();
    // A setting of 2047 characters fills the buffer with its terminator and looks the same as one
    // cut short, so 2046 is the longest accepted.
    const bool cutOff = setting.size() + 1 >= buffer.size();
    if (!cutOff && isWebAddress(setting)) {
      return setting;
    }
  }
  return kDefaultTextureLibraryHelpPage;
}

void openTextureLibraryHelpPage() {
  ShellExecuteW(nyedGetMainWindow(), L"open", textureLibraryHelpPage().c_str(), nullptr, nullptr,
                SW_SHOWNORMAL);
}
