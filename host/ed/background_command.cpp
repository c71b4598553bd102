// BACKGROUND: the host's own way into the module's background dialog for the current viewport, as
// the host's view manager calls it. The background the user confirms becomes the viewport's.
#include "host/ed/host_commands.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/print.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/scene/background.h"

namespace Korb {
namespace {

constexpr const wchar_t* kBackgroundModule = L"NyDovrane.oxm";
// The dialog opens on the page of the viewport's background.
constexpr int kPageOfTheInput = -1;

using CustomViewportBackground = int (*)(int kind, NyDbBackground* background, NyDbBackground** result,
                                         NyDbObject* owner);
using AppendBackground = bool (*)(NyDbBackground* background, NyDbDatabase* database, NyDbObjectId& id);

template <typename Function>
Function moduleFunction(const wchar_t* name) {
  return reinterpret_cast<Function>(nyrxDynamicLinker()->getModuleSymbol(kBackgroundModule, name));
}

// The scene classes live in the object enabler, which the host reaches by class name only; so does
// the class's type information, which the sanitizer's check of a downcast would need in the host.
__attribute__((no_sanitize("vptr"))) NyDbBackground* asBackground(NyDbObject* object) {
  const auto* backgroundClass = NyRxClass::cast(nyrxClassDictionary()->at(L"NyDbBackground"));
  return backgroundClass != nullptr && object->isKindOf(backgroundClass)
             ? static_cast<NyDbBackground*>(object)
             : nullptr;
}

// Deleted through its base: the class's own type information is the enabler's.
void discard(NyDbBackground* background) {
  delete static_cast<NyDbObject*>(background);
}

// Runs the dialog on the viewport (open for write, so that a sun can be given to it); the confirmed
// background, or null, in `result`.
bool askForBackground(NyDbObjectId viewportId, NyDbBackground*& result) {
  const auto run = moduleFunction<CustomViewportBackground>(L"customViewportBackground");
  NyDbObjectPointer<NyDbObject> viewport(viewportId, NyDb::kForWrite);
  if (run == nullptr || viewport.openStatus() != eOk) return false;
  NyDbObjectId current;
  if (auto* record = NyDbViewportTableRecord::cast(viewport.object()); record != nullptr)
    current = record->background();
  NyDbObjectPointer<NyDbObject> input(current, NyDb::kForRead);
  return run(kPageOfTheInput, input.openStatus() == eOk ? asBackground(input.object()) : nullptr, &result,
             viewport.object()) == 1;
}

void setViewportBackground(NyDbObjectId viewportId, NyDbObjectId backgroundId) {
  NyDbObjectPointer<NyDbViewportTableRecord> viewport(viewportId, NyDb::kForWrite);
  if (viewport.openStatus() == eOk) viewport->setBackground(backgroundId);
}

}  // namespace

void backgroundCommand() {
  const NyDbObjectId viewportId = nyedActiveViewportId();
  const auto append = moduleFunction<AppendBackground>(L"AppendBackgroundToDatabase");
  NyDbBackground* result = nullptr;
  if (append == nullptr || !askForBackground(viewportId, result)) {
    if (append == nullptr)
      nyutPrintf(L"\nThe background dialog is not available: NyDovrane.oxm is not loaded.");
    discard(result);
    return;
  }
  NyDbObjectId backgroundId;
  // The module's append closes the background once the drawing holds it.
  if (result != nullptr && !append(result, curDoc()->database(), backgroundId)) {
    nyutPrintf(L"\nThe background could not be added to the drawing.");
    discard(result);
    return;
  }
  setViewportBackground(viewportId, backgroundId);
}

}  // namespace Korb
