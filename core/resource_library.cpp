/*
 * Loads a resource library by file name when it is first needed and owns the handle until the name
 * changes or the object is destroyed.
 */
#include "core/resource_library.h"

#include "hostapi/win/resource_library.h"
#include "hostapi/win/text.h"

ResourceLibrary::~ResourceLibrary() { freeResourceLibrary(); }

HINSTANCE ResourceLibrary::getResourceLibrary() {
  if (instance_ == nullptr && !fileName_.empty()) {
    instance_ = NyUtResource::loadDll(fileName_.c_str(), 0, nullptr);
  }
  return instance_;
}

std::wstring ResourceLibrary::loadResourceString(unsigned id) {
  HINSTANCE instance = getResourceLibrary();
  if (instance == nullptr) {
    return Korb::formatText(L"Resource dll: \"%s\" could not be loaded.", fileName_.c_str());
  }
  std::wstring text;
  NyRxResourceInstance(instance).loadString(id, text);
  return text;
}

void ResourceLibrary::setResourceLibraryName(const std::wstring& fileName) {
  // Freeing resets the handle to null, which makes the next getResourceLibrary call load from the
  // new name. Handles obtained earlier must not be used after this.
  freeResourceLibrary();
  fileName_ = fileName;
}

void ResourceLibrary::freeResourceLibrary() {
  if (instance_ != nullptr) {
    NyUtResource::freeDll(instance_);
    instance_ = nullptr;
  }
}
