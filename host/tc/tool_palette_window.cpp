// The tool palette window: hidden until a scheme is shown, with the palette it shows and what its
// view was told.
#include "host/tc/tool_palette_files.h"
#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mfc/window_messages.h"
#include "hostapi/tc/tool_catalog.h"

namespace {

constexpr const wchar_t* kKnownScheme = L"ToolPaletteScheme";

}  // namespace

HWND NyTcUiManager::GetToolPaletteWindow() {
  if (!IsWindow(window_)) {
    window_ = CreateWindowExW(0, L"AfxWnd", L"Tool Palettes", WS_OVERLAPPEDWINDOW, 0, 0, 300, 600, nullptr, 0,
                              nullptr, nullptr);
  }
  return window_;
}

bool NyTcUiManager::ShowScheme(const wchar_t* scheme, bool show) {
  if (scheme == nullptr || std::wstring(scheme) != kKnownScheme) return false;
  ShowWindow(GetToolPaletteWindow(), show ? SW_SHOWNORMAL : SW_HIDE);
  Korb::Testkit::recordEvent(show ? L"tc.showScheme" : L"tc.hideScheme");
  return true;
}

void NyTcUiManager::UpdateView(NyTcPalette* palette) {
  ++viewUpdates_;
  if (palette != nullptr) Korb::saveToolPalette(*palette);
}

void NyTcUiManager::ScrollToItem(const NyTcCatalogItem* item) {
  scrolledTo_ = item;
}

// The host's windows were reset before: the handle is only forgotten, since it may name another
// window by now.
void NyTcUiManager::reset() {
  window_ = nullptr;
  active_ = nullptr;
  viewUpdates_ = 0;
  scrolledTo_ = nullptr;
}

NyTcUiManager* NyTcUiGetManager() {
  static NyTcUiManager manager;
  return Korb::Testkit::shouldFail(L"NyTcUiGetManager") ? nullptr : &manager;
}

NyTcPalette* NyTcUiGetActivePalette() {
  NyTcUiManager* manager = NyTcUiGetManager();
  return manager != nullptr ? manager->GetActivePalette() : nullptr;
}
