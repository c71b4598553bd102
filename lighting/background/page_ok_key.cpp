/*
 * Asks the page's parent for its default button and sends the parent that button's click command.
 */
#include "lighting/background/page_ok_key.h"

#include "hostapi/mfc/dialog.h"
#include "hostapi/mfc/window_api.h"

void passOkKeyToDialog(CWnd& page) {
  HWND dialog = ::GetParent(page.GetSafeHwnd());
  if (dialog == nullptr) return;
  const auto defaultId = static_cast<DWORD>(::SendMessageW(dialog, DM_GETDEFID, 0, 0));
  // A dialog that reports no default button gets IDOK.
  const UINT id = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
  HWND button = ::GetDlgItem(dialog, static_cast<int>(id));
  // An id without a control still goes out, with a null handle.
  if (button != nullptr && (!::IsWindowEnabled(button) || !::IsWindowVisible(button))) return;
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}
