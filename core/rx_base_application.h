#pragma once
// The bottom layer of the application object: its resource library, its registration with the host
// and the named service it offers.
#include <deque>
#include <string>

#include "core/resource_library.h"

class NyRxClass;

class RxBaseApplication {
 public:
  RxBaseApplication() = default;
  RxBaseApplication(const RxBaseApplication&) = delete;
  RxBaseApplication& operator=(const RxBaseApplication&) = delete;

  // Keeps the name and loads the library at once: 0, or 503 when it cannot be loaded (an empty
  // name loads nothing and answers 0).
  virtual int setResourceLibrary(const std::wstring& fileName);
  // 0, 20051 when registered before, 503 when the named resource library cannot be loaded, 23 when
  // the service name is taken.
  virtual int registerApp(void* appPackage, bool linkerRequest, const wchar_t* resourceLibraryName,
                          const wchar_t* serviceName);
  virtual ~RxBaseApplication();
  virtual void unregisterApp();
  virtual void deleteClasses();

  ResourceLibrary& resourceLibrary() { return resourceLibrary_; }
  const std::wstring& serviceName() const { return serviceName_; }
  bool isInitialized() const { return initialized_; }

 private:
  ResourceLibrary resourceLibrary_;
  std::deque<NyRxClass**> classList_;
  std::wstring serviceName_;
  bool initialized_ = false;
};
