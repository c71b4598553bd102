#pragma once
// Creation of COM objects by class id. Every class of the stand-in lives in process.
#include "hostapi/com/unknown.h"

enum CLSCTX : DWORD {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_INPROC_HANDLER = 0x2,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_REMOTE_SERVER = 0x10,
  CLSCTX_SERVER = 0x15,
  CLSCTX_ALL = 0x17,
};

// REGDB_E_CLASSNOTREG for an unknown class or a context without in-process servers,
// CLASS_E_NOAGGREGATION when an outer object is given.
KORB_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
