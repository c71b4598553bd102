/*
 * Brings the host back to its starting state for a test and runs a session on top of it. A session
 * points the host at its own profile folder, resets, starts the host and, if asked, opens a
 * document; its destructor resets again and then puts the previous folder back. The state being
 * reset is held by the process, not by the session, so a second session or a bare resetHost call
 * also wipes what a live session has set up.
 */
#include "host/testkit/host_session.h"

#include "host/db/purge_calls.h"
#include "host/ed/command_line.h"
#include "host/ed/command_processor.h"
#include "host/ed/drawing_window_colors_state.h"
#include "host/ed/environment_settings.h"
#include "host/ed/gizmo_managers.h"
#include "host/ed/help_registry.h"
#include "host/ed/host_startup.h"
#include "host/ed/input_queue.h"
#include "host/ed/lisp_functions.h"
#include "host/ed/main_thread_service.h"
#include "host/ed/selection_sets.h"
#include "host/ed/usage_report_record.h"
#include "host/ed/user_interaction.h"
#include "host/gs/drawing_view.h"
#include "host/mfc/window_model_reset.h"
#include "host/mtl/material_tool_record.h"
#include "host/mtl/mlib_download_setup.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_clock_control.h"
#include "host/testkit/ui_driver.h"
#include "host/ui/dialog_placement.h"
#include "host/ui/hideable_dialogs.h"
#include "host/ui/nav_dialog_memory.h"
#include "host/win/host_folders.h"
#include "host/win/internet_connection.h"
#include "host/win/keyboard_state.h"
#include "host/win/shell_requests.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/gs_config.h"
#include "hostapi/gs/vkt.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/ui/color_theme.h"
#include "hostapi/ui/tool_table.h"

namespace Korb::Testkit {

// The maker's material libraries and the graphics system's material side, as at the start.
void resetMaterialLibraries() {
  Torvelin::MaterialUI::MaterialUIManager::Uninitialize();
  Torvelin::UICore::CoreUIManager::Uninitialize();
  torvelin::platform::core::units::UnitsManager::Instance()->reset();
  nygsGetConfig()->reset();
  VKT::Plandor::VKTGlobals::instance().reset();
  VKT::Devices::Sys::ClearSystemDevices();
  CNyColorTheme::SetDarkTheme(false);
  nydbHostApplicationServices()->setProductLocale({});
}

// Stopping comes first, so that events, failures and output produced while the host shuts down are
// cleared by the steps after it. The host is left stopped: the caller has to start it again, as
// the HostSession constructor does.
void resetHost() {
  stopHost();
  Gs::resetGraphicsSystem();
  clearFailures();
  clearEvents();
  CommandLine::instance().clear();
  CommandLine::instance().setEcho(nullptr);
  HelpRegistry::instance().clear();
  InputQueue::instance().clear();
  LispFunctions::instance().clear();
  CRyUiToolTable::GetToolTable()->clear();
  NyRxVariablesDictionary::get()->resetToDefaults();
  CommandProcessor::instance().resetQuit();
  UiDriver::instance().reset();
  // Covers a test that froze the clock through the free function and ended without resuming it.
  resumeHostClock();
  resetWindowModel();
  HideableDialogs::instance().clear();
  EnvironmentSettings::instance().clear();
  torvelin::platform::assets::GetIAssetLibraryManager()->clear();
  resetMaterialLibraries();
  setMLibDownloadSetup({});
  // A test that needs a connection has to switch it on after its session has begun, or this undoes
  // it.
  setInternetConnected(false);
  clearShellRequests();
  forgetNavDialogs();
  forgetDialogPositions();
  clearUsageReportRecord();
  resetUserInteraction();
  resetSelectionSets();
  resetGizmoManagers();
  resetMaterialToolRequest();
  releaseAllKeys();
  resetDrawingWindowColors();
  clearMainThreadQueue();
  SetCursorPos(0, 0);
  NyTcGetManager()->clear();
  resetPurgeCalls();
  // The getter can answer null, in which case there is nothing to reset.
  if (NyTcUiManager* tools = NyTcUiGetManager()) tools->reset();
}

HostSession::HostSession(bool openDocument) : outerProfile_(profileFolder()) {
  // Set before the reset and the start, so that both work on this session's folder. The folder
  // used until now was already saved by the initializer list.
  setProfileFolder(profile_.path());
  resetHost();
  startHost();
  if (openDocument) {
    nyDocManagerPtr()->newDocument();
  }
  // Starting the host and opening the document may log events and print; the test begins with both
  // emptied.
  clearEvents();
  CommandLine::instance().clear();
}

HostSession::~HostSession() {
  // A test may have moved the profile folder: the reset clears this session's, not the one moved to.
  setProfileFolder(profile_.path());
  resetHost();
  // Comes after the reset, which needs the session's folder, and before the members are destroyed,
  // so that the host no longer points at the temporary folder when that is removed.
  setProfileFolder(outerProfile_);
}

bool HostSession::loadModule(const wchar_t* fileName) {
  return nyrxDynamicLinker()->loadModule(fileName, true, false);
}

bool HostSession::unloadModule(const wchar_t* fileName) {
  return nyrxDynamicLinker()->unloadModule(fileName, true, false);
}

std::wstring HostSession::run(const std::wstring& commandLine) {
  return runCommand(commandLine);
}

}  // namespace Korb::Testkit
