#pragma once
// The host's material-tool object: a request to the MATERIALASSIGN command to apply a material.
// Every object made is a view of one request record of the process: a caller posts a request (name,
// whether to apply that material or the ByLayer one, posted), the command takes it (taken) and
// clears both flags. The class lives in process only; another process cannot post a request.
#include "hostapi/com/bstr.h"
#include "hostapi/com/com_types.h"
#include "hostapi/com/guid.h"
#include "hostapi/com/unknown.h"

inline constexpr CLSID CLSID_NyMaterialTool{
    0x6c1f2a40, 0x93b5, 0x4d7e, {0x8a, 0x21, 0x5e, 0x0b, 0x7d, 0x44, 0x19, 0xc3}};

struct INyMaterialTool : IUnknown {
  static constexpr IID iid{0x6c1f2a41, 0x93b5, 0x4d7e, {0x8a, 0x21, 0x5e, 0x0b, 0x7d, 0x44, 0x19, 0xc3}};
  // The caller frees the name (SysFreeString).
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_UseNamedMaterial(VARIANT_BOOL* use) = 0;
  virtual HRESULT put_UseNamedMaterial(VARIANT_BOOL use) = 0;
  virtual HRESULT get_RequestPosted(VARIANT_BOOL* posted) = 0;
  virtual HRESULT put_RequestPosted(VARIANT_BOOL posted) = 0;
  virtual HRESULT get_RequestTaken(VARIANT_BOOL* taken) = 0;
  virtual HRESULT put_RequestTaken(VARIANT_BOOL taken) = 0;
};
