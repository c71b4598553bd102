/*
 * Marks in the light list the lights that are picked in the drawing. It first gathers their ids
 * into a hash set, then walks the rows once and sets or clears each one's selection, so it has to
 * run after the rows are filled.
 */
#include "lighting/light_list_selection.h"

#include <unordered_set>

#include "hostapi/db/object_id.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/scene/light.h"
#include "hostapi/status.h"
#include "lighting/light_list_ctrl.h"

namespace {

// The lights among the entities of the implied selection.
std::unordered_set<NyDbObjectId> pickedLights() {
  std::unordered_set<NyDbObjectId> picked;
  ads_name set{};
  if (nyedSSGet(L"_I", nullptr, nullptr, nullptr, set) != RTNORM) return picked;
  int length = 0;
  nyedSSLength(set, &length);
  for (int i = 0; i < length; ++i) {
    ads_name entity{};
    NyDbObjectId id;
    if (nyedSSName(set, i, entity) != RTNORM || nydbGetObjectId(id, entity) != 0) continue;
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
    // Opening as a light fails for other entities, which filters them out.
    if (light.openStatus() == Korb::eOk) picked.insert(id);
  }
  nyedSSFree(set);
  return picked;
}

}  // namespace

void ShowPickedLightsInList(CLightListCtrl& list) {
  const std::unordered_set<NyDbObjectId> picked = pickedLights();
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const LightListItem* item = list.itemAt(row);
    if (item != nullptr && picked.count(item->id) != 0) {
      // With several picked lights, the last such row ends up focused and scrolled into view.
      list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      list.EnsureVisible(row, FALSE);
    } else {
      list.SetItemState(row, 0, LVIS_SELECTED);
    }
  }
}
