#pragma once
// The scene object enabler's light service: tells its reactors of changed lights and keeps the
// reference-editing state that light glyphs follow.
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

class NyDbDatabase;
class NyDbObject;

class KORB_API NyLightServiceReactor {
 public:
  virtual ~NyLightServiceReactor();
  virtual void lightModified(const NyDbObject* /*light*/) {}
};

class KORB_API NyLightServiceManager {
 public:
  static NyLightServiceManager* instance();
  // 0, or 33 when the reactor is added already (removing: when it is not there).
  int addReactor(NyLightServiceReactor* reactor);
  int removeReactor(NyLightServiceReactor* reactor);
  bool hasReactor(const NyLightServiceReactor* reactor) const;
  void notifyLightModified(const NyDbObject* light);
  // The ids of the drawing's lights (NyDbLight entities of every block, erased ones left out), in
  // block and drawing order: 0, or 506 for no database.
  int getLightIds(NyDbDatabase* database, std::vector<NyDbObjectId>& ids) const;
  // The light of the name (compared exactly) among the drawing's lights: 0 with its id, 506 for no
  // database or name, 22 (eKeyNotFound) when no light has the name.
  int idAt(const wchar_t* name, NyDbDatabase* database, NyDbObjectId& id) const;
  // 0 none, 1 check-out begun, 2 checked out, 3 check-in begun.
  void setRefEditState(int state) { refEditState_ = state; }
  int refEditState() const { return refEditState_; }

 private:
  std::vector<NyLightServiceReactor*> reactors_;
  int refEditState_ = 0;
};
