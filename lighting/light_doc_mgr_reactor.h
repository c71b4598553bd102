#pragma once
// The lights' document-manager reactor: hides the light palettes when the last document closes and
// shows them again when a document becomes active.
#include "hostapi/ed/document.h"

class CLightDocMgrReactor : public NyApDocManagerReactor {
 public:
  CLightDocMgrReactor() = default;
  void documentToBeDestroyed(NyApDocument* doc) override;
  void documentActivated(NyApDocument* doc) override;

 private:
  bool lightListHidden_ = false;
  bool sunPropertiesHidden_ = false;
};

// Shows or hides the light list palette set, posts its reload and reports its state.
void ShowLightListPalette(bool show);
// The same for the sun properties palette set.
void ShowSunPropertiesPalette(bool show);
