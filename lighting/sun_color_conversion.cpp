/*
 * Translates colours both ways, trying the book colour first, then the index, then red, green and
 * blue. A null object is refused with E_POINTER before anything is touched.
 */
#include "lighting/sun_color_conversion.h"

#include <cstdint>

#include "hostapi/com/com_bstr.h"

namespace {

// Clamps before narrowing: 300 becomes 255, where a bare cast would wrap it to 44.
std::uint8_t colorPart(long value) {
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace

HRESULT ColorFromComColor(INyCmColorObject* object, NyCmColor& color) {
  if (object == nullptr) return E_POINTER;
  CComBSTR book;
  CComBSTR name;
  object->get_BookName(&book);
  object->get_ColorName(&name);
  // The getters' results are not checked, so these defaults stand for a value that a getter leaves
  // unset.
  long method = kNyCmColorMethodNone, red = 0, green = 0, blue = 0, index = 256;
  object->get_ColorMethod(&method);
  object->get_Red(&red);
  object->get_Green(&green);
  object->get_Blue(&blue);
  object->get_ColorIndex(&index);
  // Both names are needed; with one missing, the method decides.
  if (!book.empty() && !name.empty()) {
    color = NyCmColor::fromBook(book.str(), name.str(), colorPart(red), colorPart(green), colorPart(blue));
  } else if (method == kNyCmColorMethodByIndex) {
    color = NyCmColor::fromIndex(static_cast<int>(index));
  } else if (method == kNyCmColorMethodByRGB) {
    color = NyCmColor::fromRGB(colorPart(red), colorPart(green), colorPart(blue));
  } else {
    color = NyCmColor::none();
  }
  return S_OK;
}

HRESULT ComColorFromColor(INyCmColorObject* object, const NyCmColor& color) {
  if (object == nullptr) return E_POINTER;
  // Tested first so that the book and colour names are passed on along with the components.
  if (color.hasColorBookName()) {
    return object->SetColorBookColor(CComBSTR(color.bookName()), CComBSTR(color.colorName()), color.red(),
                                     color.green(), color.blue());
  }
  if (color.isByACI()) return object->put_ColorIndex(color.colorIndex());
  if (color.isByColor()) return object->SetRGB(color.red(), color.green(), color.blue());
  return S_OK;
}
