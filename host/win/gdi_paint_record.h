#pragma once
// A record of what is drawn into a window's device contexts: fills, texts and lines with their
// colours and fonts, so that a test reads how a control painted itself without decoding pixels.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/win/types.h"

struct HDC__;

namespace Korb {

struct PaintRecordEntry {
  enum class Kind { fill, text, line };
  Kind kind = Kind::fill;
  RECT rect{};  // the filled rectangle, the text's rectangle, or a line from (left, top) to (right, bottom)
  COLORREF color = 0;       // brush, text or pen colour
  COLORREF background = 0;  // a text's background colour
  std::wstring text;
  UINT format = 0;     // a text's DrawText format
  int fontWeight = 0;  // the weight of the text's font (0 without one)

  static PaintRecordEntry of(Kind kind, const RECT& rect, COLORREF color, std::wstring text = {}) {
    PaintRecordEntry entry;
    entry.kind = kind;
    entry.rect = rect;
    entry.color = color;
    entry.text = std::move(text);
    return entry;
  }
};

// Starts keeping what the window's contexts draw (an earlier record is cleared), or stops.
KORB_API void recordWindowPainting(HWND window, bool record);
KORB_API std::vector<PaintRecordEntry> windowPaintRecord(HWND window);

// Called by the drawing functions. Drawing done inside another drawing call (a text's background,
// a fill's pixels) is the outer call's and is not kept again.
void recordPainting(const HDC__& dc, PaintRecordEntry entry);
class NestedDrawing {
 public:
  NestedDrawing();
  ~NestedDrawing();
  NestedDrawing(const NestedDrawing&) = delete;
  NestedDrawing& operator=(const NestedDrawing&) = delete;
};

}  // namespace Korb
