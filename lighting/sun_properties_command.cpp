// SUNPROPERTIES opens the sun properties palette set, SUNPROPERTIESCLOSE hides it.
#include <cmath>

#include "core/host_helpers.h"
#include "core/resource_handle_switch.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/print.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/ui/palette_set_states.h"
#include "lighting/light_commands.h"
#include "lighting/light_palette_sets.h"
#include "lighting/lighting_resources.h"
#include "lighting/sun_property_esw.h"

namespace {

constexpr unsigned kNotInPaperSpace = 2634;
constexpr unsigned kPaletteSetName = 2841;
constexpr DWORD kPaletteSetWindowStyle = 0x10400000;  // visible, with a caption bar
constexpr DWORD kPaletteSetStyle = 62;
constexpr int kWidth = 251;
constexpr int kHeight = 450;
constexpr int kFrameOffset = 40;

// Rounds to the nearest pixel, halves away from zero: at 120 dpi the scale is 1.25, so 251 becomes
// 314 and 450 becomes 563.
int scaled(int pixels, double scale) {
  return static_cast<int>(std::lround(pixels * scale));
}

// Where the set first opens: over the drawing's window, else beside the frame's left edge.
POINT firstPlace(double scale) {
  // The frame's rectangle is used only when there is no drawing window. At 144 dpi the offset of
  // 40 becomes 60 pixels.
  RECT frame{};
  GetWindowRect(nyedGetMainWindow(), &frame);
  if (HWND drawing = nyedGetDrawingViewWindow(); drawing != nullptr) {
    POINT corner{0, 0};
    ClientToScreen(drawing, &corner);
    return corner;
  }
  return POINT{frame.left + scaled(kFrameOffset, scale), frame.top};
}

// Returns a set that the caller owns, or null when its window cannot be made.
NyVwSunPropertyPaletteSet* makePaletteSet() {
  auto* set = new NyVwSunPropertyPaletteSet;
  // Stays in force to the end of the function: creating the set and its palette, and loading the
  // default options, all look up lighting resources.
  const ResourceHandleSwitch resources(lightingResources());
  const double scale = GetDpiForSystem() / 96.0;
  const int width = scaled(kWidth, scale), height = scaled(kHeight, scale);
  if (!set->Create(lightingString(kPaletteSetName).c_str(), kPaletteSetWindowStyle, RECT{0, 0, width, height},
                   CWnd::FromHandle(nyedGetMainWindow()), kPaletteSetStyle)) {
    delete set;
    return nullptr;
  }
  set->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
  const POINT corner = firstPlace(scale);
  // The window was created at the origin; this rectangle gives the same size at the chosen corner.
  const RECT placed{corner.x, corner.y, corner.x + width, corner.y + height};
  set->RestoreControlBar(static_cast<UINT>(-1), &placed);
  set->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  // Defaults go in only when no saved state has supplied inspector options, since they would
  // otherwise replace the user's.
  if (set->palette() != nullptr && !set->palette()->optionsLoaded()) {
    LoadDefaultInspectorOptions(set->palette()->inspector());
  }
  return set;
}

}  // namespace

void SunPropertiesCommand() {
  // CVPORT is 1 when paper space itself is current, and the command stops there before making
  // anything.
  if (getIntSysVar(L"CVPORT") == 1) {
    nyutPrintf(L"\n%s", lightingString(kNotInPaperSpace).c_str());
    return;
  }
  // The set is made once and reused. After a failure the pointer stays null, so the next command
  // tries again.
  if (sunPropertyPaletteSet == nullptr) {
    sunPropertyPaletteSet = makePaletteSet();
    if (sunPropertyPaletteSet == nullptr) return;
  }
  nyedGetMainFrame()->ShowControlBar(sunPropertyPaletteSet, TRUE, FALSE);
  if (CRyUiPalette* active = sunPropertyPaletteSet->GetActivePalette();
      active != nullptr && active->m_hWnd != nullptr) {
    // Posted rather than sent, so the values are read again once the message loop runs. A reused
    // set may still show what it held when it was hidden.
    active->PostMessage(WM_SUN_PALETTE_REFRESH, 0, 0);
  }
  SunPropertiesSetState(true);
}

// Hides the set without destroying it, so its panes and options are still there at the next
// opening. A set that is not made or not visible is left alone.
void SunPropertiesCloseCommand() {
  if (sunPropertyPaletteSet == nullptr || !sunPropertyPaletteSet->IsVisible()) return;
  nyedGetMainFrame()->ShowControlBar(sunPropertyPaletteSet, FALSE, FALSE);
  SunPropertiesSetState(false);
}
