// Tooltips: tools (a window, or a rectangle of one) with a text or a text asked for by callback; the
// tip shows when the pointer relayed to the tooltip rests on a tool for the delay, wrapped at the
// maximum tip width, and goes at a click or when the pointer leaves the tool.
#include <algorithm>
#include <string>
#include <vector>

#include "host/mfc/item_list.h"
#include "host/mfc/list_view_model.h"
#include "host/win/host_clock.h"
#include "hostapi/mfc/list_view.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/tooltip.h"
#include "hostapi/win/gdi_drawing.h"

namespace Korb {

namespace {

// One timer id ties together the start in relay, the stops in pop and show, and the WM_TIMER that
// waitForTooltip sends itself.
constexpr UINT_PTR kShowTimer = 1;
constexpr int kDefaultDelay = 500;

// A tool is identified by its window and id together. With TTF_IDISHWND the id is itself the
// handle of the window that the tool covers.
struct Tool {
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  std::wstring text;
  bool callback = false;
  LPARAM param = 0;
};

// Hovering and showing are separate stages: relay sets the hovered index and starts the timer, and
// show later fills the text. An index without a shown tip means that the delay is still running or
// that the tool gave no text.
struct TooltipData : WindowData {
  std::vector<Tool> tools;
  bool active = true;
  int maxWidth = -1;
  int automaticDelay = kDefaultDelay;
  int initialDelay = -1;  // -1: follows the automatic delay
  int hovered = -1;       // the tool the pointer rests on
  std::wstring shown;
  bool showing = false;
};

int findTool(const TooltipData& data, HWND window, UINT_PTR id) {
  for (size_t i = 0; i < data.tools.size(); ++i) {
    if (data.tools[i].window == window && data.tools[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// The callback marker is a special pointer value and not a string, so it is tested for before the
// text is copied.
Tool toolOf(const TOOLINFOW& info) {
  Tool tool;
  tool.flags = info.uFlags;
  tool.window = info.hwnd;
  tool.id = info.uId;
  tool.rect = info.rect;
  tool.callback = info.lpszText == LPSTR_TEXTCALLBACKW;
  tool.text = info.lpszText != nullptr && !tool.callback ? info.lpszText : L"";
  tool.param = info.lParam;
  return tool;
}

// With TTF_IDISHWND the whole window counts and the rectangle is ignored. Otherwise the right and
// bottom edges lie outside: a rectangle from 0 to 10 covers 0 to 9.
bool covers(const Tool& tool, HWND window, POINT point) {
  if ((tool.flags & TTF_IDISHWND) != 0) {
    return reinterpret_cast<HWND>(tool.id) == window;
  }
  return tool.window == window && point.x >= tool.rect.left && point.x < tool.rect.right &&
         point.y >= tool.rect.top && point.y < tool.rect.bottom;
}

// A callback text is asked for anew on each call and is not stored in the tool, so it may differ
// every time the tip shows.
std::wstring textOf(HWND tooltip, const Tool& tool) {
  if (!tool.callback) {
    return tool.text;
  }
  NMTTDISPINFOW ask;
  ask.hdr.hwndFrom = tooltip;
  ask.hdr.idFrom = tool.id;
  ask.hdr.code = TTN_GETDISPINFOW;
  ask.uFlags = tool.flags;
  ask.lParam = tool.param;
  // For a tool that is a whole window, the question goes to that window's parent; a window without
  // a parent falls back to the tool's own window.
  HWND owner = (tool.flags & TTF_IDISHWND) != 0 ? GetParent(reinterpret_cast<HWND>(tool.id)) : tool.window;
  if (owner == nullptr) owner = tool.window;
  SendMessageW(owner, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&ask));
  // The owner may have filled all 80 characters of the field, so the last one is forced to be the
  // terminator.
  ask.szText[79] = L'\0';
  // The owner may answer with a pointer to its own string instead of filling the built-in field;
  // such a pointer takes precedence.
  if (ask.lpszText != nullptr && ask.lpszText != LPSTR_TEXTCALLBACKW && ask.lpszText != ask.szText) {
    return ask.lpszText;
  }
  return ask.szText;
}

// Clearing the hovered index matters as much as hiding the tip: the next move over the same tool
// then counts as a fresh arrival and starts the delay again.
void pop(HWND tooltip, TooltipData& data) {
  KillTimer(tooltip, kShowTimer);
  data.showing = false;
  data.shown.clear();
  data.hovered = -1;
}

// Turns pointer messages into tip state. A button message ends the tip even while the tooltip is
// inactive; moves count only while it is active.
void relay(HWND tooltip, TooltipData& data, const MSG& message) {
  if (message.message >= WM_LBUTTONDOWN && message.message <= WM_RBUTTONDBLCLK) {
    pop(tooltip, data);
    return;
  }
  if (message.message != WM_MOUSEMOVE || !data.active) {
    return;
  }
  const POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
  int under = -1;
  for (size_t i = 0; i < data.tools.size(); ++i) {
    // The search goes on after a hit, so where tools overlap the one latest in the list wins.
    if (covers(data.tools[i], message.hwnd, point)) under = static_cast<int>(i);
  }
  // Moves within the same tool, or still outside all tools, change nothing: a running delay is not
  // restarted and a visible tip stays.
  if (under == data.hovered) {
    return;
  }
  pop(tooltip, data);
  data.hovered = under;
  if (under >= 0) {
    SetTimer(tooltip, kShowTimer,
             static_cast<UINT>(data.initialDelay >= 0 ? data.initialDelay : data.automaticDelay), nullptr);
  }
}

// Runs when the delay ends, and again to refresh a visible tip. The timer is stopped first because
// a window timer keeps firing until it is killed.
void show(HWND tooltip, TooltipData& data) {
  KillTimer(tooltip, kShowTimer);
  if (data.hovered < 0 || data.hovered >= static_cast<int>(data.tools.size())) {
    return;
  }
  data.shown = textOf(tooltip, data.tools[static_cast<size_t>(data.hovered)]);
  // An empty text, for instance from an owner that did not answer the callback, leaves the tip
  // hidden while the tool stays hovered.
  data.showing = !data.shown.empty();
}

LRESULT toolInfoMessage(HWND tooltip, TooltipData& data, UINT message, LPARAM lParam) {
  auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
  if (info == nullptr) {
    return FALSE;
  }
  const int found = findTool(data, info->hwnd, info->uId);
  switch (message) {
    case TTM_ADDTOOLW:
      // Adding a known tool overwrites it in place, which keeps window and id unique in the list
      // and leaves the hovered index valid.
      if (found >= 0)
        data.tools[static_cast<size_t>(found)] = toolOf(*info);
      else
        data.tools.push_back(toolOf(*info));
      return TRUE;
    case TTM_DELTOOLW:
      if (found >= 0) {
        // The tip goes before the erase, while the index still names this tool.
        if (found == data.hovered) pop(tooltip, data);
        data.tools.erase(data.tools.begin() + found);
        // Later tools move down by one: with tool 2 hovered, deleting tool 0 makes it 1. After a
        // pop the index is -1, so this step is skipped.
        if (data.hovered > found) --data.hovered;
      }
      return 0;
    case TTM_UPDATETIPTEXTW:
      if (found < 0) return 0;
      data.tools[static_cast<size_t>(found)].callback = info->lpszText == LPSTR_TEXTCALLBACKW;
      data.tools[static_cast<size_t>(found)].text =
          info->lpszText != nullptr && info->lpszText != LPSTR_TEXTCALLBACKW ? info->lpszText : L"";
      // A visible tip takes the new text at once. One still waiting out its delay reads the text
      // when the timer ends.
      if (found == data.hovered && data.showing) show(tooltip, data);
      return 0;
    case TTM_NEWTOOLRECTW:
      // The pointer is not tested against the new rectangle until the next relayed move.
      if (found >= 0) data.tools[static_cast<size_t>(found)].rect = info->rect;
      return 0;
    case TTM_GETTOOLINFOW:
    case TTM_GETTEXTW: {
      if (found < 0) return FALSE;
      const Tool& tool = data.tools[static_cast<size_t>(found)];
      if (message == TTM_GETTOOLINFOW) {
        info->uFlags = tool.flags;
        info->rect = tool.rect;
        info->lParam = tool.param;
      }
      if (info->lpszText != nullptr && info->lpszText != LPSTR_TEXTCALLBACKW) {
        // The caller's buffer holds 80 characters, as the control's own text field.
        const std::wstring text = tool.callback ? L"" : tool.text.substr(0, 79);
        std::copy(text.begin(), text.end(), info->lpszText);
        info->lpszText[text.size()] = L'\0';
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

LRESULT tooltipProcedure(HWND tooltip, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<TooltipData>(tooltip);
  if (data == nullptr) {
    return defaultWindowProcedure(tooltip, message, wParam, lParam);
  }
  switch (message) {
    case TTM_ADDTOOLW:
    case TTM_DELTOOLW:
    case TTM_UPDATETIPTEXTW:
    case TTM_NEWTOOLRECTW:
    case TTM_GETTOOLINFOW:
    case TTM_GETTEXTW:
      return toolInfoMessage(tooltip, *data, message, lParam);
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(data->tools.size());
    case TTM_ACTIVATE:
      data->active = wParam != 0;
      if (!data->active) pop(tooltip, *data);
      return 0;
    case TTM_RELAYEVENT:
      if (lParam != 0) relay(tooltip, *data, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_SETDELAYTIME: {
      // The delay is a signed 16-bit value, so a low word of 0xFFFF is read as -1 and not as
      // 65535.
      const int value = static_cast<int>(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))));
      if (wParam == TTDT_AUTOMATIC) {
        // A negative automatic delay restores the default of 500. Either way an initial delay set
        // earlier is dropped, so a caller wanting both must set the automatic one first.
        data->automaticDelay = value < 0 ? kDefaultDelay : value;
        data->initialDelay = -1;
      } else if (wParam == TTDT_INITIAL) {
        data->initialDelay = value;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC) {
        // The other delays derive from the automatic one: at 500 the initial delay is 500 unless
        // set separately, the autopop time is 5000 and the remaining kind is 100.
        return data->initialDelay >= 0 && wParam == TTDT_INITIAL ? data->initialDelay : data->automaticDelay;
      }
      return wParam == TTDT_AUTOPOP ? data->automaticDelay * 10 : data->automaticDelay / 5;
    case TTM_SETMAXTIPWIDTH: {
      const int old = data->maxWidth;
      data->maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH:
      return data->maxWidth;
    case TTM_POP:
      pop(tooltip, *data);
      return 0;
    case TTM_UPDATE:
      // Showing again asks a callback tool for its text once more; a hidden tip is not brought up.
      if (data->showing) show(tooltip, *data);
      return 0;
    case WM_TIMER:
      if (wParam == kShowTimer) show(tooltip, *data);
      return 0;
    default:
      return defaultWindowProcedure(tooltip, message, wParam, lParam);
  }
}

// Lines at the text's breaks (only with a maximum width, as the control does) and between words
// where a line would be wider than the maximum.
std::vector<std::wstring> wrapped(const std::wstring& text, int maxWidth) {
  // Without a maximum width the tip is a single line, so line breaks turn into spaces.
  if (maxWidth < 0) {
    std::wstring line = text;
    std::replace(line.begin(), line.end(), L'\n', L' ');
    return {line};
  }
  // At least one column is needed: with zero, the cutting loop below would take nothing off a long
  // word and never end.
  const size_t columns = static_cast<size_t>(std::max(1, maxWidth / kFontCellWidth));
  std::vector<std::wstring> lines;
  size_t start = 0;
  // The comparison includes the end of the text, so an empty text gives one empty line and "a\n"
  // gives "a" and an empty line.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(L'\n', start), text.size());
    std::wstring paragraph = text.substr(start, end - start);
    while (paragraph.size() > columns) {
      // The search includes the position just past the last column, so a word that exactly fills
      // the line stays whole: at 5 columns "hello world" gives "hello" and "world".
      size_t cut = paragraph.rfind(L' ', columns);
      const bool atSpace = cut != std::wstring::npos && cut > 0;
      // A word with no usable space is cut hard: at 5 columns "abcdefgh" gives "abcde" and "fgh".
      // A space at position 0 does not count, as it would produce an empty line.
      if (!atSpace) cut = columns;
      lines.push_back(paragraph.substr(0, cut));
      paragraph.erase(0, atSpace ? cut + 1 : cut);
    }
    lines.push_back(paragraph);
    start = end + 1;
  }
  return lines;
}

}  // namespace

WindowClass tooltipWindowClass() {
  return {TOOLTIPS_CLASS, &tooltipProcedure, [] { return std::unique_ptr<CWnd>(new CToolTipCtrl); },
          [] { return std::unique_ptr<WindowData>(new TooltipData); }};
}

// Relays a made-up move straight to the tooltip; the window under the pointer does not receive the
// move itself.
std::wstring hoverTooltip(HWND tooltip, HWND over, POINT point) {
  if (windowData<TooltipData>(tooltip) == nullptr || !IsWindow(over)) {
    return {};
  }
  MSG move;
  move.hwnd = over;
  move.message = WM_MOUSEMOVE;
  move.lParam = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
  SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
  return waitForTooltip(tooltip);
}

// Needs a move relayed beforehand, since without a hovered tool there is nothing to wait for. The
// host's clock is advanced by the delay and the timer message is then sent directly.
std::wstring waitForTooltip(HWND tooltip) {
  auto* data = windowData<TooltipData>(tooltip);
  if (data == nullptr) {
    return {};
  }
  if (data->hovered >= 0 && !data->showing) {
    const int delay = data->initialDelay >= 0 ? data->initialDelay : data->automaticDelay;
    HostClock::instance().advance(std::chrono::milliseconds(delay));
    SendMessageW(tooltip, WM_TIMER, kShowTimer, 0);
  }
  // The data is looked up again because the owner's code may have run for a callback text and
  // could have destroyed the tooltip.
  data = windowData<TooltipData>(tooltip);
  return data != nullptr && data->showing ? data->shown : std::wstring();
}

std::vector<std::wstring> shownTooltipLines(HWND tooltip) {
  const auto* data = windowData<TooltipData>(tooltip);
  if (data == nullptr || !data->showing) {
    return {};
  }
  return wrapped(data->shown, data->maxWidth);
}

}  // namespace Korb
