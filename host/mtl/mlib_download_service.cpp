#include "hostapi/mtl/mlib_download_service.h"

#include "host/mtl/mlib_download_setup.h"
#include "host/testkit/event_log.h"

namespace {

Korb::MLibDownloadSetup& setup() {
  static Korb::MLibDownloadSetup instance;
  return instance;
}

}  // namespace

namespace Korb {

void setMLibDownloadSetup(const MLibDownloadSetup& value) {
  setup() = value;
}

MLibDownloadSetup mlibDownloadSetup() {
  return setup();
}

}  // namespace Korb

bool NyMLibDownloadService::isAvailable() const {
  return setup().available;
}

int NyMLibDownloadService::getState() const {
  return setup().state;
}

void NyMLibDownloadService::startDownload() {
  Korb::Testkit::recordEvent(L"mlib.startDownload");
  setup().state = kDownloading;
}

void NyMLibDownloadService::resumeDownload() {
  Korb::Testkit::recordEvent(L"mlib.resumeDownload");
  setup().state = kDownloading;
}

NyMLibDownloadService* getMLibDownloadService() {
  static NyMLibDownloadService service;
  return setup().present ? &service : nullptr;
}
