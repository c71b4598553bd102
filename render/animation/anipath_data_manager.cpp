#include "render/animation/anipath_data_manager.h"

#include "render/animation/animation_settings.h"

namespace {

// The host's document manager is a function-local object of the host library, made on first use
// and never freed, so it can be reached from this module's static initialisation and at exit.
NyApAniPathDataManager<CDocData>& initAniPathDataManager() {
  static NyApAniPathDataManager<CDocData> manager;
  return manager;
}

// Made while the module is mapped, before its entry point runs; the reactor is removed by the
// manager's exit-time destructor.
[[maybe_unused]] NyApAniPathDataManager<CDocData>& aniPathDataManager = initAniPathDataManager();

}  // namespace

CDocData& findDocData(NyApDocument* document) {
  return initAniPathDataManager().findDocData(document != nullptr ? document : curDoc());
}
