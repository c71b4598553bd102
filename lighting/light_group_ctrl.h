#pragma once
// The geographic location pane below the sun properties: a group with a collapsible group that
// holds a rich edit of the drawing's city, time zone, latitude and longitude.
#include "hostapi/mfc/rich_edit.h"
#include "hostapi/ui/group_controls.h"
#include "lighting/sun_pro_inspector_container.h"

class CLightGroupCtrl;

class CLightTextWnd : public CRyUiRichEditCtrl {
  DECLARE_DYNAMIC(CLightTextWnd)

 public:
  CLightGroupCtrl* group = nullptr;
};

class CLightGroupCtrlEx : public CRyUiGroupCtrl {
  DECLARE_DYNAMIC(CLightGroupCtrlEx)

 public:
  ~CLightGroupCtrlEx() override = default;

 protected:
  afx_msg LRESULT OnNcLButtonDown(WPARAM hit, LPARAM point);
  afx_msg LRESULT OnNcLButtonDblClk(WPARAM hit, LPARAM point);
  DECLARE_MESSAGE_MAP()

 private:
  void toggleChevron();
};

class CLightGroupCtrl : public CRyUiGroupCtrl {
  DECLARE_DYNAMIC(CLightGroupCtrl)

 public:
  explicit CLightGroupCtrl(BYTE paletteStyle = 1);
  ~CLightGroupCtrl() override;

  void SetMinimized(bool minimized) override;
  CLightTextWnd* textWindow() const { return text_; }
  CLightGroupCtrlEx* collapsibleGroup() const { return group_; }
  CSunProInspectorContainerBase* container() const { return container_; }
  bool chevronOnRight() const { return chevronRight_; }
  void setChevronOnRight(bool right) { chevronRight_ = right; }
  // The width of the chevron's margin, in pixels.
  static int chevronMargin();

 protected:
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnNonClient(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  friend void CreateLocationGroup(CLightGroupCtrl& group, CSunProInspectorContainerBase* container);

  CLightTextWnd* text_ = nullptr;
  bool chevronRight_ = false;
  CFont* groupFont_ = nullptr;  // the theme's, not owned
  CFont* textFont_ = nullptr;
  CRyUiTheme* theme_ = nullptr;
  CLightGroupCtrlEx* group_ = nullptr;
  CSunProInspectorContainerBase* container_ = nullptr;
  BYTE paletteStyle_;
};

// Builds the pane's content in a group already made as a window.
void CreateLocationGroup(CLightGroupCtrl& group, CSunProInspectorContainerBase* container);
// Rebuilds the text when the drawing being edited is shown and no modal dialog is.
void RefreshLocationText(CLightGroupCtrl& group);
// False without a working database, or (without `force`) when the geographic data cannot be read.
bool BuildLocationText(CLightTextWnd& text, bool force);
