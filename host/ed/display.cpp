/*
 * Sends the two display calls to the test event log; updating the display also redraws the drawing
 * view.
 */
#include "hostapi/ed/display.h"

#include "host/testkit/event_log.h"
#include "hostapi/gs/viewport_display.h"

void nyedUpdateDisplay() {
  Korb::Testkit::recordEvent(L"ed.updateDisplay");
  nygsUpdateDrawingView();
}

void nyedPostCommandPrompt() {
  Korb::Testkit::recordEvent(L"ed.postCommandPrompt");
}
