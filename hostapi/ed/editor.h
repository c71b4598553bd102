#pragma once
// The host editor ("NyEditor" in the system registry) and its reactors.
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class NyDbDatabase;
class NyDbObjectId;

class KORB_API NyEditorReactor : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyEditorReactor);
  ~NyEditorReactor() override;
  virtual void commandWillStart(const wchar_t* /*globalName*/) {}
  virtual void commandEnded(const wchar_t* /*globalName*/) {}
  virtual void commandCancelled(const wchar_t* /*globalName*/) {}
  virtual void commandFailed(const wchar_t* /*globalName*/) {}
  virtual void beginSave(NyDbDatabase* /*database*/, const wchar_t* /*fileName*/) {}
  virtual void saveComplete(NyDbDatabase* /*database*/, const wchar_t* /*fileName*/) {}
  virtual void beginDwgOpen(const wchar_t* /*fileName*/) {}
  virtual void endDwgOpen(const wchar_t* /*fileName*/, NyDbDatabase* /*database*/) {}
  virtual void sysVarWillChange(const wchar_t* /*name*/) {}
  virtual void sysVarChanged(const wchar_t* /*name*/, bool /*success*/) {}
  // Model space or a layout became current (TILEMODE); the layout's name, "Model" for model space.
  virtual void layoutSwitched(const wchar_t* /*layoutName*/) {}
  // The pick-first set changed.
  virtual void pickfirstModified() {}
  // The host is quitting: its modules are unloaded next and no command runs again.
  virtual void beginQuit() {}
  // An item of an external reference was bound into `database`: its block `blockId`; `activity` is
  // the stage of the bind (2: the items were only being gathered).
  virtual void xrefSubcommandBindItem(NyDbDatabase* /*database*/, int /*activity*/,
                                      const NyDbObjectId& /*blockId*/) {}
};

class KORB_API NyEditor : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyEditor);
  void addReactor(NyEditorReactor* reactor);
  void removeReactor(NyEditorReactor* reactor);
  bool hasReactor(const NyEditorReactor* reactor) const;
  // The reactors in the order they were added (a copy, safe to walk while reactors change).
  std::vector<NyEditorReactor*> reactors() const { return reactors_; }

 private:
  std::vector<NyEditorReactor*> reactors_;
};

// The editor from the system registry, or null when the registry holds none.
KORB_API NyEditor* nyedEditor();
