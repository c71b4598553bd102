/*
 * Wraps GDI handles in objects whose lifetime bounds that of the handle. Pens, brushes and bitmaps
 * pass each newly created handle to Attach, and the base destructor deletes it. Drawing goes
 * through CDC, whose inline methods hand m_hDC to the global function of the like name; the ::
 * prefix is what reaches that function past the member. An object selected into a context must
 * outlive its selection, so select the former object back before the new one is destroyed.
 */
#pragma once
// MFC's drawing classes: pens, brushes and bitmaps that delete what they made, and device contexts
// (a memory one, a window's, and the one of a paint pass) over the GDI functions.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/font.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/win/gdi_drawing.h"
#include "hostapi/win/gdi_icon.h"

class KORB_API CGdiObject {
 public:
  CGdiObject() = default;
  // No flag tells a created handle from an attached one, so an attached handle is deleted here as
  // well; call Detach first to keep it.
  virtual ~CGdiObject() { DeleteObject(); }
  // A copy would hold the same handle and both destructors would delete it.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  BOOL DeleteObject();
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Answers the number of bytes stored in `buffer`, 0 on failure.
  int GetObject(int size, void* buffer) const { return ::GetObjectW(m_hObject, size, buffer); }

  HGDIOBJ m_hObject = nullptr;
};

class KORB_API CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor cannot answer the BOOL, so a failed creation shows only as a null handle from
  // GetSafeHandle.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class KORB_API CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // Explicit because a COLORREF is a plain number, which could otherwise turn into a brush
  // unnoticed.
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class KORB_API CBitmap : public CGdiObject {
 public:
  // Rows in `bits` are padded to 16 bits: a one-bit row 17 pixels wide takes 4 bytes. With null
  // `bits` the pixels are undefined.
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitCount, bits));
  }
  // A 32-bit bitmap of the size, zero-filled.
  BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
  int GetBitmap(BITMAP* description) const { return GetObject(sizeof(BITMAP), description); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class KORB_API CDC {
 public:
  CDC() = default;
  // Virtual, so that deleting through a CDC pointer also runs the destructors of the window and
  // paint contexts below.
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  // A null `dc` asks for a context compatible with the screen. A new memory context holds a
  // one-by-one monochrome bitmap, so select a real bitmap before drawing.
  BOOL CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr));
  }
  BOOL DeleteDC();
  BOOL Attach(HDC dc);
  HDC Detach();
  // A stand-in for a context the caller does not own; it lives until the context is released.
  static CDC* FromHandle(HDC dc);

  // Answers the object selected before; keep it to put it back.
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  // Stock objects need no deletion, which makes them handy for displacing a pen or brush about to
  // be destroyed.
  HGDIOBJ SelectStockObject(int object) { return ::SelectObject(m_hDC, GetStockObject(object)); }
  int SaveDC() { return ::SaveDC(m_hDC); }
  // Takes the number SaveDC answered, or -1 for the latest save. Restoring 1 after saves 1 and 2
  // discards both.
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

  COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }

  COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  CPoint MoveTo(int x, int y);
  // The end point is not drawn: from (0, 0) to (5, 0) sets x 0 to 4. The current position still
  // moves to the end.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  // Outlined with the selected pen and filled with the selected brush. Right and bottom are
  // excluded, so (0, 0, 10, 10) covers 0 to 9.
  BOOL Rectangle(int left, int top, int right, int bottom) {
    return ::Rectangle(m_hDC, left, top, right, bottom);
  }
  BOOL Rectangle(LPCRECT rect) {
    return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
  }
  BOOL Ellipse(int left, int top, int right, int bottom) {
    return ::Ellipse(m_hDC, left, top, right, bottom);
  }
  BOOL Ellipse(LPCRECT rect) { return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
  void FillRect(LPCRECT rect, CBrush* brush) {
    ::FillRect(m_hDC, rect, brush != nullptr ? HBRUSH(*brush) : nullptr);
  }
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int width, int height, COLORREF color);
  // Draws a border one unit wide with the brush given; the selected pen plays no part.
  void FrameRect(LPCRECT rect, CBrush* brush) {
    ::FrameRect(m_hDC, rect, brush != nullptr ? HBRUSH(*brush) : nullptr);
  }
  void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
  // `source` may be null for operations that read no source, such as PATCOPY or BLACKNESS.
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD operation) {
    return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sourceX, sourceY,
                    operation);
  }
  // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
  BOOL DrawIcon(int x, int y, HICON icon) {
    return ::DrawIconEx(m_hDC, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
  }

  // `length` counts characters, not bytes, and the text needs no terminating null.
  BOOL TextOut(int x, int y, LPCTSTR text, int length) { return ::TextOutW(m_hDC, x, y, text, length); }
  BOOL TextOut(int x, int y, const CString& text) {
    return TextOut(x, y, text.GetString(), text.GetLength());
  }
  // A length of -1 means null-terminated text. With DT_CALCRECT nothing is drawn and `rect` is
  // changed to the size needed.
  int DrawText(LPCTSTR text, int length, LPRECT rect, UINT format) {
    return ::DrawTextW(m_hDC, text, length, rect, format);
  }
  int DrawText(const CString& text, LPRECT rect, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rect, format);
  }
  CSize GetTextExtent(LPCTSTR text, int length) const;
  CSize GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
  BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }

 private:
  bool owned_ = false;
};

// A window's context for as long as the object lives.
class KORB_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
  ~CClientDC() override;

 protected:
  // Kept because releasing a window's context takes the window handle as well as the context.
  HWND window_ = nullptr;
};

// Obtains and releases its context just as CClientDC does.
class KORB_API CWindowDC : public CClientDC {
 public:
  explicit CWindowDC(CWnd* window) : CClientDC(window) {}
};

// The context of a paint pass (BeginPaint to EndPaint).
class KORB_API CPaintDC : public CDC {
 public:
  // Belongs in a WM_PAINT handler, once per message, since beginning the pass clears the window's
  // update region.
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

  // Filled when the pass begins and needed again to end it, so leave it unchanged; rcPaint bounds
  // the area to redraw.
  PAINTSTRUCT m_ps;

 private:
  HWND window_ = nullptr;
};
