#include "host/ed/drawing_variables.h"

#include <string>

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

}  // namespace

bool applyDrawingVariable(const wchar_t* name, const NyVariableValue& value) {
  if (equalsNoCase(name, L"CMATERIAL")) return applyCurrentMaterial(value);
  return true;
}

}  // namespace Korb
