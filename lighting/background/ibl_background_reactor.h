#pragma once
// Keeps IBLENVIRONMENT and the active viewport's image-based-lighting background in step, both
// ways. The variable's number n names environment n of the list switched on, -n the same switched
// off, 0 none. Each direction sets its flag while it writes, so the other does not echo it back.
//
// Where the two could disagree: a number beyond the list, or any number while the list is empty,
// changes nothing; 0 clears the active viewport's background only when it is image-based lighting;
// a viewport that loses its environment while the number is negative keeps the number; a background
// that cannot be opened writes nothing; only the active viewport's changes reach the variable.
#include <climits>
#include <vector>

#include "hostapi/db/gi_photographic_exposure.h"
#include "hostapi/db/object_id.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/ed/system_variables.h"
#include "lighting/background/ibl_environments.h"

class NyDbIBLBackground;

namespace Glarion {

class NyIBLBackgroundReactor : public NyDbObjectReactor, private NyRxVariableReactor {
 public:
  static constexpr int kNoNumber = INT_MAX;

  NyIBLBackgroundReactor() = default;
  // Off IBLENVIRONMENT and off every object it is still on.
  ~NyIBLBackgroundReactor() override;
  NyIBLBackgroundReactor(const NyIBLBackgroundReactor&) = delete;
  NyIBLBackgroundReactor& operator=(const NyIBLBackgroundReactor&) = delete;

  // Hears IBLENVIRONMENT from now on (nothing when the host has no such variable).
  void watchVariable();
  // On a viewport record or layout viewport once, however often asked; the last number starts
  // again at 0 when it is put on. Off it again.
  void attachTo(const NyDbObjectId& viewportObjectId);
  void detachFrom(const NyDbObjectId& viewportObjectId);
  const std::vector<NyDbObjectId>& attachedObjects() const { return attached_; }

  IBLEnvironmentList& environments() { return environments_; }
  int lastNumber() const { return lastNumber_; }

  // The viewport's background changed: the variable follows.
  void objectModified(const NyDbObject* object) override;
  void objectGoodbye(const NyDbObject* object) override;
  // The variable changed: the active viewport's background follows.
  void variableChanged(const NyRxVariable* variable, const NyVariableValue& value);

  // Copies the active viewport's image-based-lighting background, when it has one, into the new one.
  static void findActiveIBLBackground(NyDbIBLBackground* background);
  // Adds the background to "KORB_BACKGROUND" of the working database, keyed by its handle seed; the
  // dictionary then owns it. Null when it could not be added (the caller still owns it then).
  static NyDbObjectId addBackgroundToDictionary(NyDbIBLBackground* background);
  // The active viewport's background, and its tone operator when exposure is given.
  static void setViewportBackground(const NyDbObjectId& backgroundId,
                                    const NyGiPhotographicExposureParameters* exposure);

 private:
  void changed(const NyRxVariable* sender, const NyRxVariableChangedEventArgs& args) override;
  int numberOfBackground(const NyDbObjectId& backgroundId, bool& known) const;
  void writeVariable(int value) const;

  IBLEnvironmentList environments_;
  bool viewportUpdateRunning_ = false;
  bool variableUpdateRunning_ = false;
  int lastNumber_ = kNoNumber;
  bool watching_ = false;
  std::vector<NyDbObjectId> attached_;
};

}  // namespace Glarion
