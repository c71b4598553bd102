/*
 * Keeps the registered drop targets in order and plays one complete drag on the first of them. The
 * drag runs enter, over, then either leave or drop, and the answers are noted in the outcome. A
 * target's registered flag and its place in the list change together, also when its destructor
 * removes it.
 */
#include "hostapi/ui/drop_target.h"

#include <algorithm>

#include "host/ui/drawing_view_drop.h"
#include "host/win/keyboard_state.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/common_controls.h"

namespace {

std::vector<CRyUiDropTarget*>& targets() {
  // Allocated once and not freed, so a target destroyed while the program exits still finds the
  // list when its destructor removes it.
  static auto* registered = new std::vector<CRyUiDropTarget*>;
  return *registered;
}

// Holds Ctrl down while a drag that carries it lasts.
class HeldControlKey {
 public:
  explicit HeldControlKey(bool hold) : hold_(hold) {
    if (hold_) Korb::holdKey(VK_CONTROL, true);
  }
  ~HeldControlKey() {
    if (hold_) Korb::holdKey(VK_CONTROL, false);
  }
  // A copy would release Ctrl a second time, possibly before the drag is over.
  HeldControlKey(const HeldControlKey&) = delete;
  HeldControlKey& operator=(const HeldControlKey&) = delete;

 private:
  bool hold_;
};

bool isEffect(DROPEFFECT effect) {
  return effect != DROPEFFECT_NONE && effect != DROPEFFECT_NOT_HANDLED;
}

}  // namespace

CRyUiDropTarget::CRyUiDropTarget() = default;
CRyUiDropTarget::~CRyUiDropTarget() {
  nyedRemoveDropTarget(this);
}

void nyedAddDropTarget(CRyUiDropTarget* target) {
  // The flag keeps a target from being listed twice.
  if (target == nullptr || target->isRegistered()) return;
  target->setRegistered(true);
  targets().push_back(target);
}

void nyedRemoveDropTarget(CRyUiDropTarget* target) {
  if (target == nullptr) return;
  target->setRegistered(false);
  targets().erase(std::remove(targets().begin(), targets().end(), target), targets().end());
}

namespace Korb {

std::vector<CRyUiDropTarget*> drawingViewDropTargets() {
  return targets();
}

DropOutcome dragOntoDrawingView(IDataObject* data, POINT pixel, DWORD keyState) {
  DropOutcome outcome;
  if (targets().empty()) return outcome;
  CRyUiDropTarget* target = targets().front();
  outcome.targetFound = true;
  const HeldControlKey control((keyState & MK_CONTROL) != 0);
  CWnd* view = CWnd::FromHandle(nyedGetDrawingViewWindow());
  const CPoint point(pixel.x, pixel.y);
  COleDataObject wrapper;
  // FALSE leaves the caller's reference alone: the wrapper does not release data when it goes.
  wrapper.Attach(data, FALSE);
  outcome.enterEffect = target->OnDragEnter(view, &wrapper, keyState, point);
  outcome.overEffect = target->OnDragOver(view, &wrapper, keyState, point);
  // The drag-over answer alone decides; the one from OnDragEnter is just noted.
  if (!isEffect(outcome.overEffect)) {
    target->OnDragLeave(view);
    return outcome;
  }
  outcome.dropped = true;
  outcome.dropExEffect = target->OnDropEx(view, &wrapper, outcome.overEffect,
                                          DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, point);
  if (outcome.dropExEffect == DROPEFFECT_NOT_HANDLED) {
    outcome.dropCalled = true;
    outcome.dropResult = target->OnDrop(view, &wrapper, outcome.overEffect, point);
  }
  return outcome;
}

}  // namespace Korb
