#pragma once
// A COM object for tests that counts its references and is never deleted through them.
#include "hostapi/com/unknown.h"

struct ComProbe final : IDispatch {
  ULONG references = 0;
  bool dispatch = true;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || (dispatch && iid == IID_IDispatch)) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
};
