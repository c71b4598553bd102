#include "render/animation/create_video_dlg.h"

namespace {
constexpr int kIdcProgressBar = 6040;
constexpr int kIdcFrameText = 6042;
constexpr int kIdcTimeText = 6044;
}  // namespace

CCreateVideoDlg::CCreateVideoDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CCreateVideoDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kIdcProgressBar, m_progress);
  DDX_Text(dx, kIdcFrameText, m_frameText);
  DDX_Text(dx, kIdcTimeText, m_timeText);
}

// The recorder sees the flag after its frame and destroys the window itself.
void CCreateVideoDlg::OnCancel() {
  m_cancelled = true;
}
