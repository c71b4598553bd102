/*
 * Translates between a signed environment number in a system variable and the background object of
 * the active viewport. A viewport change enters at objectModified, which works out the number and
 * writes the variable; a variable change enters at variableChanged, which builds a new background,
 * adds it to the drawing's dictionary and sets it on the viewport. Both paths share lastNumber_,
 * which lets a lost background be reported as switched off, and two flags that stop one path from
 * setting off the other.
 */
#include "lighting/background/ibl_background_reactor.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "hostapi/db/database_globals.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/sysvar_resbuf.h"
#include "hostapi/scene/background.h"
#include "hostapi/win/text.h"
#include "lighting/background/scene_db_functions.h"

namespace Glarion {
namespace {

constexpr const wchar_t* kVariable = L"IBLENVIRONMENT";

// Sets the flag for one notice.
class FlagScope {
 public:
  // The destructor sets false rather than the former value, so scopes on the same flag must not
  // nest; the early returns in the callers ensure that.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// A viewport record's or layout viewport's background; false for any other object.
bool backgroundOf(const NyDbObject* viewport, NyDbObjectId& backgroundId) {
  if (const auto* record = NyDbAbstractViewTableRecord::cast(viewport)) {
    backgroundId = record->background();
    return true;
  }
  if (const auto* layoutViewport = NyDbViewport::cast(viewport)) {
    backgroundId = layoutViewport->background();
    return true;
  }
  return false;
}

// Null when the viewport cannot be opened as well as when it has no background.
NyDbObjectId activeBackgroundId() {
  NyDbObjectPointer<NyDbObject> viewport(nyedActiveViewportId(), NyDb::kForRead);
  NyDbObjectId backgroundId;
  if (viewport.openStatus() == Korb::eOk) backgroundOf(viewport.object(), backgroundId);
  return backgroundId;
}

// Opening as the wanted class is the test itself: a null id or another kind of background fails to
// open.
bool isIBLBackground(const NyDbObjectId& backgroundId) {
  NyDbObjectPointer<NyDbIBLBackground> background(backgroundId, NyDb::kForRead);
  return background.openStatus() == Korb::eOk;
}

// Accepts the two integer types a variable value may hold; any other type answers false and leaves
// the number untouched.
bool numberOf(const NyVariableValue& value, int& number) {
  if (const auto* s = std::get_if<short>(&value))
    number = *s;
  else if (const auto* i = std::get_if<int>(&value))
    number = *i;
  else
    return false;
  return true;
}

}  // namespace

NyIBLBackgroundReactor::~NyIBLBackgroundReactor() {
  if (watching_) {
    if (NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(kVariable))
      variable->removeReactor(this);
  }
  // The list is emptied before the loop, so a notice arriving meanwhile cannot change the vector
  // being walked. Erased objects are opened too, since they can still hold this reactor.
  for (const NyDbObjectId& id : std::exchange(attached_, {})) {
    NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead, true);
    if (object.openStatus() == Korb::eOk) object->removeReactor(this);
  }
}

void NyIBLBackgroundReactor::watchVariable() {
  NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(kVariable);
  // When the variable is missing, watching_ stays false, so a later call can try again; a second
  // successful call would otherwise add the reactor twice.
  if (variable == nullptr || watching_) return;
  variable->addReactor(this);
  watching_ = true;
}

// The object's own reactor list decides whether anything is to be done, and the object is raised
// to write only when this reactor is not in it. A failed upgrade leaves lastNumber_ and the list
// as they were.
void NyIBLBackgroundReactor::attachTo(const NyDbObjectId& viewportObjectId) {
  NyDbObjectPointer<NyDbObject> object(viewportObjectId, NyDb::kForRead);
  if (object.openStatus() != Korb::eOk) return;
  const auto& reactors = object->reactors();
  if (std::find(reactors.begin(), reactors.end(), this) != reactors.end()) return;
  if (object->upgradeOpen() != Korb::eOk) return;
  // One number serves all attached viewports, so putting the reactor on another one restarts it
  // for them all.
  lastNumber_ = 0;
  object->addReactor(this);
  object->downgradeOpen();
  if (std::find(attached_.begin(), attached_.end(), viewportObjectId) == attached_.end())
    attached_.push_back(viewportObjectId);
}

void NyIBLBackgroundReactor::detachFrom(const NyDbObjectId& viewportObjectId) {
  // Forgotten first, so the id leaves the list even when the object cannot be opened.
  std::erase(attached_, viewportObjectId);
  NyDbObjectPointer<NyDbObject> object(viewportObjectId, NyDb::kForRead, true);
  if (object.openStatus() == Korb::eOk) object->removeReactor(this);
}

// The object is leaving memory and takes its reactor list along, so only the id has to go; the
// destructor then has nothing to open for it.
void NyIBLBackgroundReactor::objectGoodbye(const NyDbObject* object) {
  std::erase(attached_, object->objectId());
}

int NyIBLBackgroundReactor::numberOfBackground(const NyDbObjectId& backgroundId, bool& known) const {
  known = true;
  NyDbObjectPointer<NyDbObject> opened(backgroundId, NyDb::kForRead);
  const auto* background = NyDbIBLBackground::cast(opened.object());
  // A null id must be tested by itself, because it also fails to open and would otherwise count as
  // unknown. With a last number of 3 the answer here is -3, and -3 stays -3.
  if (backgroundId.isNull() || (opened.openStatus() == Korb::eOk && background == nullptr)) {
    // No environment: a number that was on is remembered as off.
    if (lastNumber_ == kNoNumber || lastNumber_ == 0) return 0;
    return lastNumber_ > 0 ? -lastNumber_ : lastNumber_;
  }
  if (background == nullptr) {
    known = false;
    return 0;
  }
  // An empty name, or one that is not in the list, keeps index 0 and so counts as the first
  // environment.
  int index = 0;
  const std::wstring& name = background->IBLImageName();
  if (!name.empty()) {
    const auto found = std::find_if(environments_.begin(), environments_.end(), [&](const IBLEnvironment& e) {
      return Korb::equalsNoCase(e.path, name);
    });
    if (found != environments_.end()) index = int(found - environments_.begin());
  }
  // Numbers start at 1 because 0 has no sign to carry the off state: index 2 gives 3 when enabled
  // and -3 when not.
  return background->enable() ? index + 1 : -(index + 1);
}

void NyIBLBackgroundReactor::objectModified(const NyDbObject* object) {
  // Setting a background in variableChanged modifies the viewport and leads back here; the flags
  // end that round trip.
  if (variableUpdateRunning_ || viewportUpdateRunning_) return;
  // The reactor sits on every viewport; only the active one's is the variable's.
  if (object->objectId() != nyedActiveViewportId()) return;
  NyDbObjectId backgroundId;
  if (!backgroundOf(object, backgroundId)) return;
  const FlagScope running(viewportUpdateRunning_);
  bool known = false;
  const int value = numberOfBackground(backgroundId, known);
  if (!known) return;
  // Remembered only while an image-based-lighting background is there. If it is removed after 3,
  // the variable gets -3 but lastNumber_ stays 3.
  if (!backgroundId.isNull() && isIBLBackground(backgroundId)) lastNumber_ = value;
  writeVariable(value);
}

// Called with viewportUpdateRunning_ set, so the change notice this write causes is ignored by
// variableChanged.
void NyIBLBackgroundReactor::writeVariable(int value) const {
  resbuf buffer{};
  buffer.restype = RTSHORT;
  buffer.resval.rint = static_cast<short>(value);
  nyedSetVar(kVariable, &buffer);
}

void NyIBLBackgroundReactor::changed(const NyRxVariable* sender, const NyRxVariableChangedEventArgs& args) {
  variableChanged(sender, args.newValue());
}

void NyIBLBackgroundReactor::variableChanged(const NyRxVariable* variable, const NyVariableValue& value) {
  if (variable == nullptr || !Korb::equalsNoCase(variable->name(), kVariable) || viewportUpdateRunning_)
    return;
  int number = 0;
  if (!numberOf(value, number)) return;
  // A number that names no environment of the list leaves everything as it is.
  if (number != 0 && size_t(std::abs(number)) > environments_.size()) return;
  const FlagScope running(variableUpdateRunning_);
  auto background = std::make_unique<NyDbIBLBackground>();
  // Starting from a copy keeps the active background's other settings; only the enabled state and
  // the image name are replaced below. Without such a background the new one keeps its defaults.
  findActiveIBLBackground(background.get());
  lastNumber_ = number;
  if (number == 0) {
    if (isIBLBackground(activeBackgroundId())) setViewportBackground(NyDbObjectId(), nullptr);
    return;
  }
  // The range check above and the return for 0 keep this index valid: -2 picks entry 1, and its
  // sign switches that entry off.
  const IBLEnvironment& environment = environments_[size_t(std::abs(number)) - 1];
  background->setEnable(number > 0);
  background->setIBLImageName(environment.path);
  NyGiPhotographicExposureParameters exposure;
  // kIBLNoNumber marks a value the list did not give. If just one is given, the other stays at the
  // default of the new parameters; if neither is, the viewport's tone operator is left alone.
  const bool exposed = environment.exposure != kIBLNoNumber,
             whitened = environment.whitePoint != kIBLNoNumber;
  if (exposed)
    exposure.setBrightness(
        NyGiPhotographicExposureParameters::convertExposureToBrightness(environment.exposure));
  if (whitened) exposure.setWhitePoint(environment.whitePoint);
  const NyDbObjectId backgroundId = addBackgroundToDictionary(background.get());
  if (backgroundId.isNull()) return;  // not the drawing's: it goes with the pointer
  // The dictionary owns the background from here on, so the pointer must let go or it would be
  // deleted twice.
  background.release();
  setViewportBackground(backgroundId, exposed || whitened ? &exposure : nullptr);
}

void NyIBLBackgroundReactor::findActiveIBLBackground(NyDbIBLBackground* background) {
  NyDbObjectPointer<NyDbIBLBackground> active(activeBackgroundId(), NyDb::kForRead);
  if (background != nullptr && active.openStatus() == Korb::eOk) background->copyFrom(active.object());
}

NyDbObjectId NyIBLBackgroundReactor::addBackgroundToDictionary(NyDbIBLBackground* background) {
  NyDbObjectId id;
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (AppendToNamedDictionary(background, kBackgroundDictionary, database, id) != Korb::eOk) return {};
  return id;
}

// A null id takes the background off. The viewport is closed on return, while variableChanged
// still holds its flag, so notices sent at closing are ignored as well.
void NyIBLBackgroundReactor::setViewportBackground(const NyDbObjectId& backgroundId,
                                                   const NyGiPhotographicExposureParameters* exposure) {
  NyDbObjectPointer<NyDbObject> viewport(nyedActiveViewportId(), NyDb::kForWrite);
  if (viewport.openStatus() != Korb::eOk) return;
  if (auto* record = NyDbViewportTableRecord::cast(viewport.object())) {
    record->setBackground(backgroundId);
    if (exposure != nullptr) record->setToneOperatorParameters(*exposure);
  } else if (auto* layoutViewport = NyDbViewport::cast(viewport.object())) {
    layoutViewport->setBackground(backgroundId);
    if (exposure != nullptr) layoutViewport->setToneOperatorParameters(*exposure);
  }
}

}  // namespace Glarion
