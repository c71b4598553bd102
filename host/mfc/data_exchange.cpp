/*
 * Moves values between a dialog's controls and the program's variables, in the direction that
 * m_bSaveAndValidate gives. UpdateData makes the CDataExchange and runs the window's exchange, in
 * which the DDX functions find their control through PrepareCtrl. PrepareCtrl remembers the
 * control it found, so that Fail can put the focus back on it. A failure travels as a
 * CUserException, which UpdateData turns into FALSE; variables read before the failing control
 * keep their new values.
 */
#include <cwchar>
#include <cwctype>

#include "host/mfc/standard_controls.h"
#include "host/mfc/window_access.h"
#include "host/testkit/event_log.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/win/text.h"

namespace {

bool onlySpacesFrom(const wchar_t* at) {
  while (*at != 0 && std::iswspace(*at)) {
    ++at;
  }
  return *at == 0;
}

bool parseInteger(const CString& text, long long& value) {
  const wchar_t* begin = text.GetString();
  wchar_t* end = nullptr;
  value = std::wcstoll(begin, &end, 10);
  // The conversion skips leading white space itself and this test allows it at the end: " 12 "
  // gives 12, while "12a" and an empty text are refused.
  return end != begin && onlySpacesFrom(end);
}

bool parseNumber(const CString& text, double& value) {
  const wchar_t* begin = text.GetString();
  wchar_t* end = nullptr;
  value = std::wcstod(begin, &end);
  return end != begin && onlySpacesFrom(end);
}

CString controlText(CDataExchange* dx, int id) {
  CString text;
  CWnd::FromHandle(dx->PrepareCtrl(id))->GetWindowText(text);
  return text;
}

void setControlText(CDataExchange* dx, int id, const std::wstring& text) {
  SetWindowTextW(dx->PrepareCtrl(id), text.c_str());
}

// The message comes first, so that Fail sets the focus after the box has closed. Fail throws on
// every path, which is what makes [[noreturn]] true.
[[noreturn]] void refuse(CDataExchange* dx, const wchar_t* message) {
  AfxMessageBox(message, MB_ICONEXCLAMATION | MB_OK);
  dx->Fail();
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
  HWND control = ::GetDlgItem(m_pDlgWnd != nullptr ? m_pDlgWnd->m_hWnd : nullptr, id);
  if (control == nullptr) {
    // The program names a control its dialog does not have: nothing is exchanged.
    Korb::Testkit::recordEvent(L"dataExchange:no control " + std::to_wstring(id));
    throw CUserException();
  }
  // Kept for Fail. When the lookup throws above, the control found before stays remembered.
  lastControl_ = control;
  return control;
}

void CDataExchange::Fail() {
  if (IsWindow(lastControl_)) {
    ::SetFocus(lastControl_);
    if (Korb::hasWindowClass(lastControl_, WC_EDIT)) {
      // Selects the whole text, so that typing replaces the refused entry.
      SendMessageW(lastControl_, EM_SETSEL, 0, -1);
    }
  }
  throw CUserException();
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    KorbWindowAccess::doDataExchange(*this, &dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  if (dx->m_bSaveAndValidate) {
    value = controlText(dx, id);
  } else {
    setControlText(dx, id, value.str());
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  if (!dx->m_bSaveAndValidate) {
    setControlText(dx, id, Korb::formatText(L"%d", value));
    return;
  }
  long long read = 0;
  // A number too long for long long is clamped to its limits by wcstoll, so the range test refuses
  // it too. The variable is not touched unless the text passes.
  if (!parseInteger(controlText(dx, id), read) || read < INT32_MIN || read > INT32_MAX) {
    refuse(dx, L"Please enter an integer.");
  }
  value = static_cast<int>(read);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  if (!dx->m_bSaveAndValidate) {
    setControlText(dx, id, Korb::formatText(L"%u", value));
    return;
  }
  long long read = 0;
  // Reading into a signed 64-bit number lets "-1" show up as negative and be refused, instead of
  // wrapping to 4294967295.
  if (!parseInteger(controlText(dx, id), read) || read < 0 || read > UINT32_MAX) {
    refuse(dx, L"Please enter a positive integer.");
  }
  value = static_cast<UINT>(read);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  if (!dx->m_bSaveAndValidate) {
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is shown as 0.3.
    setControlText(dx, id, Korb::formatText(L"%.15g", value));
    return;
  }
  double read = 0;
  if (!parseNumber(controlText(dx, id), read)) {
    refuse(dx, L"Please enter a number.");
  }
  value = read;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    // A three-state box gives 2 for its middle state, so the value is not a plain yes or no.
    value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
  } else {
    SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND first = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    // Stays -1 when no button of the group is checked. In the other direction -1 matches no index,
    // so every button is unchecked.
    value = -1;
  }
  int index = 0;
  for (HWND button : Korb::radioGroup(first)) {
    if (dx->m_bSaveAndValidate) {
      if (SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        value = index;
      }
    } else {
      SendMessageW(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    // With nothing selected this reads -1, and setting -1 clears the selection.
    index = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
  } else {
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    index = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
  } else {
    SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // UpdateData can run many times for one dialog, so a control that already has its window is left
  // alone. The direction of the exchange does not matter here.
  if (control.m_hWnd == nullptr) {
    control.SubclassWindow(dx->PrepareCtrl(id));
  }
}
