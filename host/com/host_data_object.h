#pragma once
// The host's own data objects, as a drag source or the clipboard makes them, and the bytes of a
// UTF-16 text as they travel in global memory.
#include <string>
#include <vector>

#include "hostapi/com/com_ptr.h"
#include "hostapi/com/data_object.h"
#include "hostapi/korb_api.h"

namespace Korb {

struct OfferedData {
  CLIPFORMAT format = 0;
  std::string bytes;
  DWORD media = TYMED_HGLOBAL;  // TYMED_HGLOBAL, TYMED_ISTREAM or both
};

// A data object offering each format's bytes on its media; "dataObjectGetData" makes GetData fail.
KORB_API CComPtr<IDataObject> makeDataObject(const std::vector<OfferedData>& offered);
// Two bytes a character, low byte first; with the terminating zero when asked.
KORB_API std::string wideTextBytes(const std::wstring& text, bool withZero = true);

}  // namespace Korb
