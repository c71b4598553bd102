#pragma once
// The video formats the generator can write, and the frame sizes of the resolution combo.
#include <memory>
#include <string>

#include "hostapi/mfc/controls.h"
#include "hostapi/video/video_generator.h"

class CMotionPathDlg;

// The video generator of the host's library, ended through its own delete.
struct VideoGeneratorDelete {
  void operator()(CVideoGenerator* generator) const { generator->Delete(1); }
};
using VideoGeneratorPtr = std::unique_ptr<CVideoGenerator, VideoGeneratorDelete>;

// The video a recording writes: the generator, its format, frame size and file.
struct VideoOutput {
  VideoGeneratorPtr generator;
  CComboBox formatCombo;
  CComboBox resolutionCombo;
  int format = kVideoFormatWmv;
  int frameWidth = 0;
  int frameHeight = 0;
  std::wstring fileName;  // chosen in the save-as dialog
};

// "AVI", "MOV", "MPG", "WMV", each when the generator takes it; "WMV" chosen, else the first.
void FillFormatCombo(CMotionPathDlg& dialog);
// The chosen format into the dialog's format and the generator (none: nothing is handed over).
void ApplyVideoFormat(CMotionPathDlg& dialog);
// "AVI", "WMV", "MPG" or "MOV" for a format number; null for any other number.
const wchar_t* videoFormatName(int format);
// The chosen resolution into the frame size; no choice keeps the size.
void ApplyResolution(CMotionPathDlg& dialog);
