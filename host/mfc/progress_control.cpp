/*
 * Runs a progress bar on a range, a position and a step kept for each window. Messages that move
 * the position go through moved(), which answers the old position and, only if it changed, reports
 * title, percentage and neighbouring texts to the shared ProgressDisplay; destroying a bar ends
 * that display. Setting the range reports nothing, even when it pulls the position in.
 */
#include <algorithm>

#include "host/ed/progress_display.h"
#include "host/mfc/standard_controls.h"
#include "hostapi/mfc/controls.h"

namespace Korb {

namespace {

struct ProgressData : WindowData {
  int lower = 0;
  int upper = 100;
  int position = 0;
  int step = 10;
};

LRESULT packedRange(const ProgressData& data) {
  // Only the low 16 bits of each end fit: an upper end of 70000 is answered as 4464.
  return MAKELRESULT(static_cast<WORD>(data.lower), static_cast<WORD>(data.upper));
}

void setRange(ProgressData& data, int lower, int upper) {
  data.lower = lower;
  data.upper = upper;
  // The ends may come in reverse order, while std::clamp needs the smaller bound first.
  data.position = std::clamp(data.position, std::min(lower, upper), std::max(lower, upper));
}

int moveTo(ProgressData& data, int position) {
  const int previous = data.position;
  data.position = std::clamp(position, std::min(data.lower, data.upper), std::max(data.lower, data.upper));
  return previous;
}

// A step past the end starts again from the beginning, as the bar does on Windows.
int stepIt(ProgressData& data) {
  const int previous = data.position;
  const int span = data.upper - data.lower;
  int next = data.position + data.step;
  if (span > 0 && (next > data.upper || next < data.lower)) {
    // Adding the span before the second % keeps backward steps from going negative. In 0 to 100,
    // 95 + 10 gives 105 and wraps to 5, and 5 - 10 gives -5 and wraps to 95. Reaching 100 exactly
    // does not wrap; the next step of 10 then gives 10.
    next = data.lower + ((next - data.lower) % span + span) % span;
  }
  moveTo(data, next);
  return previous;
}

// The host's progress line shows a bar that moves with its window's title and the texts beside it
// ("Frame 12 of 120"), as a user reads them off the window.
void showOnProgressLine(HWND bar, const ProgressData& data) {
  const int span = data.upper - data.lower;
  // An empty or reversed range has no percentage to show, and the title and texts are read from
  // the parent, so it must be live.
  if (span <= 0 || !bar->isChild() || !isLiveWindow(bar->parent)) {
    return;
  }
  std::wstring texts;
  for (HWND sibling : bar->parent->children) {
    if (hasWindowClass(sibling, WC_STATIC) && !sibling->text.empty() && (sibling->style & WS_VISIBLE) != 0) {
      texts += (texts.empty() ? L"" : L", ") + sibling->text;
    }
  }
  ProgressDisplay::instance().show(bar->parent->text, 100.0 * (data.position - data.lower) / span, texts);
}

template <typename Move>
LRESULT moved(HWND bar, ProgressData& data, Move move) {
  const int previous = data.position;
  move();
  if (data.position != previous) {
    showOnProgressLine(bar, data);
  }
  return previous;
}

LRESULT progressProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<ProgressData>(window);
  if (data == nullptr) {
    return defaultWindowProcedure(window, message, wParam, lParam);
  }
  switch (message) {
    case PBM_SETRANGE: {
      const LRESULT previous = packedRange(*data);
      // The ends are unsigned 16-bit words, so this message covers only 0 to 65535; PBM_SETRANGE32
      // takes whole ints, negative ones too.
      setRange(*data, LOWORD(static_cast<std::uintptr_t>(lParam)),
               HIWORD(static_cast<std::uintptr_t>(lParam)));
      return previous;
    }
    case PBM_SETRANGE32: {
      const LRESULT previous = packedRange(*data);
      setRange(*data, static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
      return previous;
    }
    case PBM_GETRANGE:
      if (lParam != 0) {
        *reinterpret_cast<PBRANGE*>(lParam) = {data->lower, data->upper};
      }
      return wParam != 0 ? data->lower : data->upper;
    case PBM_SETPOS:
      return moved(window, *data,
                   [&] { moveTo(*data, static_cast<int>(static_cast<std::intptr_t>(wParam))); });
    case PBM_DELTAPOS:
      return moved(window, *data, [&] {
        // wParam is unsigned; going through intptr_t lets a negative delta keep its sign.
        moveTo(*data, data->position + static_cast<int>(static_cast<std::intptr_t>(wParam)));
      });
    case PBM_SETSTEP: {
      const int previous = data->step;
      data->step = static_cast<int>(static_cast<std::intptr_t>(wParam));
      return previous;
    }
    case PBM_STEPIT:
      return moved(window, *data, [&] { stepIt(*data); });
    case WM_DESTROY:
      ProgressDisplay::instance().end();
      return defaultWindowProcedure(window, message, wParam, lParam);
    case PBM_GETPOS:
      return data->position;
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

}  // namespace

WindowClass progressWindowClass() {
  return {PROGRESS_CLASS, &progressProcedure, [] { return std::unique_ptr<CWnd>(new CProgressCtrl); },
          [] { return std::unique_ptr<WindowData>(new ProgressData); }};
}

}  // namespace Korb
