/*
 * Keeps, for each window under recording, a list of what was drawn into it. recordWindowPainting
 * puts a window in the map, and recordPainting drops entries for windows that are not there. The
 * text functions pass their entry first and then hold a NestedDrawing, whose count silences the
 * drawing calls made inside.
 */
#include "host/win/gdi_paint_record.h"

#include <map>

#include "host/win/gdi_dc_object.h"
#include "hostapi/mfc/font.h"

namespace Korb {
namespace {

// Only the main thread paints windows.
std::map<HWND, std::vector<PaintRecordEntry>>& records() {
  static auto* instance = new std::map<HWND, std::vector<PaintRecordEntry>>;
  return *instance;
}

int& nesting() {
  static int depth = 0;
  return depth;
}

}  // namespace

void recordWindowPainting(HWND window, bool record) {
  if (record) {
    // The index operator adds the window with an empty list, and that presence is what turns
    // recording on.
    records()[window].clear();
  } else {
    records().erase(window);
  }
}

std::vector<PaintRecordEntry> windowPaintRecord(HWND window) {
  const auto found = records().find(window);
  return found != records().end() ? found->second : std::vector<PaintRecordEntry>{};
}

void recordPainting(const HDC__& dc, PaintRecordEntry entry) {
  if (nesting() > 0 || dc.window == nullptr) return;
  const auto found = records().find(dc.window);
  if (found == records().end()) return;
  if (entry.kind == PaintRecordEntry::Kind::text) {
    LOGFONTW font;
    // The weight stays 0 unless GetObjectW delivers a whole LOGFONTW.
    if (GetObjectW(dc.state.font, sizeof font, &font) == static_cast<int>(sizeof font)) {
      entry.fontWeight = static_cast<int>(font.lfWeight);
    }
    entry.background = dc.state.backgroundColor;
  }
  found->second.push_back(std::move(entry));
}

NestedDrawing::NestedDrawing() {
  ++nesting();
}

NestedDrawing::~NestedDrawing() {
  --nesting();
}

}  // namespace Korb
