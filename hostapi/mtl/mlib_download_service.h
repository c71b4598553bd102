#pragma once
// The host program's service that downloads the maker's medium image library (the textures of
// library materials) and installs it.
#include "hostapi/korb_api.h"

class KORB_API NyMLibDownloadService {
 public:
  // Where a download stands.
  enum State : int {
    kQueued = 1,
    kDownloading = 2,
    kVerifying = 3,
    // Downloaded; the installation waits for the program to close.
    kWaitingToInstall = 4,
    // Stopped part way; resumeDownload goes on with it.
    kPaused = 5,
    // Not downloaded yet, or the last download failed.
    kNotDownloaded = 6,
    kInstalling = 7,
  };

  // Whether the service can download now (an administrator may have switched it off).
  bool isAvailable() const;
  int getState() const;
  void startDownload();
  void resumeDownload();
};

// Null when the host program has no such service.
KORB_API NyMLibDownloadService* getMLibDownloadService();
