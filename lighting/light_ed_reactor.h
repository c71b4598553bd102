#pragma once
// The lights' editor reactor: keeps the light list and sun properties palettes in step with commands
// and system variables.
#include "hostapi/ed/editor.h"

class CLightEdReactor : public NyEditorReactor {
 public:
  CLightEdReactor() = default;

 private:
  bool lightListShownBeforeCleanScreen_ = false;
  bool sunPropertiesShownBeforeCleanScreen_ = false;
};
