/*
 * Peeks without removing, so AfxPumpMessage, which would block on an empty queue, runs only when a
 * message waits.
 */
#include "render/render_message_pump.h"

#include "hostapi/mfc/message_loop.h"

bool pumpRenderMessages() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    return false;
  }
  AfxPumpMessage();
  return true;
}
