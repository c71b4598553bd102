/*
 * Keeps the editor's reactors as plain pointers, without duplicates or nulls, and logs real
 * additions and removals for tests.
 */
#include "hostapi/ed/editor.h"

#include "host/testkit/event_log.h"

#include <algorithm>

#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"

NYRX_DEFINE_MEMBERS(NyEditorReactor, NyRxObject)
NYRX_DEFINE_MEMBERS(NyEditor, NyRxObject)

NyEditorReactor::~NyEditorReactor() = default;

void NyEditor::addReactor(NyEditorReactor* reactor) {
  if (reactor != nullptr && !hasReactor(reactor)) {
    Korb::Testkit::recordEvent(L"editor.addReactor");
    reactors_.push_back(reactor);
  }
}

void NyEditor::removeReactor(NyEditorReactor* reactor) {
  if (hasReactor(reactor)) {
    Korb::Testkit::recordEvent(L"editor.removeReactor");
  }
  // The list does not own its reactors, so erasing one leaves the object itself alive.
  std::erase(reactors_, reactor);
}

bool NyEditor::hasReactor(const NyEditorReactor* reactor) const {
  return std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end();
}

// The editor is looked up in the system registry at every call rather than remembered here.
NyEditor* nyedEditor() { return NyEditor::cast(nyrxSysRegistry()->at(NYED_EDITOR_OBJ)); }
