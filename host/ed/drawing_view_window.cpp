// The drawing view's window: a child filling the frame. Its Delete key erases the pick-first set, as
// the host's ERASE does.
#include "hostapi/ed/drawing_view_window.h"

#include "host/ed/command_line.h"
#include "host/ed/selection_sets.h"
#include "host/mfc/window.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/light_list_state.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/win/text.h"

namespace {

constexpr const wchar_t* kViewClass = L"KorbDrawingView";

void erasePickFirst() {
  const std::vector<NyDbObjectId> picked = Korb::pickFirstSelection();
  int erased = 0;
  for (const NyDbObjectId& id : picked) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForWrite);
    if (entity.openStatus() == Korb::eOk && entity->erase() == Korb::eOk) {
      ++erased;
    }
  }
  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{});
  if (erased > 0) {
    Korb::CommandLine::instance().print(Korb::formatText(L"%d erased.\n", erased));
  }
}

LRESULT viewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_DELETE) {
    erasePickFirst();
    return 0;
  }
  return Korb::defaultWindowProcedure(window, message, wParam, lParam);
}

}  // namespace

HWND nyedGetDrawingViewWindow() {
  static HWND view = nullptr;
  HWND frame = nyedGetMainWindow();
  if (IsWindow(view) || frame == nullptr) {
    return IsWindow(view) ? view : nullptr;
  }
  if (Korb::findWindowClass(kViewClass) == nullptr) {
    Korb::registerWindowClass({kViewClass, &viewProcedure, nullptr, nullptr});
  }
  RECT client{};
  GetClientRect(frame, &client);
  view = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, frame,
                         0, nullptr, nullptr);
  return view;
}

void LightListSetState(int shown) {
  if (NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(L"LIGHTLISTSTATE")) {
    variable->restoreValue(static_cast<short>(shown != 0 ? 1 : 0));
  }
}
