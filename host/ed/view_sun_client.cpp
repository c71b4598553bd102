/*
 * Redraws the drawing view when the sun or a viewport changes. followActiveSun looks up the
 * module's addReactor by name and hands it one static reactor. Once registered, further calls
 * return at once; after a failure, or when the monitor is destroyed, the flag is false and the
 * next call tries again.
 */
#include "host/ed/view_sun_client.h"

#include "hostapi/gs/viewport_display.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/scene/sun_monitor_client.h"

namespace Korb {

namespace {

constexpr const wchar_t* kSunModule = L"NyDovrane.oxm";

class ViewSunClient final : public NyViewportMonitorReactor {
 public:
  void sunChanged(const NyDbSun* /*sun*/) override { redraw(); }
  void viewportChanged(const NyDbObject* /*viewport*/) override { redraw(); }
  // The module is going away: a later REGEN registers again.
  void monitorDestroyed() override { registered = false; }

  bool registered = false;

 private:
  static void redraw() {
    int left = 0, top = 0, right = 0, bottom = 0;
    nygsGetDrawingViewClientRect(left, top, right, bottom);
    nygsInvalidateDrawingView(left, top, right, bottom, false);
  }
};

// A static object keeps the same address between calls, so the pointer given to the module does
// not depend on the caller's scope.
ViewSunClient& client() {
  static ViewSunClient instance;
  return instance;
}

}  // namespace

bool followActiveSun() {
  ViewSunClient& view = client();
  if (view.registered) return true;
  using AddReactor = int (*)(NyViewportMonitorReactor*);
  const auto addReactor =
      reinterpret_cast<AddReactor>(nyrxDynamicLinker()->getModuleSymbol(kSunModule, L"addReactor"));
  // The symbol is null when it was not found, so it is tested before the call; a result of 0
  // counts as registered.
  view.registered = addReactor != nullptr && addReactor(&view) == 0;
  return view.registered;
}

}  // namespace Korb
