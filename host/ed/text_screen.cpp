/*
 * Answers a text screen request by recording an event and reporting success.
 */
#include "hostapi/ed/text_screen.h"

#include "host/testkit/event_log.h"
#include "hostapi/ed/result_codes.h"

int nyedTextScr() {
  Korb::Testkit::recordEvent(L"ed.textScreen");
  return RTNORM;
}
