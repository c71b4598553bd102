#pragma once
// The light glyph settings: the glyph size kept in the user profile, and the preview that draws a
// glyph of the chosen type and size in the drawing window's colours.
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/gdi.h"

// Reads the "Glyph size" of the current profile's "\Light" key; false without it.
bool GetGlyphSizeFromProfile(DWORD* size);
// Writes it; false when the profile or its key cannot be had.
bool SetGlyphSizeInProfile(DWORD size);

// The glyph types of the preview.
inline constexpr int kGlyphPoint = 0;
inline constexpr int kGlyphSpot = 1;
inline constexpr int kGlyphWeb = 3;

// Draws the glyph into the client rectangle: background and pen from the drawing window colours (the
// layout's paper and `paperPen` in a layout's paper space).
void DrawLightGlyph(CDC& dc, const CRect& client, int type, int size, COLORREF paperPen);
// The share of the drawing square the glyph takes, in percent: 15 at size 0, 50 at size 100.
int GlyphSharePercent(int size);

class CGlyphPreview : public CStatic {
 public:
  void SetGlyph(int type, int size) {
    type_ = type;
    size_ = size;
  }
  int glyphType() const { return type_; }
  int glyphSize() const { return size_; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  int size_ = 50;
  int type_ = kGlyphPoint;
  COLORREF paperPen_ = RGB(0, 0, 0);
};
