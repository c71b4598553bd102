#include "render/animation/render_progress.h"

#include <cwchar>
#include <cwctype>

#include "core/main_thread.h"
#include "hostapi/mfc/window_api.h"
#include "render/animation/create_video_dlg.h"
#include "render/animation/progress_dialog_pump.h"

namespace {

constexpr int kIdcFrameText = 6042;
constexpr int kTextLength = 256;

// The integer a text starts with (after blanks), 0 when it starts otherwise.
int leadingInteger(const wchar_t* text) {
  while (std::iswspace(*text)) {
    ++text;
  }
  wchar_t* end = nullptr;
  const long value = std::wcstol(text, &end, 10);
  return end == text ? 0 : int(value);
}

// The frame text as shown: the control's text while the window exists, else the exchanged member.
int frameTextNumber(const CCreateVideoDlg& dialog) {
  const HWND window = dialog.GetSafeHwnd();
  if (window != nullptr && IsWindow(window)) {
    wchar_t text[kTextLength] = {};
    GetDlgItemTextW(window, kIdcFrameText, text, kTextLength);
    return leadingInteger(text);
  }
  return leadingInteger(dialog.m_frameText.GetString());
}

}  // namespace

CRenderProgress::CRenderProgress(CCreateVideoDlg* progressDialog, int frameIndex)
    : progressDialog_(progressDialog), frameIndex_(frameIndex) {
  if (progressDialog_ != nullptr) {
    frameTextNumber_ = frameTextNumber(*progressDialog_);
  }
}

bool CRenderProgress::onRenderProgress(int, float, int, int, float, int) {
  if (progressDialog_ == nullptr) {
    return false;
  }
  if (isMainThread()) {
    PumpProgressDialogMessages(*progressDialog_);
  }
  return progressDialog_->m_cancelled.load();
}

void CRenderProgress::onRenderTile(int, int, int, int, const unsigned char*) {}

void CRenderProgress::onRenderStatusChanged(int status) {
  // Kept only to tell a finished frame from a stopped or failed one; the dialog shows none of it.
  if (status == kRenderFinished) {
    completed_ = !interrupted_.load();
  } else if (status != kRenderRunning) {
    interrupted_ = true;
  }
}

void CRenderProgress::onRenderStatistics(const NyGsRenderStatistics*) {}

bool CRenderProgress::rebuildsScene() {
  if (progressDialog_ != nullptr && isMainThread()) {
    frameTextNumber_ = frameTextNumber(*progressDialog_);
  }
  return frameIndex_ != frameTextNumber_.load();
}

bool CRenderProgress::wantsTileNotices() {
  return true;
}

bool CRenderProgress::wantsCompletedImage() {
  return false;
}

bool CRenderProgress::wantsRenderLog() {
  return false;
}
