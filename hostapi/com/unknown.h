#pragma once
// The root interfaces: reference counting and interface queries, and the automation interface that
// objects handed around in VARIANTs expose.
#include "hostapi/com/guid.h"

struct IUnknown {
  static constexpr IID iid{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

  template <class Interface>
  HRESULT QueryInterface(Interface** object) {
    return QueryInterface(Interface::iid, reinterpret_cast<void**>(object));
  }

 protected:
  ~IUnknown() = default;
};

// The stand-in offers no late binding: the interface only marks objects that may travel as VT_DISPATCH.
struct IDispatch : IUnknown {
  static constexpr IID iid{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

 protected:
  ~IDispatch() = default;
};

inline constexpr const IID& IID_IUnknown = IUnknown::iid;
inline constexpr const IID& IID_IDispatch = IDispatch::iid;
