#include "lighting/viewport_monitor.h"

NyViewportMonitor* NyViewportMonitor::theMonitor = nullptr;
int NyViewportMonitor::made = 0;

NyViewportMonitor::NyViewportMonitor() {
  ++made;
}

int NyViewportMonitor::madeCount() {
  return made;
}

NyViewportMonitor* NyViewportMonitor::instance() {
  if (theMonitor == nullptr) {
    theMonitor = new NyViewportMonitor();
  }
  return theMonitor;
}

NyViewportMonitor* NyViewportMonitor::existing() {
  return theMonitor;
}

void NyViewportMonitor::destroy() {
  delete theMonitor;
  theMonitor = nullptr;
}

NyViewportMonitor::~NyViewportMonitor() = default;
