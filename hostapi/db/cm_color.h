#pragma once
// A colour as the user picks it: a true colour (red, green, blue), an index of the host's palette, or
// a colour of a colour book (a true colour that also carries its book's and its own name).
#include <cstdint>
#include <string>

#include "hostapi/db/cm_entity_color.h"

class NyCmColor {
 public:
  NyCmColor() = default;
  static NyCmColor fromRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    NyCmColor c;
    c.method_ = NyCmEntityColor::kByColor;
    c.red_ = red, c.green_ = green, c.blue_ = blue;
    return c;
  }
  static NyCmColor fromIndex(int index) {
    NyCmColor c;
    c.method_ = NyCmEntityColor::kByACI;
    c.index_ = index;
    return c;
  }
  static NyCmColor none() {
    NyCmColor c;
    c.method_ = NyCmEntityColor::kNone;
    return c;
  }
  static NyCmColor fromBook(std::wstring bookName, std::wstring colorName, std::uint8_t red,
                            std::uint8_t green, std::uint8_t blue) {
    NyCmColor c = fromRGB(red, green, blue);
    c.bookName_ = std::move(bookName);
    c.colorName_ = std::move(colorName);
    return c;
  }
  // Makes it a true colour (method kByColor, 194); a colour book's names go.
  void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { *this = fromRGB(red, green, blue); }
  // The colour as the database keeps it: the method, and red, green and blue for a true colour or
  // the index for a colour by index.
  NyCmEntityColor entityColor() const {
    if (method_ == NyCmEntityColor::kByColor) return NyCmEntityColor(red_, green_, blue_);
    if (method_ == NyCmEntityColor::kByACI) return NyCmEntityColor::fromIndex(std::int16_t(index_));
    return NyCmEntityColor::withMethod(method_);
  }
  NyCmEntityColor::ColorMethod colorMethod() const { return method_; }
  bool isByColor() const { return method_ == NyCmEntityColor::kByColor; }
  bool isByACI() const { return method_ == NyCmEntityColor::kByACI; }
  std::uint8_t red() const { return red_; }
  std::uint8_t green() const { return green_; }
  std::uint8_t blue() const { return blue_; }
  int colorIndex() const { return index_; }
  // Empty for a colour that is not of a colour book.
  const std::wstring& bookName() const { return bookName_; }
  const std::wstring& colorName() const { return colorName_; }
  bool hasColorBookName() const { return !bookName_.empty() && !colorName_.empty(); }

  bool operator==(const NyCmColor&) const = default;

 private:
  NyCmEntityColor::ColorMethod method_ = NyCmEntityColor::kByLayer;
  std::uint8_t red_ = 0, green_ = 0, blue_ = 0;
  int index_ = 256;
  std::wstring bookName_;
  std::wstring colorName_;
};
