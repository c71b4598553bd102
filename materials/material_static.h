#pragma once
// The swatch picture of the material tool property dialog: its bitmap painted as a square, the
// material's name and description as its tooltip, and its pointer messages passed to its parent.
#include <string>

#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/message_map.h"
#include "hostapi/ui/ry_tooltip_ctrl.h"

class CMaterialStatic : public CStatic {
 public:
  void setName(const std::wstring& name) { name_ = name; }
  void setDescription(const std::wstring& description) { description_ = description; }
  BOOL PreTranslateMessage(MSG* message) override;
  // The tooltip's text: empty without a name.
  std::wstring tipText() const;
  CRyToolTipCtrl& toolTip() { return toolTip_; }

 protected:
  afx_msg int OnCreate(CREATESTRUCTW* create);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void createToolTip();

  std::wstring name_;
  std::wstring description_;
  CRyToolTipCtrl toolTip_;
};
