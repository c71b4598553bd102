#pragma once
// The materials' document-manager reactor: gives every document an input-context reactor that the
// apply-material cursor follows.
#include <map>
#include <memory>

#include "hostapi/ed/document.h"
#include "hostapi/ed/input_context.h"

class CMaterialEdInputContextReactor : public NyEdInputContextReactor {};

class CMaterialDocMgrReactor : public NyApDocManagerReactor {
 public:
  // Gives the current document its input-context reactor at once.
  CMaterialDocMgrReactor();
  ~CMaterialDocMgrReactor() override;
  void documentCreated(NyApDocument* doc) override;
  void documentToBeDestroyed(NyApDocument* doc) override;
  bool hasInputContextReactor(NyApDocument* doc) const { return reactors_.count(doc) != 0; }

 private:
  void attach(NyApDocument* doc);
  void detach(NyApDocument* doc);

  std::map<NyApDocument*, std::unique_ptr<CMaterialEdInputContextReactor>> reactors_;
};
