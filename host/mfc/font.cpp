#include "hostapi/mfc/font.h"

#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>

#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_object_table.h"
#include "hostapi/mfc/window_messages.h"
#include "hostapi/mfc/wnd.h"

namespace Korb {

namespace {

class FontObject final : public GdiObject {
 public:
  explicit FontObject(const LOGFONTW& description) : description_(description) {}
  // A null buffer asks for the size needed, and a buffer that is too small gets nothing and
  // answers 0.
  int describe(int bufferSize, void* buffer) const override {
    constexpr int size = static_cast<int>(sizeof(LOGFONTW));
    if (buffer == nullptr) {
      return size;
    }
    if (bufferSize < size) {
      return 0;
    }
    std::memcpy(buffer, &description_, sizeof description_);
    return size;
  }

 private:
  LOGFONTW description_;
};

// The CFont objects FromHandle gave for fonts no CFont of the caller's holds; they live as long as
// the host.
struct FontStandIns {
  std::mutex mutex;
  std::map<HFONT, std::unique_ptr<CFont>> fonts;
};

FontStandIns& standIns() {
  static FontStandIns instance;
  return instance;
}

}  // namespace

bool isFont(HGDIOBJ object) {
  return findGdiObjectOf<FontObject>(object) != nullptr;
}

}  // namespace Korb

HFONT CreateFontIndirectW(const LOGFONTW* description) {
  if (description == nullptr) {
    return nullptr;
  }
  LOGFONTW copy = *description;
  // The caller's face name may fill the whole array, so the copy is always terminated.
  copy.lfFaceName[kFaceNameLength - 1] = L'\0';
  return static_cast<HFONT>(Korb::addGdiObject(std::make_unique<Korb::FontObject>(copy)));
}

// 8 points at the host's 96 dots per inch: 11 pixels, as the host's dialog units are measured.
HFONT nyuiDialogFont() {
  // Made once, on the first call, and shared by all callers, so none of them should delete it.
  static const HFONT font = [] {
    LOGFONTW description;
    // Negative means the height of the characters rather than of the cell: 8 * 96 / 72 = 10.67,
    // rounded to 11.
    description.lfHeight = -11;
    std::wcsncpy(description.lfFaceName, L"MS Shell Dlg 2", kFaceNameLength - 1);
    return CreateFontIndirectW(&description);
  }();
  return font;
}

CFont::~CFont() {
  if (owned_ && m_hObject != nullptr) {
    DeleteObject(m_hObject);
  }
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* description) {
  // A second call fails rather than losing the font already held.
  if (m_hObject != nullptr) {
    return FALSE;
  }
  m_hObject = CreateFontIndirectW(description);
  owned_ = m_hObject != nullptr;
  return owned_ ? TRUE : FALSE;
}

int CFont::GetLogFont(LOGFONTW* description) const {
  return GetObjectW(m_hObject, static_cast<int>(sizeof(LOGFONTW)), description);
}

// The same handle gives the same pointer each time, and the caller must not delete it.
CFont* CFont::FromHandle(HFONT font) {
  if (font == nullptr) {
    return nullptr;
  }
  Korb::FontStandIns& all = Korb::standIns();
  const std::lock_guard lock(all.mutex);
  std::unique_ptr<CFont>& standIn = all.fonts[font];
  if (standIn == nullptr) {
    standIn = std::make_unique<CFont>();
    standIn->m_hObject = font;
  }
  return standIn.get();
}

// A null font sends a null handle.
void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}
