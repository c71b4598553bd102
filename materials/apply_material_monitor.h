#pragma once
// The apply-material cursor: while MATERIALASSIGN runs, the cursor over the drawing view shows that
// a material is being applied.
#include "hostapi/ed/input_point_manager.h"
#include "hostapi/win/cursor.h"

class CApplyMatInputPointMonitor : public NyEdInputPointMonitor {
 public:
  CApplyMatInputPointMonitor() = default;
  // Gives the cursor back and takes itself out of the current document's monitors.
  ~CApplyMatInputPointMonitor() override;
  CApplyMatInputPointMonitor(const CApplyMatInputPointMonitor&) = delete;
  CApplyMatInputPointMonitor& operator=(const CApplyMatInputPointMonitor&) = delete;
  // Over the drawing view: sets the cursor, made from icon 1291 on the first call. Answers 0.
  int monitorInputPoint(const NyEdInputPoint& input) override;
  HCURSOR cursor() const { return cursor_; }

 private:
  void makeCursor();
  HCURSOR cursor_ = nullptr;
};
