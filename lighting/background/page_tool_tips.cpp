/*
 * Registers a page's controls with the tip control of the dialog around it and later supplies
 * their texts on request. Registration passes no text, so each tip asks for its own when it shows,
 * and the page's notice handler answers from its table.
 */
#include "lighting/background/page_tool_tips.h"

#include <algorithm>

#include "core/resource_handle_switch.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "lighting/background/tip_request.h"
#include "lighting/lighting_resources.h"

void addPageToolTips(CDialog& page, std::span<const PageTip> only) {
  auto* dialog = dynamic_cast<CNyUiDialog*>(page.GetParent());
  CToolTipCtrl* tip = dialog != nullptr ? dialog->GetToolTipCtrl() : nullptr;
  // Also the way out when the parent is not a CNyUiDialog.
  if (tip == nullptr) return;
  for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    const auto id = static_cast<UINT>(::GetDlgCtrlID(child));
    const bool listed = only.empty() || std::any_of(only.begin(), only.end(),
                                                    [&](const PageTip& t) { return t.controlId == id; });
    if (listed) tip->AddTool(CWnd::FromHandle(child));
  }
}

bool answerPageToolTip(LPARAM notice, std::span<const PageTip> tips) {
  auto* ask = reinterpret_cast<NMTTDISPINFOW*>(notice);
  if (ask == nullptr || ask->hdr.code != TTN_GETDISPINFOW) return false;
  // The tools were added by window, so idFrom carries the control's window handle rather than its
  // id.
  const auto id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(ask->hdr.idFrom)));
  const auto found =
      std::find_if(tips.begin(), tips.end(), [&](const PageTip& t) { return t.controlId == id; });
  // True marks the notice as handled although no text was set, so the caller does not pass it on.
  if (found == tips.end()) return true;  // a label: no tip
  const ResourceHandleSwitch resources(lightingResources());
  return answerTipRequest(notice, CString(lightingString(found->stringId).c_str()));
}
