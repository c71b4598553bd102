// The drawing's place: the editor's variables hold it while the drawing is current (they are
// written back to the header when another drawing becomes current or this one is saved).
#include <cmath>

#include "host/db/geo_place.h"
#include "hostapi/db/database.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"

namespace {

// Pointer identity decides. With no document open, no drawing counts as current and the header is
// used.
bool isCurrentDrawing(const NyDbDatabase* database) {
  const NyApDocument* document = curDoc();
  return document != nullptr && document->database() == database;
}

// Texts and points hold no single number and give the fallback, so setPlaceValue can pass NAN and
// have its finiteness test refuse them.
double numberOf(const NyDbHeaderValue& value, double fallback) {
  if (const auto* s = std::get_if<short>(&value)) return *s;
  if (const auto* i = std::get_if<int>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) return *d;
  return fallback;
}

// Reads where the newest value is: the variable for the current drawing, whose header may lag
// behind, and the header for another one.
double placeValue(const NyDbDatabase* database, const wchar_t* name, double fallback) {
  NyDbHeaderValue value;
  if (isCurrentDrawing(database)) {
    nyedGetVarValue(name, value);
  } else {
    database->getHeaderValue(name, value);
  }
  return numberOf(value, fallback);
}

// The branches differ in who checks the value. For the current drawing nyedSetVarValue judges it
// and a refusal becomes eInvalidInput; for another one the range and finiteness are checked here
// before the header is changed.
Korb::ErrorStatus setPlaceValue(NyDbDatabase* database, const wchar_t* name, const NyDbHeaderValue& value) {
  if (isCurrentDrawing(database)) {
    return nyedSetVarValue(name, value) == RTNORM ? Korb::eOk : Korb::eInvalidInput;
  }
  const NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(name);
  if (variable == nullptr || !variable->inRange(value) || !std::isfinite(numberOf(value, NAN))) {
    return Korb::eInvalidInput;
  }
  return database->setHeaderValue(name, value);
}

}  // namespace

double NyDbDatabase::latitude() const {
  return placeValue(this, L"LATITUDE", 37.795);
}

double NyDbDatabase::longitude() const {
  return placeValue(this, L"LONGITUDE", -122.3942);
}

int NyDbDatabase::timeZone() const {
  return static_cast<int>(placeValue(this, L"TIMEZONE", -8000));
}

double NyDbDatabase::northDirection() const {
  return placeValue(this, L"NORTHDIRECTION", 0.0);
}

// A drawing that is not current is followed with the new latitude and the longitude read from its
// header, so the pair is complete. A refused latitude does not get that far.
Korb::ErrorStatus NyDbDatabase::setLatitude(double latitude) {
  const Korb::ErrorStatus es = setPlaceValue(this, L"LATITUDE", latitude);
  // The current drawing's variable keeps its geographic data in step itself.
  if (es == Korb::eOk && !isCurrentDrawing(this)) Korb::Db::followPlace(*this, latitude, longitude());
  return es;
}

Korb::ErrorStatus NyDbDatabase::setLongitude(double longitude) {
  const Korb::ErrorStatus es = setPlaceValue(this, L"LONGITUDE", longitude);
  if (es == Korb::eOk && !isCurrentDrawing(this)) Korb::Db::followPlace(*this, latitude(), longitude);
  return es;
}

// Unlike latitude and longitude, the time zone does not go on to followPlace.
Korb::ErrorStatus NyDbDatabase::setTimeZone(int timeZone) {
  return setPlaceValue(this, L"TIMEZONE", timeZone);
}

Korb::ErrorStatus NyDbDatabase::setNorthDirection(double degrees) {
  return setPlaceValue(this, L"NORTHDIRECTION", degrees);
}
