#pragma once
// The modeless progress dialog of a recording: the frame being recorded, the time left, and Cancel,
// which only asks the recorder to stop; the recorder destroys the window.
#include <atomic>

#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/cstring.h"
#include "hostapi/mfc/dialog.h"

class CCreateVideoDlg : public CDialog {
 public:
  enum { IDD = 6004 };
  explicit CCreateVideoDlg(CWnd* parent = nullptr);

  CProgressCtrl m_progress;
  CString m_frameText;
  CString m_timeText;
  // Read by the render progress monitor on the renderer's threads.
  std::atomic<bool> m_cancelled{false};

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnCancel() override;
};
