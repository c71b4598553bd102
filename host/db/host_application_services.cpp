/*
 * Answers the host's questions about product, registry key and folders, and hands out the
 * process-wide services and database globals. The services object and the default globals are
 * function statics, made on first use and shared by all callers.
 */
#include "hostapi/db/host_application_services.h"

#include "host/testkit/failures.h"
#include "host/win/host_folders.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/file_system.h"

NYRX_DEFINE_MEMBERS(NyDbHostApplicationServices, NyRxObject)

const wchar_t* NyDbHostApplicationServices::product() const {
  return L"KORB";
}

const wchar_t* NyDbHostApplicationServices::getUserRegistryProductRootKey() const {
  // The path names no hive and has no backslash at its end.
  return L"Software\\Korb\\R25.0\\KORB-1001:409";
}

bool NyDbHostApplicationServices::getUserDataFolder(std::wstring& folder) const {
  // Lets a test make this call fail by its name; the caller's folder then stays unchanged.
  if (Korb::Testkit::shouldFail(L"getUserDataFolder")) {
    return false;
  }
  // The trailing backslash lets callers append a file name directly.
  folder = Korb::hostPath(Korb::profileFolder()) + L"\\";
  return true;
}

bool NyDbHostApplicationServices::getRoamableRootFolder(std::wstring& folder) const {
  if (Korb::Testkit::shouldFail(L"getRoamableRootFolder")) {
    return false;
  }
  folder = Korb::hostPath(Korb::profileFolder()) + L"\\";
  return true;
}

NyDbHostApplicationServices* nydbHostApplicationServices() {
  static NyDbHostApplicationServices services;
  return &services;
}

NyDbGlobals& nydbDefaultGlobals() {
  static NyDbGlobals globals;
  return globals;
}

NyDbGlobals& nydbGlobals() {
  // The services choose the globals, so code that wants the ones in force calls this and not
  // nydbDefaultGlobals.
  NyDbHostApplicationServices* services = nydbHostApplicationServices();
  return services != nullptr ? services->databaseGlobals() : nydbDefaultGlobals();
}

NyDbMapperFrameProvider::~NyDbMapperFrameProvider() = default;
