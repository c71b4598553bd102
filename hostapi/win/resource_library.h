#pragma once
// Resource libraries: data files of strings, dialog templates, menus, bitmaps, XML and RCDATA resources that
// the host loads by bare file name from its resource folder. Loads are counted per file.
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

class KORB_API NyUtResource {
 public:
  // The library's instance handle, or null when the file is not in the resource folder or is not a
  // resource library. A name with a folder in it is refused: resources are found by name only.
  static HINSTANCE loadDll(const wchar_t* fileName, DWORD flags = 0, void* callback = nullptr);
  static bool freeDll(HINSTANCE instance);
};

// Reads resources of a loaded library.
class KORB_API NyRxResourceInstance {
 public:
  explicit NyRxResourceInstance(HINSTANCE instance) : instance_(instance) {}
  HINSTANCE handle() const { return instance_; }
  // The string of the id; false (and an empty text) when the library has none.
  bool loadString(unsigned id, std::wstring& text) const;
  // A resource of a named type ("XML", "DIALOG", "BITMAP", "RCDATA", ...) as its bytes (a dialog
  // template or a bitmap as its JSON text); false when there is none.
  bool loadData(const wchar_t* type, unsigned id, std::string& bytes) const;

 private:
  HINSTANCE instance_;
};
