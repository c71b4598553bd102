/*
 * Runs the material mapping command: takes the objects picked beforehand or asks for some, prompts
 * for a mapping type, then edits with a gizmo, copies a mapping or resets it. MaterialMapCommand
 * sets up and clears the state, and PromptMappingType loops between the prompt and the gizmo.
 * HeldSelectionSet owns the host's selection sets, while mappingSelection carries only a copy of a
 * set's name for the code that writes the gizmo's mapper. New selections pass through
 * filterMappableObjects, which leaves whole objects and faces.
 */
#include "materials/mapper/material_map_command.h"

#include <cwctype>
#include <string>

#include "core/doc_lock.h"
#include "core/host_helpers.h"
#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/full_subent_path.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/prompts.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/mfc/cstring.h"
#include "materials/mapper/gizmo_edit_loop.h"
#include "materials/mapper/mapper_state.h"
#include "materials/mapper/mapper_string_ids.h"
#include "materials/mapper/mapping_reader.h"
#include "materials/mapper/mapping_writer.h"
#include "materials/material_assignment.h"

namespace {

constexpr const wchar_t* kSelectMode = L"_+#+B+F:A:U:$";
constexpr const wchar_t* kSelectOneMode = L"_+#+B+F:A:U:$:S";
// The input rules the mapping-type prompt is asked with.
constexpr int kTypePromptRules = 32;

std::wstring loadString(unsigned id) {
  return staticResourceLibrary().loadResourceString(id);
}

void print(unsigned id) {
  nyutPrintf(L"%s", loadString(id).c_str());
}

bool sameWord(const std::wstring& a, const wchar_t* b) {
  const std::wstring other = b;
  // Whole words only, case ignored: planar matches Planar, but Plan does not. The length check
  // also keeps other[i] in range.
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(other[i])) return false;
  }
  return true;
}

void clearPickFirst() {
  nyedSSSetFirst(nullptr, nullptr);
}

// The mapping type a keyword chooses, 0 for the others.
int mappingTypeOfKeyword(const std::wstring& keyword) {
  static constexpr std::pair<const wchar_t*, int> kTypes[] = {{L"Planar", kMappingPlanar},
                                                              {L"Box", kMappingBox},
                                                              {L"Spherical", kMappingSpherical},
                                                              {L"Cylindrical", kMappingCylindrical}};
  for (const auto& [word, type] : kTypes) {
    if (sameWord(keyword, word)) return type;
  }
  return 0;
}

unsigned defaultOptionText(int type) {
  switch (type) {
    case kMappingPlanar:
      return kStrPlanarOption;
    case kMappingSpherical:
      return kStrSphericalOption;
    case kMappingCylindrical:
      return kStrCylindricalOption;
    default:
      return kStrBoxOption;
  }
}

// The type of the selection's common mapping; Box without one.
int defaultMappingType(const ads_name set) {
  // Zero asks for no particular projection, so the one found comes back in it. The transform and
  // frame are not used here.
  int projection = 0;
  NyGeMatrix3d transform;
  NyGeMatrix3d* common = &transform;
  NyGeMatrix3d frame;
  if (GetSelectionMapping(set, projection, common, frame) != Korb::eOk) return kMappingBox;
  const int type = mappingTypeOfProjection(projection);
  return type != 0 ? type : kMappingBox;
}

// A set whose sub-entity picks cannot be read keeps the whole entry.
int filterSubents(const ads_name set, int index, int& removed) {
  int subents = 0;
  if (nyedSSSubentLength(set, index, &subents) != RTNORM || subents == 0) return 1;
  int kept = 0;
  for (int i = subents - 1; i >= 0; --i) {
    NyDbFullSubentPath path;
    if (nyedSSSubentName(set, index, i, path) != RTNORM) return -1;
    if (path.subentId().type() == NyDb::kFaceSubentType) {
      ++kept;
      continue;
    }
    if (nyedSSSubentDel(set, path) != RTNORM) return -1;
    ++removed;
  }
  return kept;
}

void resetSelection(const ads_name set) {
  // resetMappingOnSelection takes no lock of its own, unlike ApplyMapperToSelection, so it is
  // taken here; without it nothing is reset.
  DocLock lock;
  if (lock.lock(curDoc(), NyAp::kWrite, nullptr, nullptr) != Korb::eOk) return;
  resetMappingOnSelection(set);
}

void copyFromSource(const ads_name source, const ads_name targets) {
  MappingReader reader;
  reader.stopAtFirst = true;
  const Korb::ErrorStatus read = readSelectionMappers(source, reader);
  // eUserBreak is a good result here: the reader stops at the first mapper it finds. A reader
  // still holding the default mapper found none, so there is nothing to copy.
  if ((read != Korb::eOk && read != Korb::eUserBreak) || reader.mapper == NyGiMapper()) return;
  // Only the projection and transform carry over; the new mapper's other settings stay at their
  // defaults.
  NyGiMapper copied;
  copied.setProjection(static_cast<NyGiMapper::Projection>(reader.projection));
  copied.setTransform(reader.mapper.transform());
  ApplyMapperToSelection(targets, copied);
}

}  // namespace

void HeldSelectionSet::take(const ads_name name) {
  // The old set is released first, so name must not be the set already held.
  free();
  name_[0] = name[0];
  name_[1] = name[1];
  held_ = true;
}

void HeldSelectionSet::free() {
  // Clearing held_ makes a second call do nothing, so the destructor can run after an explicit
  // free.
  if (held_) nyedSSFree(name_);
  held_ = false;
  name_[0] = name_[1] = 0;
}

void MaterialMapCommand() {
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  if (getIntSysVar(L"CVPORT") == 1) {
    print(kStrNotInPaperSpace);
    return;
  }
  if (getIntSysVar(L"pickfirst") == 0) clearPickFirst();
  HeldSelectionSet set;
  ads_name implied = {0, 0};
  if (nyedSSGet(L"_I", nullptr, nullptr, nullptr, implied) == RTNORM) {
    set.take(implied);
    // The length is read before filtering, which can shrink the set, to tell a selection with
    // nothing mappable from an empty one.
    int length = 0;
    nyedSSLength(set.name(), &length);
    if (filterMappableObjects(set.name()) > 0) {
      mappingSelection[0] = implied[0];
      mappingSelection[1] = implied[1];
    } else if (length > 0) {
      print(kStrNothingMappable);
      clearPickFirst();
    }
  }
  PromptMappingType(set);
  // PromptMappingType returns from many places, so the shared state is cleared here once.
  // mappingSelection would otherwise go on naming a set already freed.
  set.free();
  mappingSelection[0] = mappingSelection[1] = 0;
  activeMapperGizmo = nullptr;
}

int filterMappableObjects(const ads_name set) {
  int length = 0;
  if (nyedSSLength(set, &length) != RTNORM) return -1;
  int kept = 0;
  int removed = 0;
  // Runs backwards, since entries are deleted on the way. A whole object, an object with two faces
  // and an edge picked, and an object with one edge picked give kept = 1 + 2 + 0 = 3 and removed =
  // 2: the last object's entry goes too, but its edge is already counted.
  for (int index = length - 1; index >= 0; --index) {
    ads_name entity{};
    if (nyedSSName(set, index, entity) != RTNORM) return -1;
    NyDbObjectId id;
    const bool opens = nydbGetObjectId(id, entity) == 0 &&
                       NyDbObjectPointer<NyDbEntity>(id, NyDb::kForWrite).openStatus() == Korb::eOk;
    int keptHere = opens ? filterSubents(set, index, removed) : 0;
    if (keptHere < 0) return -1;
    // An object left with none of its picks (an edge alone, say) was not picked as a whole.
    if (keptHere == 0) {
      if (nyedSSDel(entity, set) != RTNORM) return -1;
      if (!opens) ++removed;
    }
    kept += keptHere;
  }
  reportAssignmentCount(removed, 1);
  return kept;
}

int SelectMappingObjects(HeldSelectionSet& set, bool copyMode) {
  const std::wstring prompt = loadString(kStrSelectObjects);
  const wchar_t* prompts[2] = {prompt.c_str(), L""};
  const NyDb::SubentType faces[] = {NyDb::kFaceSubentType};
  for (;;) {
    nyedSSSetSubentTypes(1, faces);
    nyedSetAlwaysPickOnSolved3dSolidBody(true);
    ads_name picked = {0, 0};
    const int status = nyedSSGet(copyMode ? kSelectOneMode : kSelectMode, prompts, nullptr, nullptr, picked);
    // Both settings outlast the selection call, so they are put back before the status is checked;
    // a cancelled selection then restores them too.
    nyedSetAlwaysPickOnSolved3dSolidBody(false);
    nyedSSSetSubentTypes(0, nullptr);
    if (status != RTNORM) return -1;
    set.take(picked);
    const int kept = filterMappableObjects(set.name());
    if (kept < 0) return -1;
    // Copying needs exactly one item, and faces count singly: an object with two faces picked
    // gives 2 and is asked for again. Taking the next selection frees the rejected one.
    if (copyMode ? kept == 1 : kept > 0) {
      mappingSelection[0] = set.name()[0];
      mappingSelection[1] = set.name()[1];
      return kept;
    }
    print(copyMode ? kStrSelectOneObject : kStrNothingMappable);
  }
}

void PromptMappingType(HeldSelectionSet& set) {
  clearPickFirst();
  const std::wstring format = loadString(kStrMappingTypePrompt);
  const std::wstring keywords = loadString(kStrMappingTypeKeywords);
  int defaultType = defaultMappingType(set.name());
  for (;;) {
    nyedInitGet(kTypePromptRules, keywords.c_str());
    CString prompt;
    prompt.Format(format.c_str(), loadString(defaultOptionText(defaultType)).c_str());
    std::wstring keyword;
    const int status = nyedGetKword(prompt.GetString(), &keyword);
    if (status != RTNORM && status != RTNONE) return;
    int length = 0;
    if (nyedSSLength(set.name(), &length) != RTNORM || length == 0) {
      if (SelectMappingObjects(set, sameWord(keyword, L"copY")) <= 0) return;
    }
    if (status == RTNONE) {
      mappingType = defaultType;
    } else if (const int type = mappingTypeOfKeyword(keyword); type != 0) {
      mappingType = type;
      defaultType = type;
    } else if (sameWord(keyword, L"copY")) {
      CopyMapping(set);
      return;
    } else if (sameWord(keyword, L"Reset")) {
      resetSelection(set.name());
      return;
    }
    // A result of 1 brings the prompt back, with the mapping type last chosen as its default; any
    // other result ends the command.
    if (EditMappingWithGizmo(set.name()) != 1) return;
  }
}

void CopyMapping(HeldSelectionSet& set) {
  HeldSelectionSet chosenSource;
  const std::int64_t* source = set.name();
  if (filterMappableObjects(set.name()) > 1) {
    nyutPrintf(L"\n%s", loadString(kStrSelectOneObject).c_str());
    if (SelectMappingObjects(chosenSource, true) != 1) return;
    // source points into chosenSource, which is declared outside this block so that it lives until
    // the copy is done.
    source = chosenSource.name();
  }
  print(kStrCopyTargets);
  HeldSelectionSet targets;
  SelectMappingObjects(targets, false);
  copyFromSource(source, targets.name());
}
