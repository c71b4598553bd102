// New drawing materials with the legacy channel defaults, added to a drawing's material dictionary,
// and the private side database.
#include <memory>

#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/units_conversion.h"
#include "hostapi/ed/document.h"
#include "materials/material_utilities.h"

namespace {

constexpr double kTileInches = 48.0;  // one tile of a new material's maps
constexpr double kBumpBlend = 0.515;
constexpr double kSpecularGloss = 0.5;

// The null map with a mapper that makes one tile span 48 inches in the working drawing's units.
NyGiMaterialMap newMaterialMap() {
  NyGiMaterialMap map;
  double inchesToUnits = 1.0;
  // Without a working database, or with units 0 (unitless), the factor stays 1.0 and a tile spans
  // 48 drawing units.
  if (NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase()) {
    const short units = working->insunits();
    if (units != 0) nydbGetUnitsConversion(1, units, inchesToUnits);
  }
  NyGiMapper mapper = map.mapper();
  // The mapper takes drawing coordinates to tile coordinates, so the scale is the reciprocal of
  // the tile's size. In millimetres a tile is 48 * 25.4 = 1219.2 units and the scale about
  // 0.00082; in feet it is 4 units and the scale 0.25.
  mapper.setTransform(NyGeMatrix3d::scaling(1.0 / (kTileInches * inchesToUnits)));
  map.setMapper(mapper);
  return map;
}

void setLegacyChannels(NyDbMaterial& material) {
  const NyGiMaterialMap map = newMaterialMap();
  const NyGiMaterialColor grey(NyCmEntityColor(128, 128, 128), NyGiMaterialColor::kOverride, 1.0);
  const NyGiMaterialColor white(NyCmEntityColor(255, 255, 255), NyGiMaterialColor::kOverride, 1.0);
  // A copy, so that the bump blend factor does not reach the map the other channels share.
  NyGiMaterialMap bump = map;
  bump.setBlendFactor(kBumpBlend);
  material.setDiffuse(grey, map);
  material.setAmbient(grey);
  material.setBump(bump);
  material.setSpecular(white, map, kSpecularGloss);
  material.setReflection(map);
  material.setOpacity(1.0, map);
  material.setRefraction(1.0, map);
  material.setChannelFlags(127);
}

}  // namespace

// Returns the result of adding, which is also 1 when the name was already in the dictionary. In
// that case the existing material stays as it is and the new one is discarded.
int newDrawingMaterial(NyDbDatabase* database, const std::wstring& name, const std::wstring& description,
                       torvelin::platform::assets::IAssetInstance* asset) {
  if (database == nullptr) return 0;
  auto material = std::make_unique<NyDbMaterial>();
  setLegacyChannels(*material);
  material->setName(name.c_str());
  material->setDescription(description.c_str());
  const int added = addMaterialToDictionary(database, material.get());
  material->setTwoSided(true);
  material->setTorvMaterialData(asset, false);
  material->setTorvMaterialFlags(2);
  // Residency decides ownership, not the result: with a name already taken the result is 1, yet
  // the object never entered the database and the unique_ptr must delete it. A resident object
  // must be closed instead, and deleting it here would destroy what the dictionary refers to.
  if (material->isDatabaseResident()) {
    material.release()->close();  // the dictionary owns it now
  }
  return added;
}

int addMaterialToDictionary(NyDbDatabase* database, NyDbMaterial* material) {
  if (material == nullptr) return 0;
  NyDbObjectId existing;
  if (getMaterialIdByName(database, existing, material->name())) return 1;
  NyApDocument* document = nyDocManagerPtr()->curDocument();
  if (document == nullptr) return 0;
  // Declared at function scope so that it outlives the setAt below; it is used just when the
  // document is not already locked for writing.
  DocLock lock;
  if (document->myLockMode() != NyAp::kWrite &&
      lock.lock(document, NyAp::kWrite, nullptr, nullptr) != Korb::eOk) {
    return 0;
  }
  if (database == nullptr) return 0;
  NyDbObjectPointer<NyDbDictionary> materials(database->materialDictionaryId(), NyDb::kForWrite);
  NyDbObjectId id;
  return materials.openStatus() == Korb::eOk &&
                 materials->setAt(material->name().c_str(), material, id) == Korb::eOk
             ? 1
             : 0;
}

// The current database is read before the switch and deleted after it, so the host does not keep a
// deleted database as its working one. The comparison spares the previous database when the
// working one was never changed.
workingDatabaseRestorer::~workingDatabaseRestorer() {
  NyDbHostApplicationServices* services = nydbHostApplicationServices();
  NyDbDatabase* current = services->workingDatabase();
  services->setWorkingDatabase(previous);
  if (deleteCurrent && current != previous) delete current;
}

// The caller owns the returned database. Units, measurement and limits follow the current
// document; with no document open the new database keeps its defaults.
NyDbDatabase* createSideDatabase() {
  auto* side = new NyDbDatabase(true);
  if (NyApDocument* document = nyDocManagerPtr()->curDocument();
      document != nullptr && document->database()) {
    const NyDbDatabase* source = document->database();
    side->setInsunits(source->insunits());
    for (const wchar_t* name : {L"MEASUREMENT", L"LIMMAX", L"LIMMIN"}) {
      NyDbHeaderValue value;
      if (source->getHeaderValue(name, value)) side->setHeaderValue(name, value);
    }
  }
  return side;
}
