/*
 * Shows and hides the light list palette set. The first show builds the set and keeps it in
 * lightListPaletteSet, and later shows reuse it; closing hides it without destroying it. Both
 * commands record the new state through LightListSetState after changing the visibility.
 */
#include "lighting/light_commands.h"

#include <cmath>

#include "core/resource_handle_switch.h"
#include "core/resource_string.h"
#include "hostapi/ed/light_list_state.h"
#include "hostapi/mfc/control_bar.h"
#include "lighting/light_list_palette.h"
#include "lighting/light_module_resources.h"
#include "lighting/light_resources.h"

namespace {

constexpr DWORD kLightListWindowStyle = 0x10400000;
constexpr DWORD kLightListSetStyle = 62;
constexpr DWORD kDockLeftAndRight = 0x5000;

int scaledX(int pixels) {
  // Sizes are given for 96 dpi: at 144 dpi, 231 becomes 346.5 and rounds to 347.
  return static_cast<int>(std::lround(pixels * static_cast<double>(GetDpiForSystem()) / 96.0));
}

// Made once: at the frame's top left, 50 pixels in, docked where its saved state left it.
bool makeLightListPaletteSet(CFrameWnd* frame) {
  auto* set = new NyVwLightListPaletteSet();
  const ResourceHandleSwitch resources(lightModuleResources());
  const CRect rect(0, 0, scaledX(231), scaledX(454));
  if (!set->Create(resourceString(kStrLightListName).c_str(), kLightListWindowStyle, rect, frame,
                   kLightListSetStyle)) {
    // The shared pointer is still null here, so the next command tries to build the set again.
    delete set;
    return false;
  }
  set->EnableDocking(kDockLeftAndRight);
  CRect frameRect;
  frame->GetWindowRect(&frameRect);
  const CPoint corner(frameRect.left + scaledX(50), frameRect.top + scaledX(50));
  const CRect placed(corner, CSize(scaledX(231), scaledX(440)));
  // The placed rectangle is 440 high before scaling, not the 454 used for creation.
  set->RestoreControlBar(static_cast<UINT>(-1), &placed);
  lightListPaletteSet = set;
  return true;
}

}  // namespace

void LightListCommand() {
  CFrameWnd* frame = nyedGetMainFrame();
  if (frame == nullptr) return;
  if (lightListPaletteSet == nullptr && !makeLightListPaletteSet(frame)) return;
  frame->ShowControlBar(lightListPaletteSet, TRUE, FALSE);
  postLightListReload();
  LightListSetState(1);
}

void LightListCloseCommand() {
  CFrameWnd* frame = nyedGetMainFrame();
  if (lightListPaletteSet == nullptr || !lightListPaletteSet->IsVisible() || frame == nullptr) return;
  frame->ShowControlBar(lightListPaletteSet, FALSE, FALSE);
  LightListSetState(0);
}
