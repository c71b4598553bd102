#pragma once
// What the motion path dialog remembers of one drawing while the host runs.
#include <string>

#include "hostapi/db/object_id.h"

struct CDocData {
  int stored = 0;  // 1 once the dialog's controls were copied in (reading the drawing leaves it 0)
  int cameraPoint = 0;
  int targetPoint = 0;
  std::wstring cameraText;
  std::wstring targetText;
  int displayPreview = 0;
  std::wstring frameRateText;
  std::wstring framesText;
  std::wstring durationText;
  // Combo item positions of the lists the dialog builds, -1 for none.
  int resolutionItem = -1;
  int visualStyleItem = -1;
  int formatItem = -1;
  int cornerChecked = 0;
  int reverseChecked = 0;
  NyDbObjectId settingsRecordId;  // the xrecord "AnimationDialogSettings"
  NyDbObjectId motionPath;        // the motion path object last used
};
