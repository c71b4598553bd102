/*
 * Keeps numbered selection sets, the pick-first set and the object prompt's settings in one static
 * record behind functions that answer RT status codes. nyedSSGet chooses a source of entities from
 * its mode options and stores what it finds as a new set; the other calls find that set again by
 * the first word of its ads_name. A set lives until nyedSSFree or resetSelectionSets, so callers
 * must free what they get. The pick-first set is a separate copy, and changePickFirst tells the
 * editor's reactors when it changes.
 */
#include "host/ed/selection_sets.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <memory>

#include "host/ed/object_prompt.h"
#include "host/ed/view_pick.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/win/text.h"

namespace {

using Korb::SelectedEntity;

// nextName only counts up, so a freed name finds nothing rather than a newer set. It starts at 1,
// which leaves a zeroed ads_name naming no set.
struct SelectionSets {
  std::map<std::int64_t, std::vector<SelectedEntity>> sets;
  std::int64_t nextName = 1;
  std::vector<SelectedEntity> pickFirst;
  std::vector<NyDb::SubentType> subentTypes;
  NyEdSSKwordCallback keywordCallback = nullptr;
  bool alwaysPickOnSolidBody = false;
};

SelectionSets& selection() {
  static SelectionSets instance;
  return instance;
}

// A window of the drawing view in window pixels.
struct PixelBox {
  // The box starts inside out, so the first pixel sets all four sides: including (10, 20) gives
  // left = right = 10 and top = bottom = 20. Until then left > right, which is what empty() tests.
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  void include(const NyGePoint2d& pixel) {
    left = std::min(left, pixel.x);
    right = std::max(right, pixel.x);
    top = std::min(top, pixel.y);
    bottom = std::max(bottom, pixel.y);
  }
  bool empty() const { return left > right; }
  // Edges count as part of the box: one spanning 0 to 10 meets one spanning 10 to 20.
  bool meets(const PixelBox& other) const {
    return !empty() && !other.empty() && left <= other.right && other.left <= right && top <= other.bottom &&
           other.top <= bottom;
  }
};

// Where a mesh entity lies on screen; an entity without vertices in view lies nowhere.
PixelBox screenBox(const NyDbMeshEntity& mesh, int viewport) {
  PixelBox box;
  std::vector<NyGePoint3d> vertices;
  mesh.getVertices(vertices);
  for (const NyGePoint3d& vertex : vertices) {
    NyGePoint2d pixel;
    // Vertices that do not project are left out, so the box covers only the others. It is a box
    // around vertices, not an outline: a window can meet it in a corner where a slanted mesh shows
    // nothing.
    if (nygsWorldToWindowPixel(viewport, vertex, pixel)) {
      box.include(pixel);
    }
  }
  return box;
}

// The entities of the current space whose shape, as seen in the viewport, meets the window. Only
// meshes have a shape the stand-in can see.
std::vector<SelectedEntity> crossingEntities(const NyDbDatabase& database, const PixelBox& window,
                                             int viewport) {
  std::vector<SelectedEntity> found;
  NyDbObjectPointer<NyDbBlockTableRecord> space(nyedCurrentSpaceId(&database), NyDb::kForRead);
  if (!space) {
    return found;
  }
  for (auto it = space->newIterator(); !it->done(); it->step()) {
    NyDbObjectId id;
    it->getEntityId(id);
    NyDbObjectPointer<NyDbMeshEntity> mesh(id, NyDb::kForRead);
    if (mesh && screenBox(*mesh.object(), viewport).meets(window)) {
      found.push_back({id, {}});
    }
  }
  return found;
}

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// The options of a mode string: "_+C:S" holds "C" and "S"; a leading '+' of an option is dropped.
std::vector<std::wstring> modeOptions(const wchar_t* mode) {
  std::vector<std::wstring> options;
  std::wstring text = mode != nullptr ? mode : L"";
  if (!text.empty() && text[0] == L'_') text.erase(0, 1);
  std::size_t start = 0;
  // The end is clamped to the text's size, so the last option needs no colon, and start then
  // passes the size and ends the loop. "+C:S" gives "C" with start 3, then "S" with start 5 > 4.
  // Empty pieces add nothing.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(L':', start), text.size());
    std::wstring option = text.substr(start, end - start);
    if (!option.empty() && option[0] == L'+') option.erase(0, 1);
    if (!option.empty()) options.push_back(upper(option));
    start = end + 1;
  }
  return options;
}

// The comparison is exact; it ignores the caller's case only because modeOptions has already made
// the options upper case, so the option asked for must be written in capitals.
bool hasOption(const std::vector<std::wstring>& options, const wchar_t* option) {
  return std::find(options.begin(), options.end(), option) != options.end();
}

// Answers null for a null or unknown name, which callers turn into RTERROR. The pointer stays
// valid while other sets are added or freed, but not once this set is freed.
std::vector<SelectedEntity>* heldSet(const ads_name set) {
  if (set == nullptr) {
    return nullptr;
  }
  auto found = selection().sets.find(set[0]);
  return found != selection().sets.end() ? &found->second : nullptr;
}

// Writes to the name unchecked, so callers must have refused a null one before; nyedSSGet and
// nyedSSAdd do so at their start.
int hold(std::vector<SelectedEntity> entities, ads_name set) {
  set[0] = Korb::holdSelectionSet(std::move(entities));
  set[1] = 0;
  return RTNORM;
}

// The corners are world points, turned into pixels of the current viewport; a null corner or one
// that does not project is an error. A window that meets nothing still gives RTNORM with an empty
// set, which the caller has to free like any other.
int crossingSelection(const NyDbDatabase& database, const ads_real* corner1, const ads_real* corner2,
                      ads_name set) {
  if (corner1 == nullptr || corner2 == nullptr) return RTERROR;
  const int viewport = nyedCurrentViewportNumber();
  PixelBox window;
  for (const ads_real* corner : {corner1, corner2}) {
    NyGePoint2d pixel;
    if (!nygsWorldToWindowPixel(viewport, {corner[0], corner[1], corner[2]}, pixel)) return RTERROR;
    // Growing a box from both corners lets them come in any order.
    window.include(pixel);
  }
  return hold(crossingEntities(database, window, viewport), set);
}

// The entity under the point, with the face under it when faces are asked for.
int pointSelection(const ads_real* point, bool withFace, ads_name set) {
  if (point == nullptr) return RTERROR;
  const int viewport = nyedCurrentViewportNumber();
  NyGePoint2d pixel;
  Korb::ViewPick pick;
  // The order matters: pickAtPixel needs the pixel that the projection fills in, and is not
  // reached when the projection fails.
  if (!nygsWorldToWindowPixel(viewport, {point[0], point[1], point[2]}, pixel) ||
      !Korb::pickAtPixel(pixel, viewport, nullptr, pick))
    return RTERROR;
  SelectedEntity entity{pick.entity, {}};
  // Without the face the entry has no sub-entities and so stands for the whole entity.
  if (withFace) entity.subents.push_back(pick.face);
  return hold({entity}, set);
}

// The options decide what the untyped pointers mean: with "$" first is an array of two texts, with
// "K" second is the keyword text. Without its option a pointer is ignored. The name is written
// only when the prompt ends with RTNORM; any other status passes straight to the caller.
int promptSelection(const std::vector<std::wstring>& options, const void* first, const void* second,
                    ads_name set) {
  Korb::ObjectPromptText text;
  // Both array elements are read, so the array must have two, though either may be null. The
  // repeat text falls back on the first one, which therefore has to be set before it.
  if (hasOption(options, L"$") && first != nullptr) {
    const auto* prompts = static_cast<const wchar_t* const*>(first);
    if (prompts[0] != nullptr) text.first = prompts[0];
    text.again = prompts[1] != nullptr ? prompts[1] : text.first;
  }
  if (hasOption(options, L"K") && second != nullptr) text.keywords = static_cast<const wchar_t*>(second);
  std::vector<SelectedEntity> picked;
  const int status = Korb::promptForObjects(text, hasOption(options, L"S"), picked);
  return status == RTNORM ? hold(std::move(picked), set) : status;
}

}  // namespace

// Options are tested in a fixed order and the first that applies wins: "I", "C", ".", "W", then
// the object prompt. Since first and second are points for "C", a point for "." and texts for the
// prompt, the mode must agree with what the caller passes. A null or empty mode yields no options
// and is refused.
int nyedSSGet(const wchar_t* mode, const void* first, const void* second, const resbuf* /*filter*/,
              ads_name set) {
  const NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  const std::vector<std::wstring> options = modeOptions(mode);
  if (database == nullptr || set == nullptr || options.empty()) return RTERROR;
  if (hasOption(options, L"I")) {
    // The new set is a copy, so editing or freeing it leaves the pick-first set as it was. An
    // empty pick-first set is an error here and makes no set.
    return selection().pickFirst.empty() ? RTERROR : hold(selection().pickFirst, set);
  }
  if (hasOption(options, L"C")) {
    return crossingSelection(*database, static_cast<const ads_real*>(first),
                             static_cast<const ads_real*>(second), set);
  }
  if (hasOption(options, L".")) {
    return pointSelection(static_cast<const ads_real*>(first), hasOption(options, L"V"), set);
  }
  // Windows, fences and the other picks by shape are not offered by the stand-in.
  if (hasOption(options, L"W")) return RTERROR;
  return promptSelection(options, first, second, set);
}

int nyedSSLength(const ads_name set, int* length) {
  const std::vector<SelectedEntity>* held = heldSet(set);
  if (held == nullptr || length == nullptr) {
    return RTERROR;
  }
  *length = static_cast<int>(held->size());
  return RTNORM;
}

namespace {

// The one bounds check for the calls that take an index. The pointer is good only until the set
// gains or loses an entry.
const SelectedEntity* entryOf(const ads_name set, int index) {
  const std::vector<SelectedEntity>* held = heldSet(set);
  if (held == nullptr || index < 0 || index >= static_cast<int>(held->size())) return nullptr;
  return &(*held)[index];
}

}  // namespace

// The name is fetched into a local first, so a failure leaves the caller's entity untouched.
int nyedSSName(const ads_name set, int index, ads_name entity) {
  const SelectedEntity* entry = entryOf(set, index);
  if (entry == nullptr || entity == nullptr) return RTERROR;
  ads_name name{};
  if (nydbGetAdsName(name, entry->id) != 0) return RTERROR;
  entity[0] = name[0];
  entity[1] = name[1];
  return RTNORM;
}

// A length of 0 is a success and means the entity was picked as a whole.
int nyedSSSubentLength(const ads_name set, int index, int* length) {
  const SelectedEntity* entry = entryOf(set, index);
  if (entry == nullptr || length == nullptr) return RTERROR;
  *length = static_cast<int>(entry->subents.size());
  return RTNORM;
}

int nyedSSSubentName(const ads_name set, int index, int subentIndex, NyDbFullSubentPath& path) {
  const SelectedEntity* entry = entryOf(set, index);
  if (entry == nullptr || subentIndex < 0 || subentIndex >= static_cast<int>(entry->subents.size()))
    return RTERROR;
  path = NyDbFullSubentPath(entry->id, entry->subents[subentIndex]);
  return RTNORM;
}

// A null pointer or a count of zero or less gives an empty range, which clears the types set
// earlier.
int nyedSSSetSubentTypes(int count, const NyDb::SubentType* types) {
  selection().subentTypes.assign(types, types + (types != nullptr && count > 0 ? count : 0));
  return RTNORM;
}

// Answers null while no callback is set. A caller that replaces the callback for a while can keep
// this value and put it back afterwards.
int nyedSSGetKwordCallbackPtr(NyEdSSKwordCallback* callback) {
  if (callback == nullptr) return RTERROR;
  *callback = selection().keywordCallback;
  return RTNORM;
}

int nyedSSSetKwordCallbackPtr(NyEdSSKwordCallback callback) {
  selection().keywordCallback = callback;
  return RTNORM;
}

int nyedSetAlwaysPickOnSolved3dSolidBody(bool always) {
  selection().alwaysPickOnSolidBody = always;
  return RTNORM;
}

// Freeing the same name twice answers RTERROR the second time. A pick-first set made from this set
// is a copy and stays.
int nyedSSFree(const ads_name set) {
  if (heldSet(set) == nullptr) {
    return RTERROR;
  }
  selection().sets.erase(set[0]);
  return RTNORM;
}

// A null set makes a new one, empty or holding the entity; otherwise the given set is changed in
// place and result repeats its name. An entity without an object id is refused before anything is
// created or changed.
int nyedSSAdd(const ads_name entity, const ads_name set, ads_name result) {
  if (result == nullptr) return RTERROR;
  std::vector<SelectedEntity>* held = set != nullptr ? heldSet(set) : nullptr;
  if (set != nullptr && held == nullptr) return RTERROR;
  NyDbObjectId id;
  if (entity != nullptr && nydbGetObjectId(id, entity) != 0) return RTERROR;
  if (held == nullptr) {
    hold(entity != nullptr ? std::vector<SelectedEntity>{{id, {}}} : std::vector<SelectedEntity>{}, result);
    return RTNORM;
  }
  // Only the id is compared, so an entity held with picked faces counts as present and keeps them.
  // Adding it again still succeeds.
  const bool present =
      std::any_of(held->begin(), held->end(), [&](const SelectedEntity& entry) { return entry.id == id; });
  if (entity != nullptr && !present) held->push_back({id, {}});
  result[0] = set[0];
  result[1] = set[1];
  return RTNORM;
}

// Later entries move down by one, so a loop that deletes by index should run from the end. An
// entity that is not in the set is an error.
int nyedSSDel(const ads_name entity, const ads_name set) {
  std::vector<SelectedEntity>* held = heldSet(set);
  NyDbObjectId id;
  if (held == nullptr || entity == nullptr || nydbGetObjectId(id, entity) != 0) return RTERROR;
  auto found = std::find_if(held->begin(), held->end(), [&](const SelectedEntity& e) { return e.id == id; });
  if (found == held->end()) return RTERROR;
  held->erase(found);
  return RTNORM;
}

// The entity is the last id of the path. Only the sub-entity goes; the entry stays in the set,
// even when its list becomes empty.
int nyedSSSubentDel(const ads_name set, const NyDbFullSubentPath& subent) {
  std::vector<SelectedEntity>* held = heldSet(set);
  if (held == nullptr || subent.objectIds().empty()) return RTERROR;
  const NyDbObjectId& id = subent.objectIds().back();
  for (SelectedEntity& entity : *held) {
    if (entity.id != id) continue;
    auto found = std::find(entity.subents.begin(), entity.subents.end(), subent.subentId());
    // The search goes on because holdSelectionSet does not merge duplicates: a later entry for the
    // same entity may hold the sub-entity.
    if (found == entity.subents.end()) continue;
    entity.subents.erase(found);
    return RTNORM;
  }
  return RTERROR;
}

namespace {

// A change of the pick-first set is told to the editor's reactors.
void changePickFirst(std::vector<Korb::SelectedEntity> entities) {
  // Equal means the same entities with the same sub-entities in the same order, so a mere
  // reordering is told as a change. This test also stops a reactor that sets the same selection
  // again from starting another round.
  if (entities == selection().pickFirst) {
    return;
  }
  // Stored before the reactors are told, so one that calls pickFirstSelection sees the new set.
  selection().pickFirst = std::move(entities);
  if (NyEditor* editor = nyedEditor()) {
    for (NyEditorReactor* reactor : editor->reactors()) {
      reactor->pickfirstModified();
    }
  }
}

}  // namespace

// Null clears the pick-first set, while an unknown name is an error and leaves it alone. The
// entries are copied, so the caller may free its set afterwards.
int nyedSSSetFirst(const ads_name pickFirst, const ads_name /*grips*/) {
  if (pickFirst == nullptr) {
    changePickFirst({});
    return RTNORM;
  }
  const std::vector<SelectedEntity>* held = heldSet(pickFirst);
  if (held == nullptr) {
    return RTERROR;
  }
  changePickFirst(*held);
  return RTNORM;
}

namespace Korb {

std::int64_t holdSelectionSet(std::vector<SelectedEntity> entities) {
  const std::int64_t name = selection().nextName++;
  selection().sets[name] = std::move(entities);
  return name;
}

// The entries have no sub-entities, so passing an entity that was pick-first with some of its
// faces counts as a change.
void setPickFirstSelection(std::vector<NyDbObjectId> ids) {
  std::vector<SelectedEntity> entities;
  for (const NyDbObjectId& id : ids) entities.push_back({id, {}});
  changePickFirst(std::move(entities));
}

void setPickFirstSelection(std::vector<SelectedEntity> entities) {
  changePickFirst(std::move(entities));
}

// Only ids are answered: picked sub-entities are left out, and an entity held in two entries
// appears twice.
std::vector<NyDbObjectId> pickFirstSelection() {
  std::vector<NyDbObjectId> ids;
  for (const SelectedEntity& entity : selection().pickFirst) ids.push_back(entity.id);
  return ids;
}

std::size_t heldSelectionSets() {
  return selection().sets.size();
}

const std::vector<NyDb::SubentType>& selectableSubentTypes() {
  return selection().subentTypes;
}

bool alwaysPickOnSolidBody() {
  return selection().alwaysPickOnSolidBody;
}

// Bypasses changePickFirst, so reactors are not told. Names start again at 1, so one kept from
// before may come to mean a new set.
void resetSelectionSets() {
  selection() = SelectionSets{};
}

}  // namespace Korb

// Picks at the point's pixel with the set's entities as candidates; which faces the set holds
// plays no part. The entity and subent are written only after every step has succeeded.
int nyedGetTopmostFaceInSelectionSet(const ads_name set, const ads_point point, ads_name entity,
                                     NyDbSubentId& subent) {
  const std::vector<SelectedEntity>* held = heldSet(set);
  if (held == nullptr || point == nullptr || entity == nullptr) return RTERROR;
  std::vector<NyDbObjectId> among;
  for (const SelectedEntity& selected : *held) among.push_back(selected.id);
  const int viewport = nyedCurrentViewportNumber();
  NyGePoint2d pixel;
  Korb::ViewPick pick;
  if (!nygsWorldToWindowPixel(viewport, {point[0], point[1], point[2]}, pixel) ||
      !Korb::pickAtPixel(pixel, viewport, &among, pick))
    return RTERROR;
  ads_name name{};
  if (nydbGetAdsName(name, pick.entity) != 0) return RTERROR;
  entity[0] = name[0];
  entity[1] = name[1];
  subent = pick.face;
  return RTNORM;
}
