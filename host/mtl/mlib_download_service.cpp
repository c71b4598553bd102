/*
 * Answers for the texture library download service out of one static setup record. The service's
 * methods and Korb's setup functions share that record, so a new setup shows at once in the
 * availability, the state and whether getMLibDownloadService gives the service or null.
 */
#include "hostapi/mtl/mlib_download_service.h"

#include "host/ed/command_line.h"
#include "host/mtl/mlib_download_setup.h"
#include "host/testkit/event_log.h"

namespace {

Korb::MLibDownloadSetup& setup() {
  static Korb::MLibDownloadSetup instance;
  return instance;
}

// Nothing is downloaded, so the command line says what was asked.
void printAsked(const wchar_t* what) {
  Korb::CommandLine::instance().beginLine();
  Korb::CommandLine::instance().print(std::wstring(L"[Texture library] download ") + what +
                                      L" (the stand-in host downloads nothing)\n");
}

}  // namespace

namespace Korb {

void setMLibDownloadSetup(const MLibDownloadSetup& value) {
  // Replaces the whole record, including a state that startDownload or resumeDownload has set.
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
  printAsked(L"started");
  setup().state = kDownloading;
}

void NyMLibDownloadService::resumeDownload() {
  Korb::Testkit::recordEvent(L"mlib.resumeDownload");
  printAsked(L"resumed");
  setup().state = kDownloading;
}

NyMLibDownloadService* getMLibDownloadService() {
  static NyMLibDownloadService service;
  // The service is static, so a pointer handed out earlier stays valid after `present` is turned
  // off.
  return setup().present ? &service : nullptr;
}
