#include "host/ed/drawing_variables.h"

#include <string>

#include "host/db/geo_place.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/editor.h"
#include "hostapi/gs/viewport_display.h"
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

short shortValue(const wchar_t* name, short fallback) {
  NyVariableValue value;
  nyedGetVarValue(name, value);
  const short* number = std::get_if<short>(&value);
  return number != nullptr ? *number : fallback;
}

// CVPORT names a viewport that exists: 2 in model space; in a layout 1 (paper space) or one of its
// viewports.
bool applyViewportNumber(const NyVariableValue& value) {
  const short* number = std::get_if<short>(&value);
  if (number == nullptr) return false;
  if (shortValue(L"TILEMODE", 1) != 0) return *number == 2;
  return *number == 1 || !nygsViewportId(*number).isNull();
}

// Switching to a layout makes its first viewport current (paper space when it has none); model
// space has the one viewport 2.
bool applyTileMode(const NyVariableValue& value) {
  const short* mode = std::get_if<short>(&value);
  if (mode == nullptr) return false;
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  const bool layoutHasViewport = *mode == 0 && !nydbLayoutViewports(database).empty();
  const short viewport = *mode != 0 || layoutHasViewport ? 2 : 1;
  if (NyRxVariable* cvport = NyRxVariablesDictionary::get()->getVariable(L"CVPORT"))
    cvport->restoreValue(viewport);
  return true;
}

// INSUNITS: the drawing's own units follow it at once (renders and unit conversions read them).
bool applyInsertionUnits(const NyVariableValue& value) {
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  const short* units = std::get_if<short>(&value);
  if (database != nullptr && units != nullptr) database->setInsunits(*units);
  return true;
}

// PERSPECTIVE is the current viewport's projection: it reads it, and setting it switches it. Paper
// space, which has no such projection, reads 0 and refuses a change.
bool applyPerspective(const NyVariableValue& value) {
  const short* on = std::get_if<short>(&value);
  if (on == nullptr || (*on != 0 && *on != 1)) return false;
  NyDbObjectPointer<NyDbObject> viewport(nygsViewportId(shortValue(L"CVPORT", 2)), NyDb::kForWrite);
  if (viewport.openStatus() != Korb::eOk) return false;
  if (auto* record = NyDbAbstractViewTableRecord::cast(viewport.object()))
    return record->setPerspectiveEnabled(*on != 0) == Korb::eOk;
  if (auto* layoutViewport = NyDbViewport::cast(viewport.object()))
    return layoutViewport->setPerspective(*on != 0) == Korb::eOk;
  return false;
}

short currentPerspective() {
  NyDbObjectPointer<NyDbObject> viewport(nygsViewportId(shortValue(L"CVPORT", 2)), NyDb::kForRead);
  if (viewport.openStatus() != Korb::eOk) return 0;
  if (const auto* record = NyDbAbstractViewTableRecord::cast(viewport.object()))
    return record->perspectiveEnabled() ? 1 : 0;
  if (const auto* layoutViewport = NyDbViewport::cast(viewport.object()))
    return layoutViewport->isPerspectiveOn() ? 1 : 0;
  return 0;
}

}  // namespace

bool currentDrawingValue(const wchar_t* name, NyVariableValue& value) {
  if (!equalsNoCase(name, L"PERSPECTIVE")) return false;
  value = currentPerspective();
  return true;
}

bool applyDrawingVariable(const wchar_t* name, const NyVariableValue& value) {
  if (equalsNoCase(name, L"CMATERIAL")) return applyCurrentMaterial(value);
  if (equalsNoCase(name, L"CVPORT")) return applyViewportNumber(value);
  if (equalsNoCase(name, L"TILEMODE")) return applyTileMode(value);
  if (equalsNoCase(name, L"INSUNITS")) return applyInsertionUnits(value);
  if (equalsNoCase(name, L"PERSPECTIVE")) return applyPerspective(value);
  if (equalsNoCase(name, L"LATITUDE") || equalsNoCase(name, L"LONGITUDE")) return applyPlace(name, value);
  return true;
}

void drawingVariableChanged(const wchar_t* name) {
  if (!equalsNoCase(name, L"TILEMODE")) return;
  NyEditor* editor = nyedEditor();
  if (editor == nullptr) return;
  const wchar_t* layout = shortValue(L"TILEMODE", 1) != 0 ? L"Model" : L"Layout1";
  const auto reactors = editor->reactors();
  for (NyEditorReactor* reactor : reactors) reactor->layoutSwitched(layout);
}

}  // namespace Korb
