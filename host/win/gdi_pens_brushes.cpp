// Pens, brushes, the stock objects and the system colours.
#include <array>
#include <cstring>
#include <cwchar>
#include <memory>

#include "host/win/gdi_dc_object.h"
#include "hostapi/mfc/font.h"

namespace {

// Follows GetObject's protocol: a null buffer asks for the size, a buffer that is too small gets 0
// and is left unwritten, and otherwise the whole structure is copied and its size returned.
template <class Description>
int copyDescription(const Description& description, int bufferSize, void* buffer) {
  constexpr int size = static_cast<int>(sizeof(Description));
  if (buffer == nullptr) {
    return size;
  }
  if (bufferSize < size) {
    return 0;
  }
  std::memcpy(buffer, &description, sizeof description);
  return size;
}

// A width below 1 becomes 1, so a pen asked for with width 0 still draws one pixel wide. The
// colour's top byte is dropped: 0x02FF0000 is kept as 0x00FF0000.
std::unique_ptr<HPEN__> makePen(int style, int width, COLORREF color) {
  auto pen = std::make_unique<HPEN__>();
  pen->style = style;
  pen->width = width < 1 ? 1 : width;
  pen->color = color & 0x00FFFFFF;
  return pen;
}

std::unique_ptr<HBRUSH__> makeBrush(UINT style, COLORREF color) {
  auto brush = std::make_unique<HBRUSH__>();
  brush->style = style;
  brush->color = color & 0x00FFFFFF;
  return brush;
}

// The negative height asks for a character height of 11 rather than a cell height.
HFONT makeStockFont(const wchar_t* face) {
  LOGFONTW description;
  description.lfHeight = -11;
  std::wcsncpy(description.lfFaceName, face, kFaceNameLength - 1);
  return CreateFontIndirectW(&description);
}

// The colours of the host's classic scheme, by system colour index.
constexpr std::array<COLORREF, 31> kSystemColours = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240)};

// Both arrays are indexed directly by the Win32 number. Slots that stock() does not fill stay
// null, which GetStockObject passes on as "no such object".
struct StockObjects {
  std::array<HGDIOBJ, 18> objects{};
  std::array<HGDIOBJ, kSystemColours.size()> systemBrushes{};
};

// Ownership moves to the table; the caller keeps just the handle.
HGDIOBJ add(std::unique_ptr<Korb::GdiObject> object) {
  return Korb::addGdiObject(std::move(object));
}

// Built once, on the first call, and not deleted afterwards. Everything is made in one step, so
// repeated requests for the same stock object or system brush give the same handle, and
// isStockObject can recognise it by comparing addresses.
const StockObjects& stock() {
  static const StockObjects* instance = [] {
    auto* made = new StockObjects;
    made->objects[WHITE_BRUSH] = add(makeBrush(BS_SOLID, RGB(255, 255, 255)));
    made->objects[LTGRAY_BRUSH] = add(makeBrush(BS_SOLID, RGB(192, 192, 192)));
    made->objects[GRAY_BRUSH] = add(makeBrush(BS_SOLID, RGB(128, 128, 128)));
    made->objects[DKGRAY_BRUSH] = add(makeBrush(BS_SOLID, RGB(64, 64, 64)));
    made->objects[BLACK_BRUSH] = add(makeBrush(BS_SOLID, RGB(0, 0, 0)));
    made->objects[NULL_BRUSH] = add(makeBrush(BS_NULL, 0));
    made->objects[WHITE_PEN] = add(makePen(PS_SOLID, 1, RGB(255, 255, 255)));
    made->objects[BLACK_PEN] = add(makePen(PS_SOLID, 1, RGB(0, 0, 0)));
    made->objects[NULL_PEN] = add(makePen(PS_NULL, 1, 0));
    made->objects[ANSI_VAR_FONT] = makeStockFont(L"MS Sans Serif");
    made->objects[SYSTEM_FONT] = makeStockFont(L"System");
    made->objects[DEFAULT_GUI_FONT] = makeStockFont(L"MS Shell Dlg");
    for (size_t i = 0; i < kSystemColours.size(); ++i) {
      made->systemBrushes[i] = add(makeBrush(BS_SOLID, kSystemColours[i]));
    }
    return made;
  }();
  return *instance;
}

}  // namespace

int HPEN__::describe(int bufferSize, void* buffer) const {
  LOGPEN description;
  description.lopnStyle = static_cast<UINT>(style);
  // A pen's width travels in the x member of a POINT; y is set to 0.
  description.lopnWidth = {width, 0};
  description.lopnColor = color;
  return copyDescription(description, bufferSize, buffer);
}

int HBRUSH__::describe(int bufferSize, void* buffer) const {
  LOGBRUSH description;
  description.lbStyle = style;
  description.lbColor = color;
  return copyDescription(description, bufferSize, buffer);
}

// Null has to be turned away first: the unfilled slots of the stock array hold null and would
// otherwise match it.
bool Korb::isStockObject(HGDIOBJ object) {
  if (object == nullptr) {
    return false;
  }
  for (HGDIOBJ known : stock().objects) {
    if (known == object) {
      return true;
    }
  }
  for (HGDIOBJ known : stock().systemBrushes) {
    if (known == object) {
      return true;
    }
  }
  return false;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Only these four styles are supported; another style gives null and adds nothing to the table.
  if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) {
    return nullptr;
  }
  return static_cast<HPEN>(add(makePen(style, width, color)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(add(makeBrush(BS_SOLID, color)));
}

HGDIOBJ GetStockObject(int object) {
  // The range check keeps the index inside the array. A number within range can still give null
  // when its slot has no object.
  if (object < 0 || object >= static_cast<int>(stock().objects.size())) {
    return nullptr;
  }
  return stock().objects[static_cast<size_t>(object)];
}

DWORD GetSysColor(int index) {
  // The 0 for an index out of range is also black, the value of index 1, so the result alone does
  // not tell the two apart.
  if (index < 0 || index >= static_cast<int>(kSystemColours.size())) {
    return 0;
  }
  return kSystemColours[static_cast<size_t>(index)];
}

// Hands out the shared brush made by stock() rather than a new one, so isStockObject is true for
// it.
HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= static_cast<int>(kSystemColours.size())) {
    return nullptr;
  }
  return static_cast<HBRUSH>(stock().systemBrushes[static_cast<size_t>(index)]);
}
