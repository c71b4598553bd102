#pragma once
// Keeps the recording's progress dialog alive while the main thread is busy with a frame: its
// pending window messages are handled, so that it repaints and its Cancel can be pressed.
class CCreateVideoDlg;

// Handles the messages waiting for the dialog and its controls, each offered first to the dialog's
// keyboard handling. Main thread only; nothing for a dialog without a window.
void PumpProgressDialogMessages(CCreateVideoDlg& dialog);
