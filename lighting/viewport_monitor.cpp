#include "lighting/viewport_monitor.h"

NyViewportMonitor* NyViewportMonitor::theMonitor = nullptr;

NyViewportMonitor* NyViewportMonitor::instance() {
  if (theMonitor == nullptr) {
    theMonitor = new NyViewportMonitor();
  }
  return theMonitor;
}

NyViewportMonitor* NyViewportMonitor::existing() { return theMonitor; }

void NyViewportMonitor::destroy() {
  delete theMonitor;
  theMonitor = nullptr;
}

NyViewportMonitor::~NyViewportMonitor() = default;
