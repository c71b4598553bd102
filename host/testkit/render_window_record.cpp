/*
 * Keeps one load of the render window's library for an object's lifetime and reads what it
 * recorded through the function it exports. Construction loads it and then clears the record, so a
 * test starts from an empty one; the free functions look the library up afresh on each call.
 */
#include "host/testkit/render_window_record.h"

#include "hostapi/mgd/render_command.h"
#include "hostapi/win/library_loader.h"

namespace Korb::Testkit {

RenderWindowLibrary::RenderWindowLibrary() : library_(LoadLibraryW(NYMGD_LIBRARY_NAME)) {
  if (RenderWindowRecord* record = renderWindowRecord()) *record = RenderWindowRecord();
}

RenderWindowLibrary::~RenderWindowLibrary() {
  // Pairs with the one load in the constructor; copying is deleted, so no second object frees the
  // same handle.
  if (library_ != nullptr) FreeLibrary(library_);
}

RenderWindowRecord* renderWindowRecord() {
  // GetModuleHandleW takes no reference, so calling this does not keep the library loaded.
  HMODULE library = GetModuleHandleW(NYMGD_LIBRARY_NAME);
  using RecordFunction = RenderWindowRecord* (*)();
  const auto record = reinterpret_cast<RecordFunction>(GetProcAddress(library, "nymgdRenderWindowRecord"));
  return record != nullptr ? record() : nullptr;
}

std::vector<std::wstring> renderWindowCommandNames() {
  std::vector<std::wstring> names;
  if (const RenderWindowRecord* record = renderWindowRecord()) {
    for (const RenderWindowCommand& command : record->commands) names.push_back(command.name);
  }
  return names;
}

}  // namespace Korb::Testkit
