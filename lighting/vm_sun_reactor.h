#pragma once
// The monitor's reactor on the watched viewport and its sun, on the editor's commands and variables:
// it re-attaches when the viewport changes and holds notifications back while an undo or a save
// runs, replaying them once it ends.
#include "hostapi/db/object_id.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/editor.h"
#include "hostapi/win/types.h"

class NyViewportMonitor;
class NyDbSun;
class NyDbViewport;
class NyDbViewportTableRecord;

// The timer that opens the sun properties palette again once a new document is ready.
inline constexpr UINT_PTR kRestoreSunPropertiesTimer = 433668;
inline constexpr UINT kRestoreSunPropertiesDelayMs = 300;

class NyDbVMSunReactor : public NyDbObjectReactor, public NyEditorReactor, public NyApDocManagerReactor {
 public:
  explicit NyDbVMSunReactor(NyViewportMonitor* monitor);
  ~NyDbVMSunReactor() override;

  int attachToCurrentViewport();
  void detachAll();
  void refresh();

  NyDbObjectId watchedViewportId() const { return viewportId_; }
  NyDbObjectId watchedSunId() const { return sunId_; }

  void objectModified(const NyDbObject* object) override;
  void objectGoodbye(const NyDbObject* object) override;
  void commandWillStart(const wchar_t* name) override;
  void commandEnded(const wchar_t* name) override;
  void commandCancelled(const wchar_t* name) override;
  void commandFailed(const wchar_t* name) override;
  void sysVarWillChange(const wchar_t* name) override;
  void sysVarChanged(const wchar_t* name, bool success) override;
  void layoutSwitched(const wchar_t* layoutName) override;
  void documentCreated(NyApDocument* document) override;
  void documentActivated(NyApDocument* document) override;

 private:
  int attachToObject(const NyDbObjectId& id, NyDbObjectId& slot);
  bool isHeldBack(const NyDbObjectId& id) const;
  void onSunModified(const NyDbSun* sun);
  void onViewportRecordModified(const NyDbViewportTableRecord* record);
  void onViewportModified(const NyDbViewport* viewport);
  void onSunReplaced(const NyDbObjectId& sunId);
  // Switching the sun on warns first and gives a viewport without a sun a new one.
  void onSunStatusWillChange();
  // The active sun follows SUNSTATUS; switched on, the exposure settings are offered.
  void onSunStatusChanged();
  void dropQueue();
  void replayQueue();

  NyViewportMonitor* monitor_;
  NyDbObjectId viewportId_;
  NyDbObjectId sunId_;
  bool undoRunning_ = false;
  bool saveRunning_ = false;
  NyDbObjectId queuedSunId_;
  NyDbObjectId queuedViewportId_;
  NyDbObjectId queuedRecordId_;
};
