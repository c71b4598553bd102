/*
 * Keeps one pointer to the sun host for the whole process, null until setHost stores one. The host
 * is not owned or deleted here.
 */
#include "hostapi/scene/sun_services.h"

#include "host/testkit/event_log.h"

INySunHost::~INySunHost() = default;

namespace {
INySunHost*& installedHost() {
  static INySunHost* host = nullptr;
  return host;
}
}  // namespace

// Returns the earlier host, so a caller can put it back afterwards.
INySunHost* NySunServices::setHost(INySunHost* host) {
  Korb::Testkit::recordEvent(host != nullptr ? L"sunServices.setHost" : L"sunServices.setHost:null");
  INySunHost* previous = installedHost();
  installedHost() = host;
  return previous;
}

INySunHost* NySunServices::host() { return installedHost(); }
