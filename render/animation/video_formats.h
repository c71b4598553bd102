#pragma once
// The video formats the generator can write, and the frame sizes of the resolution combo.
class CMotionPathDlg;

// "AVI", "MOV", "MPG", "WMV", each when the generator takes it; "WMV" chosen, else the first.
void FillFormatCombo(CMotionPathDlg& dialog);
// The chosen format into the dialog's format and the generator (none: nothing is handed over).
void ApplyVideoFormat(CMotionPathDlg& dialog);
// "AVI", "WMV", "MPG" or "MOV" for a format number; null for any other number.
const wchar_t* videoFormatName(int format);
// The chosen resolution into the frame size; no choice keeps the size.
void ApplyResolution(CMotionPathDlg& dialog);
