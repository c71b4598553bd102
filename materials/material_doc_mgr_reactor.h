#pragma once
// The materials' document-manager reactor: gives every document an input-context reactor (which
// enables the palettes while the editor is ready for a command and disables them while it is busy),
// and hides the palettes while no document is open, showing them again when one is.
#include <map>
#include <memory>

#include "hostapi/ed/document.h"
#include "hostapi/ed/input_context.h"

class CMaterialEdInputContextReactor : public NyEdInputContextReactor {
 public:
  void onEditorQuiescent() override;
  void onEditorBusy() override;
};

class CMaterialDocMgrReactor : public NyApDocManagerReactor {
 public:
  // Gives the current document its input-context reactor at once.
  CMaterialDocMgrReactor();
  ~CMaterialDocMgrReactor() override;
  void documentCreated(NyApDocument* doc) override;
  void documentActivated(NyApDocument* doc) override;
  void documentToBeDestroyed(NyApDocument* doc) override;
  bool hasInputContextReactor(NyApDocument* doc) const { return reactors_.count(doc) != 0; }

 private:
  void attach(NyApDocument* doc);
  void detach(NyApDocument* doc);
  void hideForNoDocument();

  bool browserHidden_ = false;
  bool editorHidden_ = false;
  NyApDocument* justCreated_ = nullptr;
  std::map<NyApDocument*, std::unique_ptr<CMaterialEdInputContextReactor>> reactors_;
};
