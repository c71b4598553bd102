/*
 * Turns one text line into pointer input for the first gizmo of the current document's manager and
 * prints the outcome. With a gizmo shown, a line first redraws it into a recording, because
 * markers are looked up in what was drawn last. A move finds the marker under its pixel and
 * remembers it as hovered; press and release then act on that marker, so a move has to come before
 * them. This state is shared between lines and starts afresh when a different gizmo is shown.
 */
#include "host/ed/gizmo_pointer.h"

#include <cwchar>
#include <optional>

#include "host/ed/command_line.h"
#include "host/gs/recording_viewport_draw.h"
#include "host/mfc/message_queue.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/gizmo_service.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mfc/window_messages.h"
#include "hostapi/win/text.h"

namespace Korb {
namespace {

constexpr UINT kRightButtonDown = 0x0204;

// Lives from one line to the next; `hovered` is 0 over nothing, and `lastDraw` is empty until the
// first draw after a reset.
struct PointerState {
  const NyGzGizmo* gizmo = nullptr;
  long hovered = 0;
  NyGePoint2d pixel;
  std::optional<Gs::RecordingViewportDraw> lastDraw;
};

PointerState& pointer() {
  static PointerState state;
  return state;
}

void say(const std::wstring& text) {
  CommandLine& line = CommandLine::instance();
  line.beginLine();
  line.print(L"[Pointer] " + text + L"\n");
}

// The drawing view's viewport; the first model-space one when CVPORT cannot be read.
int currentViewport() {
  const int viewport = nyedCurrentViewportNumber();
  return viewport != 0 ? viewport : 2;
}

// Passing false keeps a mere look from creating a manager. Gizmos count as shown only between the
// manager's begin and end.
NyGzGizmo* shownGizmo() {
  NyGzManager* manager = nygzManager(curDoc(), false);
  if (manager == nullptr || !manager->isEditing()) return nullptr;
  const std::vector<NyGzGizmo*> gizmos = manager->gizmos();
  return gizmos.empty() ? nullptr : gizmos.front();
}

// Draws the gizmo into the drawing view anew, as the screen would show it now.
const Gs::RecordingViewportDraw& drawAnew(NyGzGizmo* gizmo) {
  PointerState& state = pointer();
  // Replaces the earlier recording, so a reference returned by the previous call must not be kept.
  state.lastDraw.emplace(Gs::RecordingViewport::ofDrawingView(currentViewport()));
  gizmo->viewportDraw(&*state.lastDraw);
  return *state.lastDraw;
}

bool parsePixel(const std::wstring& text, NyGePoint2d& pixel) {
  double x = 0, y = 0;
  wchar_t rest = 0;
  // The extra %lc catches trailing text: `10,20` converts two items and passes, `10,20x` converts
  // three and is refused.
  if (std::swscanf(text.c_str(), L"%lf,%lf%lc", &x, &y, &rest) != 2) return false;
  pixel = {x, y};
  return true;
}

// Where a marker was last drawn: the first point drawn with it.
bool pixelOfMarker(long marker, NyGePoint2d& pixel) {
  const PointerState& state = pointer();
  if (!state.lastDraw || marker == 0) return false;
  for (const Gs::RecordedPrimitive& p : state.lastDraw->drawn()) {
    if (p.traits.marker != marker) continue;
    const std::vector<NyGePoint3d> outline = p.outline();
    if (outline.empty()) continue;
    NyGePoint3d centre;
    // Averages the outline's points: corners (0,0), (4,0), (4,2) and (0,2) give (2,1), each adding
    // a quarter.
    for (const NyGePoint3d& q : outline)
      centre = centre + (q - NyGePoint3d::kOrigin()) * (1.0 / outline.size());
    if (state.lastDraw->viewport() == nullptr) return false;
    // The downcast relies on drawAnew, which builds the recording from a RecordingViewport.
    return static_cast<const Gs::RecordingViewport*>(state.lastDraw->viewport())->toPixel(centre, pixel);
  }
  return false;
}

std::wstring pixelText(const NyGePoint2d& p) {
  return formatText(L"(%.0f, %.0f)", p.x, p.y);
}

std::wstring markerText(long marker) {
  if (marker == 0) return L"nothing";
  // 1000 still reads as a handle; 1001 is the first grip.
  if (marker > 1000) return formatText(L"grip %ld", marker);
  return formatText(L"handle %ld", marker);
}

void moveTo(NyGzGizmo* gizmo, const NyGePoint2d& pixel) {
  PointerState& state = pointer();
  const long under = drawAnew(gizmo).markerAtPixel(pixel);
  state.pixel = pixel;
  // The marker being left is reset before the new one hears of the pointer. Going from 1 to 4
  // resets 1, then hovers 4; staying on 4 sends the hover again without a reset.
  if (state.hovered != 0 && state.hovered != under) gizmo->onHandleEvent(state.hovered, 0, true);
  if (under != 0) gizmo->onHandleEvent(under, 0, false);
  state.hovered = under;
  say(L"at " + pixelText(pixel) + L": " + markerText(under));
}

void dragTo(NyGzGizmo* gizmo, const NyGePoint2d& pixel) {
  NyGePoint3d world;
  if (!nygsWindowPixelToWorld(currentViewport(), pixel, world)) {
    say(L"drag to " + pixelText(pixel) + L": outside the view, no effect");
    return;
  }
  // The redraw count is compared across the call, so "no effect" means that the gizmo did not
  // redraw, not that it refused the point.
  const int before = gizmo->redrawCount();
  gizmo->inputPointFilter({true, world});
  pointer().pixel = pixel;
  say(formatText(L"dragged to %ls, world %.4g,%.4g,%.4g: %ls", pixelText(pixel).c_str(), world.x, world.y,
                 world.z, gizmo->redrawCount() != before ? L"the gizmo changed" : L"no effect"));
}

void rightClick(const NyGePoint2d& pixel) {
  MSG message;
  message.message = kRightButtonDown;
  // A message carries its point on the screen; the pixel is the drawing view's.
  message.pt = {static_cast<LONG>(pixel.x), static_cast<LONG>(pixel.y)};
  ::ClientToScreen(nyedGetDrawingViewWindow(), &message.pt);
  // Pumped right after posting, so that the click has been handled before the line below reports
  // it.
  MessageQueue::instance().post(message);
  MessageQueue::instance().pump();
  say(L"right click at " + pixelText(pixel));
}

}  // namespace

void resetPointer() {
  pointer() = PointerState();
}

void runPointerLine(const std::wstring& line) {
  NyGzGizmo* gizmo = shownGizmo();
  if (gizmo == nullptr) {
    say(L"\"" + line + L"\": no gizmo is shown, no effect");
    return;
  }
  // A gizmo shown anew starts with nothing hovered.
  if (pointer().gizmo != gizmo) {
    resetPointer();
    pointer().gizmo = gizmo;
  }
  drawAnew(gizmo);
  // Without a space, find gives npos and the whole line becomes the word, leaving `rest` empty.
  std::wstring word = line.substr(0, line.find(L' '));
  const std::wstring rest = word.size() < line.size() ? line.substr(word.size() + 1) : L"";
  NyGePoint2d pixel;
  if (equalsNoCase(word, L"press") || equalsNoCase(word, L"release")) {
    if (pointer().hovered == 0) {
      say(word + L": nothing under the pointer, no effect");
      return;
    }
    // Press and release send the same event; only the printed word differs.
    gizmo->onHandleEvent(pointer().hovered, kNyGzButtonEvent, false);
    say(word + L" on " + markerText(pointer().hovered));
    return;
  }
  // A drag or right click whose pixel cannot be read falls through to the final message.
  if (equalsNoCase(word, L"drag") && parsePixel(rest, pixel)) return dragTo(gizmo, pixel);
  if (equalsNoCase(word, L"right") && parsePixel(rest, pixel)) return rightClick(pixel);
  if (parsePixel(line, pixel)) return moveTo(gizmo, pixel);
  wchar_t* end = nullptr;
  // A lone number such as `3` fails as a pixel and is tried as a marker; the whole line has to be
  // digits, so `3x` is refused.
  const long marker = std::wcstol(line.c_str(), &end, 10);
  if (end != line.c_str() && *end == 0 && pixelOfMarker(marker, pixel)) return moveTo(gizmo, pixel);
  say(L"\"" + line + L"\": no such pixel or marker drawn, no effect");
}

}  // namespace Korb
