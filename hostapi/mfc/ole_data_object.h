#pragma once
// MFC's wrapper of an OLE data object: attached to a data object (released at the end or not, as
// the caller says) or to the clipboard's, asked whether a format is there and for its data.
#include "hostapi/com/data_object.h"
#include "hostapi/korb_api.h"

class KORB_API COleDataObject {
 public:
  COleDataObject() = default;
  ~COleDataObject() { Release(); }
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  // Takes the object without adding a reference; with `autoRelease` it releases one at the end.
  void Attach(IDataObject* data, BOOL autoRelease = TRUE);
  IDataObject* Detach();
  void Release();
  // The clipboard's data object; false when the clipboard cannot be had.
  BOOL AttachClipboard();
  // Global memory, or any medium the format description names.
  BOOL IsDataAvailable(CLIPFORMAT format, FORMATETC* description = nullptr);
  // A new global block with the data, which the caller frees; null when it cannot be had.
  HGLOBAL GetGlobalData(CLIPFORMAT format, FORMATETC* description = nullptr);
  BOOL GetData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* description = nullptr);
  IDataObject* GetIDataObject(BOOL addRef);

 private:
  FORMATETC describe(CLIPFORMAT format, const FORMATETC* description, DWORD media) const;

  IDataObject* data_ = nullptr;
  bool autoRelease_ = false;
};
