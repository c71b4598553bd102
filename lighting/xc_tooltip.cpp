#include "lighting/xc_tooltip.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr int kShortestLine = 24;

}  // namespace

int TooltipLineWidth(const std::wstring& text) {
  const auto first = std::find_if(text.begin(), text.end(), [](wchar_t c) { return std::iswalpha(c) != 0; });
  if (first == text.end() || first + 1 == text.end()) {
    return kShortestLine;
  }
  int longest = 0;
  size_t start = static_cast<size_t>(first - text.begin());
  while (start < text.size()) {
    const size_t space = text.find(L' ', start);
    // The last word runs to the text's last character, which is not counted.
    const size_t end = space == std::wstring::npos ? text.size() - 1 : space;
    longest = std::max(longest, static_cast<int>(end - start));
    if (space == std::wstring::npos) break;
    start = space + 1;
  }
  return std::max(longest, kShortestLine);
}

std::wstring WrapTooltipText(const std::wstring& text) {
  const size_t width = static_cast<size_t>(TooltipLineWidth(text));
  std::wstring wrapped = text;
  size_t line = 0;
  while (line + width < wrapped.size()) {
    const size_t space = wrapped.rfind(L' ', line + width - 1);
    // Always onwards: without a space in the run the break goes at its end.
    const size_t breakAt = space != std::wstring::npos && space >= line ? space + 1 : line + width;
    wrapped.insert(breakAt, 1, L'\n');
    line = breakAt + 1;
  }
  return wrapped;
}

int XCToolTip::AddToolWithWrap(CWnd* window, LPCTSTR text) {
  AddTool(window, WrapTooltipText(text != nullptr ? text : L"").c_str());
  return 1;
}
