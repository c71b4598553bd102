#pragma once
// The module's resource library: every user-visible text, dialog, menu and bitmap comes from it.
#include <string>

#include "hostapi/win/types.h"

class ResourceLibrary {
 public:
  ResourceLibrary() = default;
  ~ResourceLibrary();
  ResourceLibrary(const ResourceLibrary&) = delete;
  ResourceLibrary& operator=(const ResourceLibrary&) = delete;

  // Loads the library on first use (a failed load is tried again next time); null when it cannot.
  HINSTANCE getResourceLibrary();
  // The text of a string id, or the message that the library could not be loaded.
  std::wstring loadResourceString(unsigned id);
  // Frees a loaded library and keeps the new name; loads nothing.
  void setResourceLibraryName(const std::wstring& fileName);
  const std::wstring& fileName() const { return fileName_; }
  bool isLoaded() const { return instance_ != nullptr; }

 private:
  void freeResourceLibrary();

  HINSTANCE instance_ = nullptr;
  std::wstring fileName_;
};
