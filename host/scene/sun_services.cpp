#include "hostapi/scene/sun_services.h"

INySunHost::~INySunHost() = default;

namespace {
INySunHost*& installedHost() {
  static INySunHost* host = nullptr;
  return host;
}
}  // namespace

INySunHost* NySunServices::setHost(INySunHost* host) {
  INySunHost* previous = installedHost();
  installedHost() = host;
  return previous;
}

INySunHost* NySunServices::host() { return installedHost(); }
