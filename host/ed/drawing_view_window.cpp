// The drawing view's window class: its Delete key erases the pick-first set, as the host's ERASE does.
#include "host/ed/drawing_view_window.h"

#include "host/ed/command_line.h"
#include "host/ed/selection_sets.h"
#include "host/mfc/window.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/win/text.h"

namespace {

constexpr const wchar_t* kViewClass = L"KorbDrawingView";

// An object that cannot be opened for writing or refuses to be erased is skipped and not counted;
// the others still go.
void erasePickFirst() {
  const std::vector<NyDbObjectId> picked = Korb::pickFirstSelection();
  int erased = 0;
  for (const NyDbObjectId& id : picked) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForWrite);
    if (entity.openStatus() == Korb::eOk && entity->erase() == Korb::eOk) {
      ++erased;
    }
  }
  // The set is emptied even when nothing was erased, so it does not go on naming erased objects.
  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{});
  if (erased > 0) {
    Korb::CommandLine::instance().print(Korb::formatText(L"%d erased.\n", erased));
  }
}

LRESULT viewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 0 marks the key as handled; every other message gets the default treatment.
  if (message == WM_KEYDOWN && wParam == VK_DELETE) {
    erasePickFirst();
    return 0;
  }
  return Korb::defaultWindowProcedure(window, message, wParam, lParam);
}

}  // namespace

const wchar_t* Korb::drawingViewClassName() {
  // The lookup keeps later calls from registering the class a second time.
  if (findWindowClass(kViewClass) == nullptr) {
    registerWindowClass({kViewClass, &viewProcedure, nullptr, nullptr});
  }
  return kViewClass;
}
