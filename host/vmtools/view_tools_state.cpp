/*
 * Keeps the module's single state in a function-local static pointer, which loading replaces,
 * unloading empties and viewToolsState() refills on demand.
 */
#include "host/vmtools/view_tools_state.h"

namespace Korb::ViewTools {

namespace {

std::unique_ptr<ViewToolsState>& stateHolder() {
  static std::unique_ptr<ViewToolsState> state;
  return state;
}

}  // namespace

PreviewWindow& ViewToolsState::previewWindow() {
  if (previewWindow_ == nullptr) {
    // record_ is declared before the window, so it is destroyed after it.
    previewWindow_ = std::make_unique<PreviewWindow>(record_);
  }
  return *previewWindow_;
}

ViewToolsState& viewToolsState() {
  if (stateHolder() == nullptr) {
    startViewToolsState();
  }
  return *stateHolder();
}

void startViewToolsState() {
  // The new state is complete before the assignment destroys the old one.
  stateHolder() = std::make_unique<ViewToolsState>();
}

void stopViewToolsState() {
  stateHolder().reset();
}

}  // namespace Korb::ViewTools
