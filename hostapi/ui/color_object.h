#pragma once
// The host's colour COM object: a colour as its property pages and dialogs pass it around, by colour
// method (194 true colour, 195 palette index, 200 none), red, green and blue, index, or a colour book
// colour by book and colour name.
#include "hostapi/com/bstr.h"
#include "hostapi/com/unknown.h"

inline constexpr long kNyCmColorMethodByRGB = 194;
inline constexpr long kNyCmColorMethodByIndex = 195;
inline constexpr long kNyCmColorMethodNone = 200;

struct INyCmColorObject : IDispatch {
  static constexpr IID iid{0x3C282526, 0xB9FD, 0x4131, {0x9B, 0x76, 0xCB, 0xCE, 0xE8, 0xB9, 0x4A, 0xCF}};

  virtual HRESULT get_ColorMethod(long* method) = 0;
  // E_INVALIDARG for a method other than 194, 195 and 200.
  virtual HRESULT put_ColorMethod(long method) = 0;
  virtual HRESULT get_ColorIndex(long* index) = 0;
  // Makes the colour a palette index; E_INVALIDARG outside 0 to 256.
  virtual HRESULT put_ColorIndex(long index) = 0;
  virtual HRESULT get_Red(long* red) = 0;
  virtual HRESULT get_Green(long* green) = 0;
  virtual HRESULT get_Blue(long* blue) = 0;
  // Makes the colour a true colour; E_INVALIDARG for a part outside 0 to 255. Forgets a book colour.
  virtual HRESULT SetRGB(long red, long green, long blue) = 0;
  // Empty texts when the colour is no book colour.
  virtual HRESULT get_BookName(BSTR* name) = 0;
  virtual HRESULT get_ColorName(BSTR* name) = 0;
  // A colour of a colour book, kept by its names as a true colour of the red, green and blue given.
  virtual HRESULT SetColorBookColor(BSTR bookName, BSTR colorName, long red, long green, long blue) = 0;

 protected:
  ~INyCmColorObject() = default;
};

// The colour object's class, made with CoCreateInstance; a new object has method 200.
inline constexpr CLSID CLSID_NyCmColorObject{
    0xD97EB149, 0x1A3D, 0x46FD, {0x81, 0x3B, 0x59, 0xEF, 0xCE, 0x6E, 0x46, 0xB9}};
