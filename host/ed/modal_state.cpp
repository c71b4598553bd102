// Who hears that a modal dialog begins or ends, and how many are shown.
#include <algorithm>
#include <vector>

#include "hostapi/ed/modal_ui.h"

namespace {

std::vector<NyedModalStateCallback>& callbacks() {
  static std::vector<NyedModalStateCallback> list;
  return list;
}

int& modalDepth() {
  static int depth = 0;
  return depth;
}

// The loop walks a copy, so a callback may change the list while it is told.
void tell(bool modal) {
  for (NyedModalStateCallback callback : std::vector<NyedModalStateCallback>(callbacks())) callback(modal);
}

}  // namespace

void nyedAddModalStateCallback(NyedModalStateCallback callback) {
  auto& list = callbacks();
  // A duplicate is ignored, so each callback hears a change once.
  if (callback != nullptr && std::find(list.begin(), list.end(), callback) == list.end())
    list.push_back(callback);
}

void nyedRemoveModalStateCallback(NyedModalStateCallback callback) {
  auto& list = callbacks();
  list.erase(std::remove(list.begin(), list.end(), callback), list.end());
}

bool nyedIsModalDialogShown() {
  return modalDepth() > 0;
}

namespace Korb {

// An end without a begin is ignored, which keeps the depth from going below zero.
void noteModalDialog(bool begins) {
  int& depth = modalDepth();
  if (begins) {
    // Only the outermost dialog is announced: two nested ones take the depth from 0 to 1 to 2 and
    // tell once. The depth changes before the callbacks run, so nyedIsModalDialogShown already
    // gives the new state inside them.
    if (depth++ == 0) tell(true);
  } else if (depth > 0 && --depth == 0) {
    tell(false);
  }
}

}  // namespace Korb
