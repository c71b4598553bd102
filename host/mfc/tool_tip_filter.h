#pragma once
// The host's one tooltip for windows with tooltips on (CWnd::EnableToolTips): the pointer's messages
// over such a window make the tool the window names under the pointer the tooltip's one tool.
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/win/types.h"

class CWnd;

namespace Korb {

// Shows a pointer message of the window to the host's tooltip (before the window handles it).
void filterToolTipMessage(const CWnd& window, UINT message, WPARAM wParam, LPARAM lParam);
// The host's tooltip window; null until a window with tooltips saw the pointer.
KORB_API HWND hostToolTipWindow();
// The pointer moves to a client point of the window and rests there for the tip's delay: the text
// the tip then shows, or empty when none shows.
KORB_API std::wstring hoverWindow(HWND window, POINT point);
// Destroys the host's tooltip and forgets its tool (the window model's reset).
void forgetHostToolTip();

}  // namespace Korb
