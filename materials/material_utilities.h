#pragma once
// Small operations on drawing materials, databases and the host that the material services, the
// commands, the apply and drop paths, the attach dialog, the swatches and the material exchange
// share: finding materials by name, unique and valid names, use, new materials with the legacy
// channel defaults, a side database, a material with a fitted box mapper on an object or face,
// colours, the Global material's asset, the library check and the host's task dialogs.
#include <string>
#include <vector>

#include "core/doc_lock.h"
#include "hostapi/db/cm_color.h"
#include "hostapi/db/database.h"
#include "hostapi/db/gi_mapper.h"
#include "hostapi/db/subent_id.h"
#include "hostapi/win/types.h"

class NyDbEntity;
class NyDbMaterial;
namespace torvelin::platform::assets {
class IAssetInstance;
}

// The library asset being dropped on the drawing, for the length of one drop; null otherwise.
extern torvelin::platform::assets::IAssetInstance* droppedMaterialAsset;

// Makes the previous working database current again at the end of its scope, and deletes the one
// that was working until then when asked to.
struct workingDatabaseRestorer {
  NyDbDatabase* previous = nullptr;
  bool deleteCurrent = false;
  ~workingDatabaseRestorer();
};

// The material of the name in the database's material dictionary (read), or false.
bool findMaterialIdInDictionary(NyDbDatabase* database, const std::wstring& name, NyDbObjectId& id);

int lockObjectDocument(DocLock& lock, const NyDbObjectId& id);
bool getMaterialIdByName(NyDbDatabase* database, NyDbObjectId& id, std::wstring name);
bool getWorkingMaterialIdByName(NyDbObjectId& id, const wchar_t* name);
std::wstring makeUniqueMaterialName(const wchar_t* name, NyDbDatabase* database);
bool isValidMaterialName(std::wstring name);
void isMaterialInUse(const NyDbObjectId& id, bool& inUse);
void markMaterialsInUse(const std::vector<NyDbObjectId>& ids, std::vector<int>& flags);
int newDrawingMaterial(NyDbDatabase* database, const std::wstring& name, const std::wstring& description,
                       torvelin::platform::assets::IAssetInstance* asset);
int addMaterialToDictionary(NyDbDatabase* database, NyDbMaterial* material);
NyDbDatabase* createSideDatabase();
void fitBoxMapperToEntity(const NyDbEntity* entity, NyGiMapper& mapper);
// The box mapper's placement for a fitted frame: its axes of unit length, a flat one completed by
// the other two. Without a usable frame (two flat axes, or two that point the same way, which leave
// the completed one flat) the identity, never a transform of no numbers.
NyGeMatrix3d boxMapperTransformOfFrame(const NyGeMatrix3d& frame);
int setEntityMaterial(const NyDbObjectId& materialId, NyDbEntity* entity, bool useGivenMaterial);
int setFaceMaterialAndMapper(const NyDbObjectId& materialId, NyDbEntity* entity, const NyDbSubentId& face,
                             bool useGivenMaterial);
int setNamedMaterialOnFace(std::wstring name, NyDbEntity* entity, const NyDbSubentId& face,
                           bool useGivenMaterial);
void collectEntitiesUsingMaterial(std::vector<NyDbObjectId>& ids, std::wstring name);
bool colorToRgb(const NyCmColor& colour, unsigned& red, unsigned& green, unsigned& blue);
torvelin::platform::assets::IAssetInstance* getGlobalMaterialAsset(NyDbDatabase* database);
bool checkMaterialLibraryInstalled(bool showDialogs);
// The task dialog of the id from the host's task-dialog file over the parent (null: the main
// window); the button pressed, -1 when it does not load.
int showHostTaskDialog(const wchar_t* id, HWND parent = nullptr);
