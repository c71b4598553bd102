#pragma once
// The host's palette object reactor: a palette that lists drawing objects (lights, materials) keeps
// one, and the host's palette framework asks it to refresh the palette when it was marked dirty.
#include <vector>

#include "hostapi/korb_api.h"

class NyDbDatabase;
class NyDbObjectId;

class KORB_API NyESWObjectReactor {
 public:
  // `mode` 1: the reactor follows the current document's database.
  explicit NyESWObjectReactor(int mode);
  virtual ~NyESWObjectReactor();
  virtual int init();
  virtual int getObjectIds(std::vector<NyDbObjectId>& ids, NyDbDatabase* database);
  virtual void refreshPalette();

  bool isInitialized() const { return initialized_; }
  bool isEnabled() const { return enabled_; }
  void enable(bool on) { enabled_ = on; }
  bool isDirty() const { return dirty_; }
  void setDirty(bool dirty) { dirty_ = dirty; }
  int mode() const { return mode_; }

 private:
  int mode_;
  bool initialized_ = false;
  bool enabled_ = true;
  bool dirty_ = false;
};

// The host's palette framework: refreshes every dirty palette object reactor, as it does when idle.
KORB_API void nyuiRefreshDirtyPalettes();
