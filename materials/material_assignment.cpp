/*
 * Puts a named material on whole entities or single faces and keeps what is needed to take the
 * changes back. Selections come from the implied set, a repeated prompt or a search around a
 * pixel, and go to assignMaterialToSelectionSet, which locks the document, assigns entry by entry
 * or to one topmost face, and reports picks that were not faces. Before an entity changes, its
 * previous material goes into three parallel lists; undoLastAssignment pops them from the end,
 * reached from the prompt through the keyword callback.
 */
#include "materials/material_assignment.h"

#include <vector>

#include "core/doc_lock.h"
#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/db/database.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/db/surface.h"
#include "hostapi/ed/coordinates.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/win/keyboard.h"
#include "materials/material_utilities.h"

namespace {

// One record an assignment of the running command, undone from the end.
std::vector<NyDbObjectId> assignedObjectIds;
// Runs parallel to assignedObjectIds: the same position in the three lists describes one
// assignment. undoRecord takes an index of -1 here to mean the whole object.
std::vector<NyDbSubentId> assignedSubentIds;
std::vector<NyDbObjectId> previousMaterialIds;
// Read by promptOnce on each pass, so it must be set before promptObjectsForMaterial is called;
// applyMaterialToObjects does that.
std::wstring applyMaterialName;

constexpr const wchar_t* kPromptMode = L"_+#+B+F:A:S:U:$:K";

void clearRecords() {
  assignedObjectIds.clear();
  assignedSubentIds.clear();
  previousMaterialIds.clear();
}

std::wstring loadString(unsigned id) {
  return staticResourceLibrary().loadResourceString(id);
}

bool takesFaceMaterials(const NyDbEntity* entity) {
  return NyDb3dSolid::cast(entity) != nullptr || NyDbSubDMesh::cast(entity) != nullptr ||
         NyDbSurface::cast(entity) != nullptr;
}

// The face's own material before it takes a new one: null when it takes the object's.
NyDbObjectId faceMaterial(const NyDbEntity* entity, const NyDbSubentId& face) {
  NyDbObjectId material;
  if (const auto* mesh = NyDbMeshEntity::cast(entity)) mesh->getSubentMaterial(face, material);
  return material;
}

// Locks the current document for write unless it is already; false when there is none or it refuses.
bool lockCurrentDocument(DocLock& lock) {
  NyApDocument* document = curDoc();
  return document != nullptr && lock.lock(document, NyAp::kWrite, nullptr, nullptr) == 0;
}

void assignFace(const NyDbObjectId& id, NyDbEntity* entity, const NyDbSubentId& face,
                const std::wstring& name, bool apply) {
  // Recorded first, because faceMaterial reads the value that the next call replaces.
  recordAssignment(id, face, faceMaterial(entity, face));
  setNamedMaterialOnFace(name, entity, face, apply);
}

// The Ctrl drop: the topmost face under the pick point. Answers the count of non-faces, or -1 when
// nothing is to be reported.
int assignTopmostFace(const ads_name set, const std::wstring& name, bool apply,
                      const NyGePoint3d& pickPoint) {
  ads_name entityName{};
  NyDbSubentId face;
  ads_point point = {pickPoint.x, pickPoint.y, pickPoint.z};
  if (nyedGetTopmostFaceInSelectionSet(set, point, entityName, face) != RTNORM) return -1;
  // Something other than a face on top counts as one wrong pick, so the caller reports it; the
  // failures that answer -1 stay silent.
  if (face.type() != NyDb::kFaceSubentType) return 1;
  NyDbObjectId id;
  if (nydbGetObjectId(id, entityName) != 0) return -1;
  NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForWrite);
  if (!entity || !takesFaceMaterials(entity.object())) return -1;
  assignFace(id, entity.object(), face, name, apply);
  return 0;
}

// The picked sub-objects of entry i; answers how many were not faces.
int assignSubents(const ads_name set, int index, int subents, const NyDbObjectId& id,
                  const std::wstring& name, bool apply) {
  NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForWrite);
  // Answers 0, so picks on such an entity do not add to the reported count.
  if (!entity || !takesFaceMaterials(entity.object())) return 0;
  int notFaces = 0;
  for (int j = 0; j < subents; ++j) {
    NyDbFullSubentPath path;
    if (nyedSSSubentName(set, index, j, path) != RTNORM) continue;
    if (path.subentId().type() != NyDb::kFaceSubentType) {
      ++notFaces;
      continue;
    }
    assignFace(id, entity.object(), path.subentId(), name, apply);
  }
  return notFaces;
}

void assignWholeObject(const NyDbObjectId& id, const std::wstring& name, bool apply) {
  NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForWrite);
  if (!entity) return;  // a locked layer, say: passed over without a word
  // The null sub-entity marks a record for the whole object. The record has to come before the new
  // material replaces the one read here.
  recordAssignment(id, NyDbSubentId::kNull(), entity->materialId());
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  NyDbObjectId material;
  // A name the working database does not know falls back to that database's current material, so
  // the object still gets one.
  if (!getMaterialIdByName(working, material, name) && working != nullptr) material = working->cmaterial();
  setEntityMaterial(material, entity.object(), apply);
}

int assignEntries(const ads_name set, int length, const std::wstring& name, bool apply, bool faces) {
  int notFaces = 0;
  for (int i = 0; i < length; ++i) {
    ads_name entityName{};
    NyDbObjectId id;
    if (nyedSSName(set, i, entityName) != RTNORM || nydbGetObjectId(id, entityName) != 0) continue;
    int subents = 0;
    // An entry with three picked sub-objects goes face by face when faces is true; with faces
    // false, or with no sub-objects, the entity takes the material as a whole.
    if (nyedSSSubentLength(set, i, &subents) == RTNORM && subents > 0 && faces) {
      notFaces += assignSubents(set, i, subents, id, name, apply);
    } else {
      assignWholeObject(id, name, apply);
    }
  }
  return notFaces;
}

// Face picks only, the undo keyword and picks on solid bodies, for the length of the prompt loop.
class PromptSettings {
 public:
  PromptSettings() {
    const NyDb::SubentType faces[] = {NyDb::kFaceSubentType};
    nyedSSSetSubentTypes(1, faces);
    // The old callback is read before the new one goes in; the other way round, kept_ would hold
    // undoAssignmentCallback and the destructor would leave it installed.
    nyedSSGetKwordCallbackPtr(&kept_);
    nyedSSSetKwordCallbackPtr(undoAssignmentCallback);
    nyedSetAlwaysPickOnSolved3dSolidBody(true);
  }
  ~PromptSettings() {
    nyedSetAlwaysPickOnSolved3dSolidBody(false);
    nyedSSSetSubentTypes(0, nullptr);
    nyedSSSetKwordCallbackPtr(kept_);
  }
  PromptSettings(const PromptSettings&) = delete;
  PromptSettings& operator=(const PromptSettings&) = delete;

 private:
  NyEdSSKwordCallback kept_ = nullptr;
};

// One pass of the prompt: 5100 after an assignment, the prompt's own answer otherwise.
int promptOnce(const std::wstring& first, const std::wstring& again, const std::wstring& keywords,
               bool apply) {
  const wchar_t* prompts[2] = {first.c_str(), again.c_str()};
  ads_name set{};
  const int status = nyedSSGet(kPromptMode, prompts, keywords.c_str(), nullptr, set);
  if (status != RTNORM) return status;
  assignMaterialToSelectionSet(set, applyMaterialName, kAssignPrompted, apply, true, NyGePoint3d());
  nyedSSFree(set);
  return status;
}

// Only cancel and error end the asking. Any other answer, a finished selection included, leads to
// the next prompt.
bool endsPrompt(int status) {
  return status == RTCAN || status == RTERROR;
}

void undoRecord(const NyDbObjectId& id, const NyDbSubentId& subent, const NyDbObjectId& previous) {
  NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForWrite);
  // The caller removes the record even when the entity cannot be opened, so one such entity does
  // not block the undo of those before it.
  if (!entity) return;
  if (subent.index() == -1) {
    entity->setMaterial(previous, true);
    NyGiMapper mapper;
    // Records hold no mapper, so a box mapper is fitted to the entity afresh.
    fitBoxMapperToEntity(entity.object(), mapper);
    entity->setMaterialMapper(mapper, true);
  } else if (takesFaceMaterials(entity.object())) {
    setFaceMaterialAndMapper(previous, entity.object(), subent, true);
  }
}

// Face picks and picks on solid bodies for the length of a drop.
class DropSettings {
 public:
  DropSettings() {
    const NyDb::SubentType faces[] = {NyDb::kFaceSubentType};
    nyedSSSetSubentTypes(1, faces);
    nyedSetAlwaysPickOnSolved3dSolidBody(true);
  }
  ~DropSettings() {
    nyedSetAlwaysPickOnSolved3dSolidBody(false);
    nyedSSSetSubentTypes(0, nullptr);
  }
  DropSettings(const DropSettings&) = delete;
  DropSettings& operator=(const DropSettings&) = delete;
};

}  // namespace

void applyMaterialToObjects(std::wstring name, bool apply) {
  NyVariableValue pickfirst;
  // With PICKFIRST at 0 an existing implied selection must not count, so it is dropped before the
  // implied set is asked for and the prompt runs instead.
  if (nyedGetVarValue(L"PICKFIRST", pickfirst) == RTNORM && std::holds_alternative<short>(pickfirst) &&
      std::get<short>(pickfirst) == 0)
    nyedSSSetFirst(nullptr, nullptr);
  ads_name set{};
  int length = 0;
  // Kept apart from the length: a set that was obtained but is empty leads to the prompt and still
  // has to be freed at the end.
  const bool implied = nyedSSGet(L"_I", nullptr, nullptr, nullptr, set) == RTNORM;
  if (implied) nyedSSLength(set, &length);
  // A drop also leaves records behind; clearing here keeps an undo in this command from reaching
  // back to them.
  clearRecords();
  if (length > 0) {
    assignMaterialToSelectionSet(set, name, kAssignPickFirst, apply, true, NyGePoint3d());
    nyedSSSetFirst(nullptr, nullptr);
  } else {
    applyMaterialName = name;
    promptObjectsForMaterial(apply);
  }
  clearRecords();
  if (implied) nyedSSFree(set);
}

void promptObjectsForMaterial(bool apply) {
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  const std::wstring again = loadString(1259);
  const std::wstring keywords = loadString(1261);
  const PromptSettings settings;
  if (endsPrompt(promptOnce(loadString(1258), again, keywords, apply))) return;
  const std::wstring more = loadString(1260);
  while (!endsPrompt(promptOnce(more, again, keywords, apply))) {
  }
}

// A result buffer goes back only when the undo took the last record. An empty list prints a
// message, and both that case and a plain undo answer null.
resbuf* undoAssignmentCallback(const wchar_t* /*keyword*/) {
  switch (undoLastAssignment()) {
    case 1: {
      resbuf* result = nyutNewRb(0);
      if (result != nullptr) result->restype = -20;
      return result;
    }
    case 2: {
      const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
      nyutPrintf(L"%s", loadString(1308).c_str());
      return nullptr;
    }
    default:
      return nullptr;
  }
}

void assignMaterialToSelectionSet(const ads_name set, std::wstring name, int mode, bool apply, bool faces,
                                  const NyGePoint3d& pickPoint) {
  DocLock lock;
  if (!lockCurrentDocument(lock)) return;
  int length = 0;
  nyedSSLength(set, &length);
  int notFaces = 0;
  if (mode == kAssignDropped && faces && length >= 1) {
    notFaces = assignTopmostFace(set, name, apply, pickPoint);
    if (notFaces < 0) return;
  } else {
    notFaces = assignEntries(set, length, name, apply, faces);
  }
  reportAssignmentCount(notFaces, mode);
}

// Three wrong picks in a pick-first set print string 1214 with the number 3; the same three at the
// prompt print string 1320, which is given no number.
void reportAssignmentCount(int count, int mode) {
  if (count == 0) return;
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  if (mode != kAssignPickFirst) {
    nyutPrintf(L"%s", loadString(1320).c_str());
  } else if (count == 1) {
    nyutPrintf(L"%s", loadString(1321).c_str());
  } else {
    // This string is itself the format, so it needs one conversion that fits an int; the other
    // strings go through %s, where a percent sign in the text does no harm.
    nyutPrintf(loadString(1214).c_str(), count);
  }
}

// The three lists must grow together, since undoLastAssignment takes the last of each as one
// record.
void recordAssignment(const NyDbObjectId& objectId, const NyDbSubentId& subentId,
                      const NyDbObjectId& previousMaterialId) {
  assignedObjectIds.push_back(objectId);
  assignedSubentIds.push_back(subentId);
  previousMaterialIds.push_back(previousMaterialId);
}

int undoLastAssignment() {
  if (previousMaterialIds.empty()) return 2;
  DocLock lock;
  if (!lockCurrentDocument(lock)) return 0;
  undoRecord(assignedObjectIds.back(), assignedSubentIds.back(), previousMaterialIds.back());
  assignedObjectIds.pop_back();
  assignedSubentIds.pop_back();
  previousMaterialIds.pop_back();
  // With two records, the first undo answers 0, the second 1 and a third call 2.
  return previousMaterialIds.empty() ? 1 : 0;
}

std::size_t assignmentRecordCount() {
  return previousMaterialIds.size();
}

int applyMaterialAtScreenPoint(std::wstring name, const int pixel[2]) {
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const int viewport = nyedCurrentViewportNumber();
  ads_point cursor{}, corner{};
  // The second corner lies four pixels left and up: a drop at (100, 80) searches the box from (96,
  // 76) to (100, 80).
  const int cornerPixel[2] = {pixel[0] - 4, pixel[1] - 4};
  if (nyedCoordFromPixelToWorld(viewport, pixel, cursor) != RTNORM ||
      nyedCoordFromPixelToWorld(viewport, cornerPixel, corner) != RTNORM)
    return 0;
  // The pick point stays in world coordinates for the face search, while the selection calls below
  // get UCS points.
  const NyGePoint3d pickPoint(cursor[0], cursor[1], cursor[2]);
  ads_point cursorUcs{}, cornerUcs{};
  nyedTrans(cursor, NYED_WCS, NYED_UCS, 0, cursorUcs);
  nyedTrans(corner, NYED_WCS, NYED_UCS, 0, cornerUcs);
  const DropSettings settings;
  ads_name set{};
  bool selected = !ctrl && nyedSSGet(L"_+C:S", cursorUcs, cornerUcs, nullptr, set) == RTNORM;
  if (selected) {
    int length = 0;
    nyedSSLength(set, &length);
    // An empty set is freed here because the next nyedSSGet writes into the same variable.
    if (length == 0) {
      nyedSSFree(set);
      selected = false;
    }
  }
  if (!selected && nyedSSGet(ctrl ? L"_+.:V:A:S:E" : L"_+.:A:S", cursorUcs, nullptr, nullptr, set) != RTNORM)
    return 0;
  nyedSSSetFirst(set, nullptr);
  assignMaterialToSelectionSet(set, name, kAssignDropped, true, ctrl, pickPoint);
  nyedSSSetFirst(nullptr, nullptr);
  nyedSSFree(set);
  return 1;
}
