#pragma once
// How the stand-in's texture library download service appears, as a test or korb sets it up. It
// starts present and available, with nothing downloaded. Starting or resuming a download records
// the event "mlib.startDownload" or "mlib.resumeDownload" and moves the state to downloading; the
// stand-in downloads nothing.
#include "hostapi/korb_api.h"

namespace Korb {

struct MLibDownloadSetup {
  bool present = true;
  bool available = true;
  int state = 6;
};

KORB_API void setMLibDownloadSetup(const MLibDownloadSetup& setup);
KORB_API MLibDownloadSetup mlibDownloadSetup();

}  // namespace Korb
