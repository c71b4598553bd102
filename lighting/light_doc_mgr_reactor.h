#pragma once
// The lights' document-manager reactor: hides the light palettes when the last document closes and
// shows them again when a document becomes active.
#include "hostapi/ed/document.h"

class CLightDocMgrReactor : public NyApDocManagerReactor {
 public:
  CLightDocMgrReactor() = default;

 private:
  bool lightListHidden_ = false;
  bool sunPropertiesHidden_ = false;
};
