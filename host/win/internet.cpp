/*
 * Reports the connection state from one atomic flag, false at first, which one thread may switch
 * while others ask; a connection counts as a LAN.
 */
#include "hostapi/win/internet.h"

#include <atomic>

#include "host/win/internet_connection.h"

namespace {

std::atomic<bool>& connected() {
  static std::atomic<bool> state{false};
  return state;
}

}  // namespace

namespace Korb {

void setInternetConnected(bool isConnected) {
  connected().store(isConnected);
}

}  // namespace Korb

BOOL InternetGetConnectedState(DWORD* flags, DWORD /*reserved*/) {
  const bool isConnected = connected().load();
  if (flags != nullptr) {
    *flags = isConnected ? INTERNET_CONNECTION_LAN : 0;
  }
  return isConnected ? TRUE : FALSE;
}
