/*
 * Decides whether the user hears about a missing texture library before a render, and what is
 * offered. Cases where asking is pointless or unwanted are filtered out first; then the download
 * service's state chooses between silence, resuming, a download offer and a request to quit. Only
 * an accepted request to quit holds the render back; on the other paths it goes on without the
 * library.
 */
#include "render/texture_library_check.h"

#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/mlib_download_service.h"
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/internet.h"
#include "render/render_task_dialogs.h"
#include "render/texture_library_help_page.h"

namespace {

using torvelin::platform::assets::GetIAssetLibraryManager;
using torvelin::platform::assets::IAssetLibraryManager;

// Whether the user could get the library now and has not asked to hear no more of it.
bool libraryWanted() {
  // Hiding either dialog silences the whole check, a waiting installation included; a missing
  // dictionary counts as hidden.
  const RyHideableDialogSettings* hidden = RyTaskDialog::GetHideableDialogSettingsDictionary();
  if (hidden == nullptr || hidden->ContainsKey(kTaskDialogTextureLibraryNotInstalled) ||
      hidden->ContainsKey(kTaskDialogTextureLibraryNotInstalledLight)) {
    return false;
  }
  const IAssetLibraryManager* assets = GetIAssetLibraryManager();
  if (assets == nullptr || assets->isLibraryAvailable(torvelin::platform::assets::kTextureLibrary)) {
    return false;
  }
  DWORD connection = 0;
  // Only the return value counts; the connection flags are required by the call but not read.
  return InternetGetConnectedState(&connection, 0) != FALSE;
}

// Without a download service the user can only read how to get the library.
void offerHelpPage() {
  if (showRenderTaskDialog(kTaskDialogTextureLibraryNotInstalledLight, nyedGetMainWindow()) ==
      kTaskDialogButton2) {
    openTextureLibraryHelpPage();
  }
}

// The first button starts the download and also opens the help page, the second only opens the
// page, and closing the dialog does neither.
void offerDownload(NyMLibDownloadService& service) {
  switch (showRenderTaskDialog(kTaskDialogTextureLibraryNotInstalled, nyedGetMainWindow())) {
    case kTaskDialogButton1:
      service.startDownload();
      openTextureLibraryHelpPage();
      break;
    case kTaskDialogButton2:
      openTextureLibraryHelpPage();
      break;
    default:
      break;
  }
}

// The installation needs the host to close. True when the user chose to quit now: the host is asked
// to quit, a running command cancelled first.
bool offerToQuitForInstallation() {
  const RyTaskDialog::Parameters parameters = {{L"ProductName", nydbHostApplicationServices()->product()}};
  if (showRenderTaskDialog(kTaskDialogTextureLibraryToBeInstalled, nyedGetMainWindow(), parameters) !=
      kTaskDialogButton1) {
    return false;
  }
  NyApDocManager* documents = nyDocManagerPtr();
  NyApDocument* document = documents->curDocument();
  // The two Ctrl+C characters must be queued ahead of _QUIT, or a command still running would take
  // that text as its own input.
  if (document != nullptr && !document->isQuiescent()) {
    documents->sendStringToExecute(document, L"\x03\x03", true, false, false);
  }
  documents->sendStringToExecute(document, L"_QUIT ", true, false, true);
  return true;
}

}  // namespace

bool checkTextureLibrary() {
  if (!libraryWanted()) {
    return false;
  }
  NyMLibDownloadService* service = getMLibDownloadService();
  if (service == nullptr) {
    offerHelpPage();
    return false;
  }
  // A service that is not available is not asked for its state; it goes straight to the download
  // offer.
  if (service->isAvailable()) {
    switch (service->getState()) {
      // Work already under way needs no answer from the user.
      case NyMLibDownloadService::kQueued:
      case NyMLibDownloadService::kDownloading:
      case NyMLibDownloadService::kVerifying:
      case NyMLibDownloadService::kInstalling:
        return false;
      case NyMLibDownloadService::kWaitingToInstall:
        return offerToQuitForInstallation();
      // A paused download is resumed without asking.
      case NyMLibDownloadService::kPaused:
        service->resumeDownload();
        return false;
      // Any other state means no download is in progress, so one is offered below.
      default:
        break;
    }
  }
  offerDownload(*service);
  return false;
}
