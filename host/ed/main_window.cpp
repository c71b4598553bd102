#include "hostapi/ed/main_window.h"

namespace {
// Until the headless window model gives the frame a real window, its handle is a fixed token.
struct MainWindowToken {
  int unused = 0;
} mainWindowToken;
}  // namespace

HWND nyedGetMainWindow() {
  return reinterpret_cast<HWND>(&mainWindowToken);
}
