#pragma once
// A colour swatch that is also the solid and gradient preview: it paints its colour and, for a
// background, holds a show window that paints the solid colour or the gradient over it.
#include <memory>

#include "hostapi/mfc/gdi.h"
#include "hostapi/status.h"
#include "lighting/background/background_preview_base_static.h"
#include "lighting/background/show_dlg.h"

class CBackgroundStatic : public NyBackgroundPreviewBaseStatic {
 public:
  CBackgroundStatic();
  ~CBackgroundStatic() override;

  int setBackground(NyDbBackground* background) override;
  // False without a background, or for one that is neither solid nor a gradient.
  bool rebuildPreview() override;

  void setColour(COLORREF colour);
  COLORREF colour() const { return colour_; }
  // On losing the focus to no window, hand it on to the third window up the parent-or-owner chain.
  void setFocusHandOff(bool on) { focusHandOff_ = on; }
  // The show window of the last rebuild; null before one.
  CShowDlg* showWindow() const { return show_.get(); }
  // The XOR focus rectangle one pixel inside the client area (drawn twice, it is gone).
  void drawFocusRectangle();
  // Its tip: what the show window paints (none before a rebuild).
  CString tipText() const { return show_ != nullptr ? show_->tipText() : CString(); }

 protected:
  // Answers a tip's request for its text.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* lost);
  afx_msg void OnKillFocus(CWnd* gaining);
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CShowDlg> makeShowWindow(int kind, COLORREF top, COLORREF middle, COLORREF bottom,
                                           int rotation);

  CBrush brush_;
  COLORREF colour_;
  bool focusHandOff_ = false;
  NyDbBackground* background_ = nullptr;
  std::unique_ptr<CShowDlg> show_;
};
