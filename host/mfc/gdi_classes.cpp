#include <map>
#include <memory>

#include "hostapi/mfc/gdi.h"

namespace {

// What FromHandle hands out for contexts and objects the caller does not own. Stand-ins of
// objects are kept per handle and never delete what they stand for.
template <class T, class Handle>
T* standIn(Handle handle) {
  static auto* all = new std::map<Handle, std::unique_ptr<T>>;
  std::unique_ptr<T>& object = (*all)[handle];
  if (object == nullptr) {
    object = std::make_unique<T>();
  }
  return object.get();
}

template <class T>
T* objectFor(HGDIOBJ handle) {
  if (handle == nullptr) {
    return nullptr;
  }
  T* object = standIn<T, HGDIOBJ>(handle);
  object->m_hObject = handle;
  return object;
}

}  // namespace

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) {
    return FALSE;
  }
  const BOOL deleted = ::DeleteObject(m_hObject);
  // Forgotten even when the deletion fails, so a second call returns FALSE.
  m_hObject = nullptr;
  return deleted;
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (m_hObject != nullptr || object == nullptr) {
    return FALSE;
  }
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

// The context is not consulted: the bitmap always has one plane of 32 bits per pixel.
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  return Attach(::CreateBitmap(width, height, 1, 32, nullptr));
}

CDC::~CDC() {
  if (owned_) {
    DeleteDC();
  }
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) {
    return FALSE;
  }
  const BOOL deleted = ::DeleteDC(m_hDC);
  m_hDC = nullptr;
  // Cleared with the handle, so the destructor does not delete a second time.
  owned_ = false;
  return deleted;
}

BOOL CDC::Attach(HDC dc) {
  if (m_hDC != nullptr || dc == nullptr) {
    return FALSE;
  }
  m_hDC = dc;
  owned_ = true;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  owned_ = false;
  return dc;
}

CDC* CDC::FromHandle(HDC dc) {
  if (dc == nullptr) {
    return nullptr;
  }
  CDC* object = standIn<CDC, HDC>(dc);
  // Sets the handle without setting owned_, unlike Attach, since the context belongs to someone
  // else.
  object->m_hDC = dc;
  return object;
}

// The stand-ins answer what was selected before, as MFC's temporary objects do.
CPen* CDC::SelectObject(CPen* pen) {
  return objectFor<CPen>(::SelectObject(m_hDC, pen != nullptr ? pen->m_hObject : nullptr));
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return objectFor<CBrush>(::SelectObject(m_hDC, brush != nullptr ? brush->m_hObject : nullptr));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return objectFor<CBitmap>(::SelectObject(m_hDC, bitmap != nullptr ? bitmap->m_hObject : nullptr));
}
CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(
      static_cast<HFONT>(::SelectObject(m_hDC, font != nullptr ? font->m_hObject : nullptr)));
}

CPoint CDC::MoveTo(int x, int y) {
  POINT previous{};
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  // The brush lives for this one call, so repeated fills do not pile up GDI objects.
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(m_hDC, rect, brush);
  ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
  // Right and bottom are exclusive: 10, 20 with size 30 by 40 becomes {10, 20, 40, 60}.
  const RECT rect{x, y, x + width, y + height};
  FillSolidRect(&rect, color);
}

CSize CDC::GetTextExtent(LPCTSTR text, int length) const {
  SIZE size{};
  ::GetTextExtentPoint32W(m_hDC, text, length, &size);
  return size;
}

CClientDC::CClientDC(CWnd* window) : window_(window != nullptr ? window->m_hWnd : nullptr) {
  Attach(::GetDC(window_));
}

CClientDC::~CClientDC() {
  ::ReleaseDC(window_, Detach());
}

CPaintDC::CPaintDC(CWnd* window) : window_(window != nullptr ? window->m_hWnd : nullptr) {
  Attach(::BeginPaint(window_, &m_ps));
}

// Detaching first keeps the base destructor from calling DeleteDC on a context that EndPaint has
// to give back.
CPaintDC::~CPaintDC() {
  Detach();
  ::EndPaint(window_, &m_ps);
}
