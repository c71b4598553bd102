#pragma once
// A static text drawn in colours of its own: text and background colour, the text moved by an offset,
// or an icon centred in its place.
#include <memory>

#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/font.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/win/gdi_icon.h"

class CXColorStatic : public CStatic {
 public:
  CXColorStatic();

  void SetTextColor(COLORREF color) { textColor_ = color; }
  // A new brush of the colour replaces the one the background was filled with.
  void SetBackgroundColor(COLORREF color);
  void SetTextOffsets(int x, int y) {
    xOffset_ = x;
    yOffset_ = y;
  }
  // Shown instead of the text; the caller keeps it.
  void SetIcon(HICON icon) { icon_ = icon; }

  COLORREF textColor() const { return textColor_; }
  COLORREF backgroundColor() const { return backgroundColor_; }
  const CFont* font() const { return font_.get(); }

  void PreSubclassWindow() override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void drawText(CDC& dc, const CRect& client);
  UINT textFormat() const;

  std::unique_ptr<CFont> font_;
  COLORREF textColor_;
  COLORREF backgroundColor_;
  CBrush background_;
  int xOffset_ = 0;
  int yOffset_ = 0;
  HICON icon_ = nullptr;
};
