#pragma once
// The host's properties palette as a COM object: shown (or hidden) on request; its window is the
// frame's control bar titled "PROPERTIES", which shows the properties of the pick-first set.
#include "hostapi/com/com_types.h"
#include "hostapi/com/guid.h"
#include "hostapi/com/unknown.h"

inline constexpr CLSID CLSID_NyPropertiesPalette{
    0x2faa8bea, 0xab1b, 0x479a, {0x97, 0xb2, 0x6e, 0x7a, 0xab, 0x38, 0x75, 0x0e}};

struct INyPropertiesPalette : IUnknown {
  static constexpr IID iid{0x0cc0ced7, 0x7d69, 0x490b, {0xa8, 0x4b, 0xa7, 0x50, 0x06, 0x74, 0xa2, 0x9c}};
  virtual HRESULT ShowPropertiesPalette(VARIANT_BOOL show) = 0;
};
