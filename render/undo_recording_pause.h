#pragma once
// Undo recording off while the module builds the drawing's own dictionaries (nothing the user would
// undo), and the earlier state back when the scope ends.
#include "hostapi/db/database.h"

class UndoRecordingPause {
 public:
  explicit UndoRecordingPause(NyDbDatabase& database)
      : database_(database), wasRecording_(database.undoRecording()) {
    database_.disableUndoRecording(true);
  }
  ~UndoRecordingPause() { database_.disableUndoRecording(!wasRecording_); }
  UndoRecordingPause(const UndoRecordingPause&) = delete;
  UndoRecordingPause& operator=(const UndoRecordingPause&) = delete;

 private:
  NyDbDatabase& database_;
  bool wasRecording_;
};
