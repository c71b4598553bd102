/*
 * Gives the path of the "Roaming" folder under the host's profile folder.
 */
#include "host/win/host_folders.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/win/file_system.h"

std::wstring DovraneCRX::GetRoamableRootFolder() {
  return Korb::hostPath(Korb::profileFolder() / "Roaming");
}
