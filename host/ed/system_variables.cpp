/*
 * Keeps the host's system variables in one table, built on first use, and reads and sets them by
 * name. A new value is checked first, then announced to the editor's reactors, applied to the
 * drawing and stored; after that the variable's own reactors and the editor's hear of the change.
 * Where the drawing answers with a value of its own, that one counts over the stored one.
 */
#include "hostapi/ed/system_variables.h"

#include <algorithm>
#include <cmath>

#include "host/ed/drawing_variables.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/win/text.h"

NyRxVariableReactor::~NyRxVariableReactor() = default;

// Members are initialized in the order the class declares them, so initial_ must stay declared
// before value_: it copies the argument that value_ then moves from.
NyRxVariable::NyRxVariable(std::wstring name, NyVariableValue initial, bool storedInDrawing, bool readOnly)
    : name_(std::move(name)),
      initial_(initial),
      value_(std::move(initial)),
      storedInDrawing_(storedInDrawing),
      readOnly_(readOnly) {}

namespace {

bool isNumber(const NyVariableValue& v) {
  return std::holds_alternative<short>(v) || std::holds_alternative<int>(v) ||
         std::holds_alternative<double>(v);
}

// Throws std::bad_variant_access for a text or a point, so callers test isNumber first. Every
// short and int is exact as a double.
double asDouble(const NyVariableValue& v) {
  if (auto* s = std::get_if<short>(&v)) return *s;
  if (auto* i = std::get_if<int>(&v)) return *i;
  return std::get<double>(v);
}

// Converts a number to the variable's own numeric type; false when it does not fit.
bool convertNumber(const NyVariableValue& own, const NyVariableValue& given, NyVariableValue& out) {
  // The result has the variable's own type, not the caller's. setValue relies on this: variants
  // holding different types never compare equal, so an int 1 set on a short variable holding 1
  // would look like a change.
  const double value = asDouble(given);
  if (std::holds_alternative<double>(own)) {
    out = value;
    return true;
  }
  // An integer variable takes 3.0 but refuses 2.5 rather than rounding it.
  if (value != static_cast<double>(static_cast<long long>(value))) {
    return false;
  }
  if (std::holds_alternative<short>(own)) {
    if (value < -32768 || value > 32767) return false;
    out = static_cast<short>(value);
    return true;
  }
  if (value < -2147483648.0 || value > 2147483647.0) return false;
  out = static_cast<int>(value);
  return true;
}

// No variable holds an infinity or NaN: nothing could use it, and a drawing could not keep it.
bool isFinite(const NyVariableValue& v) {
  if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d);
  if (const auto* p = std::get_if<std::array<double, 3>>(&v)) {
    return std::all_of(p->begin(), p->end(), [](double c) { return std::isfinite(c); });
  }
  return true;
}

}  // namespace

// Both limits belong to the range: with LATITUDE's -90 to 90, 90 passes and 90.5 does not. Texts
// and points have no range and pass.
bool NyRxVariable::inRange(const NyVariableValue& value) const {
  return !isNumber(value) || (asDouble(value) >= low_ && asDouble(value) <= high_);
}

// Every check on the given value comes before the first reactor is told, so a value refused for
// its type or range leaves no trace. RTNORM also covers a value that was already set.
int NyRxVariable::setValue(const NyVariableValue& given) {
  if (readOnly_ || !isFinite(given)) {
    return RTERROR;
  }
  NyVariableValue converted;
  // Numbers of different types convert into each other; for anything else the types must be the
  // same, so a text never sets a number. The range is tested on the converted value.
  if (isNumber(value_) && isNumber(given)) {
    if (!convertNumber(value_, given, converted) || asDouble(converted) < low_ ||
        asDouble(converted) > high_) {
      return RTERROR;
    }
  } else if (value_.index() == given.index()) {
    converted = given;
  } else {
    return RTERROR;
  }
  // A variable that reads the drawing compares with what the drawing has now.
  Korb::currentDrawingValue(name_.c_str(), value_);
  // The value it has already: nothing changes, so nobody is told. CMATERIAL is the working
  // drawing's, which may differ from the last one set.
  if (converted == value_ && !Korb::equalsNoCase(name_, L"CMATERIAL")) {
    return RTNORM;
  }
  // Told while the old value still stands. If the drawing then refuses the new one, no matching
  // sysVarChanged follows, so a reactor cannot count on the pair.
  if (NyEditor* editor = nyedEditor()) {
    for (NyEditorReactor* reactor : editor->reactors()) {
      reactor->sysVarWillChange(name_.c_str());
    }
  }
  // Applied before it is stored: a refusal by the drawing must not leave value_ ahead of it.
  if (!Korb::applyDrawingVariable(name_.c_str(), converted)) {
    return RTERROR;
  }
  // Has to be built before the assignment below, while value_ is still the old value.
  NyRxVariableChangedEventArgs args(value_, converted);
  value_ = converted;
  const auto reactors = reactors_;  // a reactor may remove itself
  for (NyRxVariableReactor* reactor : reactors) {
    // Looks in the live list because an earlier reactor may have removed this one, which may no
    // longer exist. A reactor added during the loop is first told at the next change.
    if (std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end()) {
      reactor->changed(this, args);
    }
  }
  if (NyEditor* editor = nyedEditor()) {
    for (NyEditorReactor* reactor : editor->reactors()) {
      reactor->sysVarChanged(name_.c_str(), true);
    }
  }
  Korb::drawingVariableChanged(name_.c_str());
  return RTNORM;
}

// Null is ignored, and so is a reactor already in the list, which keeps each one to a single call
// per change.
void NyRxVariable::addReactor(NyRxVariableReactor* reactor) {
  if (reactor != nullptr && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end()) {
    reactors_.push_back(reactor);
  }
}

void NyRxVariable::removeReactor(NyRxVariableReactor* reactor) {
  std::erase(reactors_, reactor);
}

namespace {

struct VariableDefinition {
  const wchar_t* name;
  NyVariableValue initial;
  bool storedInDrawing;
  bool readOnly;
};

struct VariableRange {
  const wchar_t* name;
  double low;
  double high;
};

// The drawing's place on Earth: a sun can only be placed for a latitude, longitude and time zone
// that exist.
constexpr VariableRange kRanges[] = {
    {L"LATITUDE", -90, 90},      {L"LONGITUDE", -180, 180},     {L"TIMEZONE", -12000, 14000},
    {L"NORTHDIRECTION", 0, 360}, {L"TILEMODE", 0, 1},           {L"LOGEXPBRIGHTNESS", 0, 200},
    {L"LOGEXPCONTRAST", 0, 100}, {L"LOGEXPMIDTONES", 0.01, 20}, {L"LOGEXPDAYLIGHT", 0, 2},
    {L"LIGHTINGUNITS", 0, 2},
};

// The variables this host knows, with their initial values. Drawing variables travel with the drawing.
std::vector<VariableDefinition> definitions() {
  using P = std::array<double, 3>;
  // The type of each initial value fixes the variable's type, since setValue converts to it:
  // short{1} makes a 16-bit integer, 0.0 a real. The two flags are "stored in the drawing" and
  // "read-only", in that order.
  return {
      {L"CMDECHO", short{1}, false, false},
      {L"CMDACTIVE", short{0}, false, true},
      {L"PICKFIRST", short{1}, false, false},
      {L"CMATERIAL", std::wstring(L"ByLayer"), false, false},
      {L"CPROFILE", std::wstring(L"<<Unnamed Profile>>"), false, true},
      {L"CLEANSCREENSTATE", short{0}, false, true},
      {L"3DCONVERSIONMODE", short{1}, false, false},
      {L"ORTHOMODE", short{0}, true, false},
      {L"CVPORT", short{2}, true, false},
      {L"TILEMODE", short{1}, true, false},
      {L"PERSPECTIVE", short{0}, false, false},
      {L"BLOCKEDITOR", short{0}, false, true},
      {L"REFEDITNAME", std::wstring(), false, true},
      {L"SUNPROPERTIESSTATE", short{0}, false, true},
      {L"LIGHTLISTSTATE", short{0}, false, true},
      {L"VDRPREFIX", std::wstring(), false, false},
      {L"CAMERADISPLAY", short{0}, true, false},
      {L"LIGHTGLYPHDISPLAY", short{1}, true, false},
      {L"CAMERAHEIGHT", 0.0, true, false},
      {L"LENSLENGTH", 50.0, false, true},
      {L"UCSICON", short{3}, true, false},
      {L"IBLENVIRONMENT", short{0}, true, false},
      {L"RENDERLIGHTCALC", short{1}, false, false},
      {L"RENDERLEVEL", short{1}, false, false},
      {L"RENDERTIME", short{1}, false, false},
      {L"RENDERTARGET", short{0}, false, false},
      {L"INSUNITS", short{1}, true, false},
      {L"MEASUREMENT", short{0}, true, false},
      {L"LUNITS", short{2}, true, false},
      {L"LUPREC", short{4}, true, false},
      {L"AUNITS", short{0}, true, false},
      {L"AUPREC", short{0}, true, false},
      {L"UNITMODE", short{0}, true, false},
      {L"LIGHTINGUNITS", short{2}, true, false},
      {L"SUNSTATUS", short{0}, true, false},
      // The render exposure: brightness, contrast, mid tones, exterior daylight (0 off, 1 on, 2 auto).
      {L"LOGEXPBRIGHTNESS", 65.0, true, false},
      {L"LOGEXPCONTRAST", 50.0, true, false},
      {L"LOGEXPMIDTONES", 1.0, true, false},
      {L"LOGEXPDAYLIGHT", short{2}, true, false},
      {L"LONGITUDE", -122.3942, true, false},
      {L"LATITUDE", 37.7950, true, false},
      {L"TIMEZONE", int{-8000}, true, false},
      {L"NORTHDIRECTION", 0.0, true, false},
      {L"LIMMIN", P{0.0, 0.0, 0.0}, true, false},
      {L"LIMMAX", P{12.0, 9.0, 0.0}, true, false},
  };
}

}  // namespace

NyRxVariablesDictionary::NyRxVariablesDictionary() {
  for (auto& d : definitions()) {
    // Each variable has its own allocation, so pointers from getVariable stay valid while the
    // vector grows.
    variables_.push_back(std::make_unique<NyRxVariable>(d.name, d.initial, d.storedInDrawing, d.readOnly));
  }
  // Runs after all variables exist. The lookup is not checked for null, so each name in kRanges
  // must also be in definitions().
  for (const VariableRange& range : kRanges) {
    getVariable(range.name)->setRange(range.low, range.high);
  }
}

// Uses restoreValue because setValue refuses read-only variables such as CMDACTIVE. The variable
// objects stay the same, so pointers held by callers remain valid.
void NyRxVariablesDictionary::resetToDefaults() {
  for (auto& d : definitions()) {
    if (NyRxVariable* variable = getVariable(d.name)) {
      variable->restoreValue(d.initial);
    }
  }
}

NyRxVariablesDictionary* NyRxVariablesDictionary::get() {
  static NyRxVariablesDictionary dictionary;
  return &dictionary;
}

// Searches the list in order, ignoring case, so "tilemode" finds TILEMODE. Null or an unknown name
// gives null.
NyRxVariable* NyRxVariablesDictionary::getVariable(const wchar_t* name) const {
  if (name == nullptr) {
    return nullptr;
  }
  for (const auto& variable : variables_) {
    if (Korb::equalsNoCase(variable->name(), name)) {
      return variable.get();
    }
  }
  return nullptr;
}

// The pointers still belong to the dictionary and must not be deleted; they come in the order of
// definitions().
std::vector<NyRxVariable*> NyRxVariablesDictionary::variables() const {
  std::vector<NyRxVariable*> all;
  for (const auto& variable : variables_) {
    all.push_back(variable.get());
  }
  return all;
}

// The drawing is asked first, and the stored value is used only when it has none to give. An
// unknown or null name leaves the caller's value untouched.
int nyedGetVarValue(const wchar_t* name, NyVariableValue& value) {
  NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(name);
  if (variable == nullptr) {
    return RTERROR;
  }
  if (!Korb::currentDrawingValue(variable->name(), value)) value = variable->value();
  return RTNORM;
}

// RTERROR can mean an unknown name as well as a refused value; getVariable tells the two apart.
int nyedSetVarValue(const wchar_t* name, const NyVariableValue& value) {
  NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(name);
  return variable != nullptr ? variable->setValue(value) : RTERROR;
}
