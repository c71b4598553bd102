/*
 * Starts and ends the module's application object. initApp lets the base class register first,
 * then attaches the long-transaction reactor and, with the module's resources current, adds the
 * commands and starts the material and light reactors. The destructor undoes this and also
 * releases what was made on demand, such as the swatch holder and the render module. The global
 * pointer does not own the object: whoever stores it must also delete it and clear it.
 */
#include "core/dovrane.h"

#include <vector>

#include "core/command_table.h"
#include "core/resource_handle_switch.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/long_transaction.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/clipboard.h"
#include "hostapi/status.h"
#include "hostapi/win/process.h"
#include "hostapi/win/resource_library.h"
#include "materials/mapper/mapper_state.h"
#include "materials/material_clipboard_record.h"
#include "materials/swatch_render_holder.h"

namespace {
Dovrane* theApp = nullptr;
}  // namespace

Dovrane* dovraneApp() {
  return theApp;
}

void setDovraneApp(Dovrane* app) {
  theApp = app;
}

Dovrane::Dovrane() : dropTarget_(std::make_unique<CTessaraMaterialUiDropTarget>()) {}

Dovrane::~Dovrane() {
  if (swatchRenderHolder_ != nullptr) {
    delete swatchRenderHolder_;
    swatchRenderHolder_ = nullptr;
  }
  // The manager holds the address of a member, so it must let go before the members are destroyed.
  // The removal also runs when initApp failed before adding the reactor.
  nyapLongTransactionManager()->removeReactor(&refEditReactor_);
  emptyClipboardOfOwnMaterial();
  dropTarget_.reset();
  deleteGizmoMenuWindow();
  // The loader's own destructor calls unload again later; by then its name is empty, so that
  // second call does nothing.
  renderModuleLoader_.unload();
  // The members go in reverse order: the light palette reactor (off the light service), the
  // material reactor and the reference-edit reactor; then the command group, the object enabler
  // and the service with the application's base layers.
}

int Dovrane::initApp(void* appPackage, bool linkerRequest, const wchar_t* resourceLibraryName,
                     const wchar_t* serviceName, const wchar_t* commandGroup, const wchar_t* moduleName) {
  const int status = RxKorbApplication::initApp(appPackage, linkerRequest, resourceLibraryName, serviceName,
                                                commandGroup, moduleName);
  if (status != Korb::eOk) {
    return status;
  }
  nyapLongTransactionManager()->addReactor(&refEditReactor_);
  {
    // The switch ends with this block, so the previous resource handle is back before initApp
    // returns.
    ResourceHandleSwitch resources(resourceLibrary().getResourceLibrary());
    registerCommands();
    materialReactor_.init();
    lightReactor_.init();
  }
  return Korb::eOk;
}

void Dovrane::registerCommands() {
  NyEdCommandStack* commands = nyedRegCmds();
  if (commands == nullptr) {
    return;
  }
  for (const CommandRow& row : commandTable()) {
    HINSTANCE library = resourceLibrary().getResourceLibrary();
    const std::wstring localName = resourceLibrary().loadResourceString(row.localNameId);
    commands->addCommand(commandGroup().c_str(), row.globalName, localName.c_str(), row.flags, row.handler,
                         nullptr, -1, library, nullptr);
    if (row.helpTopic != nullptr && *row.helpTopic != 0) {
      nyedSetFunHelp(row.helpTopic, L"", row.helpTopic, 0);
    }
  }
}

void Dovrane::emptyClipboardOfOwnMaterial() {
  std::vector<unsigned char> record(kMaterialClipboardRecordSize);
  // The process id is read from the record only after a successful read. A material copied by
  // another process stays on the clipboard.
  if (readMaterialRecordFromClipboard(record.data()) != kRecordRead ||
      materialRecordProcessId(record.data()) != GetCurrentProcessId()) {
    return;
  }
  if (OpenClipboard(nyedGetMainWindow())) {
    EmptyClipboard();
    CloseClipboard();
  }
}

SwatchRenderHolder* Dovrane::getSwatchRenderer() {
  // Made on the first request and deleted by the destructor; swatchRenderHolder() returns the same
  // pointer but may give null before that.
  if (swatchRenderHolder_ == nullptr) {
    swatchRenderHolder_ = new SwatchRenderHolder();
  }
  return swatchRenderHolder_;
}
