#pragma once
// A child window that fills its owner with a colour or a two- or three-colour gradient, turned by a
// rotation: the solid and gradient previews, and the host's blank background window.
#include <memory>

#include "hostapi/mfc/dialog.h"
#include "hostapi/mfc/tooltip.h"
#include "lighting/background/bg_image_preview.h"
#include "lighting/background/gdiplus_session.h"

class CShowDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 5006;
  // What the window paints: a two-colour gradient (a solid colour is one of a single colour), a
  // three-colour one; any other kind paints nothing.
  enum Kind : int { kNothing = 0, kTwoColours = 2, kThreeColours = 3 };

  explicit CShowDlg(CWnd* owner) : owner_(owner) {}
  BOOL Create(CWnd* parent);

  void setKind(int kind) { kind_ = kind; }
  int kind() const { return kind_; }
  void setRotation(int degrees) { rotation_ = degrees; }
  int rotation() const { return rotation_; }
  void setColours(COLORREF top, COLORREF middle, COLORREF bottom = 0) {
    colour1_ = top, colour2_ = middle, colour3_ = bottom;
  }
  COLORREF colour(int which) const { return which == 1 ? colour1_ : which == 2 ? colour2_ : colour3_; }
  // Moves the window onto the owner's client area and shows it.
  void fitOwner();
  // What the window paints, in words: its colours and rotation.
  CString describe() const;
  // A tip over the whole window with the text; the window relays the pointer's messages to it from
  // then on (the tip is active).
  void showTip(const CString& text);
  const CString& tipText() const { return tipText_; }
  bool tipActive() const { return tipActive_; }
  CToolTipCtrl* tip() const { return tip_.get(); }
  // The image preview the window carries; no page shows it, so it is never made a window.
  CBgImagePreview& imagePreview() { return imagePreview_; }
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void paint(HDC dc, int width, int height) const;

  GdiplusSession gdiplus_;
  CWnd* owner_;
  int kind_ = kNothing;
  int rotation_ = 0;
  COLORREF colour1_ = 0;
  COLORREF colour2_ = 0;
  COLORREF colour3_ = 0;
  std::unique_ptr<CToolTipCtrl> tip_;
  CString tipText_;
  bool tipActive_ = false;
  CBgImagePreview imagePreview_;
};
