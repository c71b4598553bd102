#pragma once
// The material editor's tab control, painted in the host's colour theme: a strip with an edge at
// its bottom, the selected tab raised in bold between two edges.
#include "hostapi/mfc/tab_control.h"

class CTabCtrlEx : public CTabCtrl {
 public:
  using CTabCtrl::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void drawTab(CDC& dc, int index, CRect rect);
};
