#pragma once
// The host's group controls: a group with a title bar and a chevron that minimizes it to its title,
// holding one window; and the coupled group control, two panes one above the other that share its
// height by a ratio (a minimized bottom pane keeps only its title).
#include "hostapi/korb_api.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/ui/ui_theme.h"

class CFont;

// Non-client hit-test codes of a group's title bar.
inline constexpr LRESULT kRyUiHitTitle = 221;
inline constexpr LRESULT kRyUiHitChevron = 222;
// Non-client mouse messages.
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;

class KORB_API CRyUiGroupCtrl : public CWnd {
  DECLARE_DYNAMIC(CRyUiGroupCtrl)

 public:
  using CWnd::Create;
  ~CRyUiGroupCtrl() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The theme is held with a reference until another is given or the group goes.
  void SetTheme(CRyUiTheme* theme);
  CRyUiTheme* GetTheme() const { return theme_; }
  void SetGroupFont(CFont* font, BOOL redraw = TRUE);
  void SetHeaderHeight(int height) { headerHeight_ = height; }
  int GetHeaderHeight() const { return headerHeight_; }
  virtual void SetMinimized(bool minimized) { minimized_ = minimized; }
  bool IsMinimized() const { return minimized_; }
  // The host's style number of the group (how its title bar is drawn).
  void SetGroupStyle(int style) { groupStyle_ = style; }
  int GetGroupStyle() const { return groupStyle_; }
  // The window the group shows under the title.
  BOOL AddItem(CWnd* item, LPCTSTR title);
  CWnd* GetItem() const { return item_; }
  const CString& GetTitle() const { return title_; }
  // What the chevron does: the group is minimized to its title or opened again.
  virtual void OnChevron();
  // Draws the title bar and the frame.
  virtual void RepaintFrame();

 protected:
  // The title bar's hit-test codes, the chevron and the title.
  afx_msg LRESULT OnNcHitTest(WPARAM, LPARAM);
  afx_msg LRESULT OnNcLButtonDown(WPARAM hit, LPARAM);
  afx_msg LRESULT OnNcLButtonDblClk(WPARAM hit, LPARAM);
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

 private:
  CRyUiTheme* theme_ = nullptr;
  CFont* font_ = nullptr;
  CWnd* item_ = nullptr;
  CString title_;
  int headerHeight_ = 22;
  int groupStyle_ = 0;
  bool minimized_ = false;
};

class KORB_API CRyUiCoupledGroupCtrl : public CWnd {
  DECLARE_DYNAMIC(CRyUiCoupledGroupCtrl)

 public:
  using CWnd::Create;
  ~CRyUiCoupledGroupCtrl() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The bottom pane keeps its height when the control is resized (else the ratio holds).
  void SetKeepBottomHeight(BOOL keep) { keepBottom_ = keep != FALSE; }
  BOOL GetKeepBottomHeight() const { return keepBottom_ ? TRUE : FALSE; }
  void SetTheme(CRyUiTheme* theme);
  void SetTopPane(CWnd* pane);
  void SetBottomPane(CWnd* pane);
  CWnd* GetTopPane() const { return top_; }
  CWnd* GetBottomPane() const { return bottom_; }
  // From 0 to 1; other values are not taken.
  void SetTopToWholeRatio(double ratio);
  double GetTopToWholeRatio() const { return ratio_; }
  // A minimized pane keeps only the height of its title (the other takes the rest).
  void SetPaneMinimized(CWnd* pane, bool minimized);
  bool IsPaneMinimized(CWnd* pane) const { return pane != nullptr && pane == bottom_ && bottomMinimized_; }
  void LayOut();

 protected:
  afx_msg void OnSize(UINT type, int width, int height);
  DECLARE_MESSAGE_MAP()

 private:
  CRyUiTheme* theme_ = nullptr;
  CWnd* top_ = nullptr;
  CWnd* bottom_ = nullptr;
  double ratio_ = 0.5;
  bool keepBottom_ = false;
  bool bottomMinimized_ = false;
};
