#include "host/ed/drawing_variables.h"

#include <string>

#include "host/db/geo_place.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

// CMATERIAL: the name of one of the drawing's materials.
bool applyCurrentMaterial(const NyVariableValue& value) {
  const auto* name = std::get_if<std::wstring>(&value);
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (name == nullptr || name->empty() || database == nullptr) return false;
  NyDbObjectPointer<NyDbDictionary> materials(database->materialDictionaryId(), NyDb::kForRead);
  NyDbObjectId material;
  if (!materials || materials->getAt(name->c_str(), material) != Korb::eOk) return false;
  database->setCmaterial(material);
  return true;
}

// LATITUDE and LONGITUDE: the drawing's geographic data follows them.
bool applyPlace(const wchar_t* name, const NyVariableValue& value) {
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  const double* number = std::get_if<double>(&value);
  if (database == nullptr || number == nullptr) return true;
  const bool latitude = equalsNoCase(name, L"LATITUDE");
  Db::followPlace(*database, latitude ? *number : database->latitude(),
                  latitude ? database->longitude() : *number);
  return true;
}

}  // namespace

bool applyDrawingVariable(const wchar_t* name, const NyVariableValue& value) {
  if (equalsNoCase(name, L"CMATERIAL")) return applyCurrentMaterial(value);
  if (equalsNoCase(name, L"LATITUDE") || equalsNoCase(name, L"LONGITUDE")) return applyPlace(name, value);
  return true;
}

}  // namespace Korb
