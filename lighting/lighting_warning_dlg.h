#pragma once
// The lighting subsystem's warning dialog: a title, a message, one of five button layouts and a
// check box that makes the host remember the answer and not show the warning again; its help is the
// lighting help.
#include <string>

#include "hostapi/mfc/font.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "hostapi/win/gdi_drawing.h"

inline constexpr UINT kLightingWarningDialogId = 2231;

// The dialog-data key of a hide bit; empty for a bit that has none.
std::wstring HideWarningKey(unsigned bit);

class NyVwWarningDlg : public CNyUiDialog {
  DECLARE_DYNAMIC(NyVwWarningDlg)

 public:
  enum Answer : int { kConfirmed = 1, kCancelled = 2, kDeclined = 7 };

  // `layout` 0 to 4; `unused` is not read.
  NyVwWarningDlg(const std::wstring& title, const std::wstring& message, int layout, bool unused,
                 const std::wstring& helpTag);

  // 1 confirmed, 7 declined, 2 cancelled.
  int answer() const { return answer_; }
  void setHideBit(unsigned bit) { hideBit_ = bit; }
  // The lighting help on the dialog's help tag.
  void OnDialogHelp() override { CNyUiDialog::OnDialogHelp(); }

  // Lays the buttons and the check box out for the message's height (the area holds 80 pixels).
  void FitMessageHeight();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  // The size of one line of text drawn in the context (which holds the dialog's font), in device pixels.
  virtual SIZE measureLine(const std::wstring& line, HDC context);

  afx_msg void OnAnswerButton(UINT id);
  afx_msg void OnCancelButton(UINT id);
  afx_msg void OnHelpButton();
  afx_msg LRESULT OnHelp(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void applyLayout();
  void remember(int answer);
  bool isShown(int id) const;

  std::wstring title_;
  std::wstring message_;
  std::wstring helpTag_;
  std::wstring key_;
  int layout_;
  int answer_ = kCancelled;
  unsigned hideBit_ = 1;
};
