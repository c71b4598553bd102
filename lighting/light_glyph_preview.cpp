/*
 * Keeps the glyph size in the registry and paints a sample of the glyph at a given size. Reading
 * and writing both take their key from lightKey, so they meet in the same place and both fail when
 * no profile can be named. OnPaint hands the stored type, size and pen to DrawLightGlyph, which
 * fills the background, cuts a centred square out of the control and shrinks it by
 * GlyphSharePercent. The shape functions draw with the pen selected there and leave restoring the
 * device context to it.
 */
#include "lighting/light_glyph_preview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/host_helpers.h"
#include "hostapi/ed/drawing_window_colors.h"
#include "hostapi/ed/profile_manager.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/win/registry.h"

BEGIN_MESSAGE_MAP(CGlyphPreview, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr const wchar_t* kGlyphSizeValue = L"Glyph size";

// The profile's key below HKEY_CURRENT_USER, with "\Light"; empty when there is none.
std::wstring lightKey() {
  NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(L"CPROFILE");
  const auto* profile = variable != nullptr ? std::get_if<std::wstring>(&variable->value()) : nullptr;
  NyApProfileManager* profiles = nyApProfileManagerPtr();
  if (profile == nullptr || profiles == nullptr) return {};
  CString key;
  profiles->ProfileRegistryKey(key, profile->c_str());
  const std::wstring full = key.GetString();
  // The hive is passed separately to Open and Create, so the part up to the first backslash is cut
  // off: HKEY_CURRENT_USER\A\B gives A\B\Light.
  const size_t root = full.find(L'\\');
  if (full.empty() || root == std::wstring::npos) return {};
  return full.substr(root + 1) + L"\\Light";
}

void line(CDC& dc, int x0, int y0, int x1, int y1) {
  dc.MoveTo(x0, y0);
  dc.LineTo(x1, y1);
}

void ellipseAround(CDC& dc, int cx, int cy, int rx, int ry) {
  dc.Ellipse(cx - rx, cy - ry, cx + rx, cy + ry);
}

void drawPoint(CDC& dc, const CRect& square, const CRect& inset) {
  dc.Ellipse(&inset);
  const int r = inset.Height() / 2;
  const int cx = (square.left + square.right) / 2;
  const int cy = (square.top + square.bottom) / 2;
  // The cross passes the circle by half a radius. At size 100 a square of 200 gives r 50 and a
  // reach of 75, still inside the 100 from centre to edge.
  const int reach = static_cast<int>(1.5 * r);
  line(dc, cx, cy - reach, cx, cy + reach);
  line(dc, cx - reach, cy, cx + reach, cy);
}

void drawSpot(CDC& dc, const CRect& inset) {
  const int x0 = inset.left;
  const int h = inset.Height();
  const int cy = (inset.top + inset.bottom) / 2;
  // With h 100 the narrow ellipses are 4 by 16 in half axes and stand at 0, 12, 25 and 75; the
  // wide one at 100 is 10 by 33.
  const int rx = h / 22;
  const int ry = h / 6;
  const int x3 = x0 + static_cast<int>(0.75 * h);
  for (const int x : {x0, x0 + static_cast<int>(0.125 * h), x0 + static_cast<int>(0.25 * h), x3}) {
    ellipseAround(dc, x, cy, rx, ry);
  }
  ellipseAround(dc, x0 + h, cy, h / 10, h / 3);
  const POINT upper[] = {{x0, cy - ry}, {x3, cy - ry}, {x0 + h, cy - h / 3}};
  const POINT lower[] = {{x0, cy + ry}, {x3, cy + ry}, {x0 + h, cy + h / 3}};
  dc.Polyline(upper, 3);
  dc.Polyline(lower, 3);
}

void drawWeb(CDC& dc, const CRect& inset) {
  const int r = inset.Width() / 2;
  const int cx = inset.left + r;
  const int cy = inset.top + r;
  dc.SelectStockObject(WHITE_BRUSH);
  for (int i = 1; i <= 6; ++i) {
    // Steps of about 15 degrees up to 90. With r 50, step 4 gives a chord of half width 25, drawn
    // 43 above the centre and mirrored 43 below.
    const double a = i * 0.26179938333333336;
    const int half = static_cast<int>(r * std::cos(a));
    const int y = cy - static_cast<int>(r * std::sin(a));
    line(dc, cx - half, y, cx + half, y);
    line(dc, cx - half, 2 * cy - y, cx + half, 2 * cy - y);
  }
  // Spaces the half widths evenly up to the circle: r 35 gives d 10 and w 5, so 5, 15 and 25, then
  // the circle's own 35.
  const int d = static_cast<int>(std::lround(2.0 * r / 7));
  const int w = static_cast<int>(std::lround(d / 2.0));
  for (const int half : {w, w + d, w + 2 * d}) dc.Ellipse(cx - half, inset.top, cx + half, cy + r);
  dc.Ellipse(&inset);
}

}  // namespace

bool GetGlyphSizeFromProfile(DWORD* size) {
  const std::wstring key = lightKey();
  if (size == nullptr || key.empty()) return false;
  CRegKey light;
  if (light.Open(HKEY_CURRENT_USER, key.c_str(), KEY_READ) != ERROR_SUCCESS) return false;
  // Read into a local first, so the caller's value, perhaps a default, stays as it was on failure.
  DWORD value = 0;
  if (light.QueryDWORDValue(kGlyphSizeValue, value) != ERROR_SUCCESS) return false;
  *size = value;
  return true;
}

bool SetGlyphSizeInProfile(DWORD size) {
  const std::wstring key = lightKey();
  if (key.empty()) return false;
  CRegKey light;
  if (light.Create(HKEY_CURRENT_USER, key.c_str(), KEY_WRITE) != ERROR_SUCCESS) return false;
  return light.SetDWORDValue(kGlyphSizeValue, size) == ERROR_SUCCESS;
}

int GlyphSharePercent(int size) {
  return static_cast<int>(size * 0.35 + 15.0);
}

void DrawLightGlyph(CDC& dc, const CRect& client, int type, int size, COLORREF paperPen) {
  NyColorSettings main;
  NyColorSettingsEx extended;
  nyedGetCurrentColorsEx(&main, &extended);
  const bool paperSpace = getIntSysVar(L"TILEMODE") == 0 && getIntSysVar(L"CVPORT") == 1;
  const COLORREF background =
      paperSpace ? main.colors[kNyLayoutBackgroundColor] : main.colors[kNyModelBackgroundColor];
  // Paper space is tested before the type, so a web glyph takes the paper pen there too.
  const COLORREF ink = paperSpace          ? paperPen
                       : type == kGlyphWeb ? extended.colors[kNyWebLightGlyphColor]
                                           : main.colors[kNyLightGlyphColor];
  CPen pen(PS_SOLID, 1, ink);
  CPen* oldPen = dc.SelectObject(&pen);
  const HGDIOBJ oldBrush = dc.SelectStockObject(NULL_BRUSH);
  dc.FillSolidRect(&client, background);
  // The largest square centred in the rectangle.
  CRect square = client;
  const int shorten = std::abs(client.Width() - client.Height()) / 2;
  if (client.Width() > client.Height()) {
    // An odd difference leaves one pixel too many: 101 by 50 deflates by 25 to a width of 51, so
    // the right edge is set again from the height.
    square.DeflateRect(shorten, 0);
    square.right = square.left + client.Height();
  } else {
    square.DeflateRect(0, shorten);
    square.bottom = square.top + client.Width();
  }
  // Half of what the glyph leaves free, for each side. Size 50 has a share of 32, so a square of
  // 200 is inset by 68 and the glyph is 64 wide.
  const int inset = (100 - GlyphSharePercent(size)) * square.Width() / 200;
  CRect glyph = square;
  glyph.DeflateRect(inset, inset);
  if (type == kGlyphSpot) {
    drawSpot(dc, glyph);
  } else if (type == kGlyphWeb) {
    drawWeb(dc, glyph);
  } else {
    drawPoint(dc, square, glyph);
  }
  // The local pen has to leave the device context before its destructor deletes it.
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

// SetGlyph only stores its values, so a new type or size shows at the next paint; the caller has
// to invalidate the control.
void CGlyphPreview::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  DrawLightGlyph(dc, client, type_, size_, paperPen_);
}
