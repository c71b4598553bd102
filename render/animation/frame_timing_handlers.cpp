// The motion path dialog's frame rate, frames and duration controls.
#include <algorithm>

#include "core/resource_string.h"
#include "hostapi/win/text.h"
#include "render/animation/frame_timing.h"
#include "render/animation/motion_path_dlg.h"
#include "render/animation/motion_path_ids.h"

namespace {

std::wstring text(const CWnd& dialog, int id) {
  CString value;
  dialog.GetDlgItemText(id, value);
  return value.str();
}

void selectWhole(CWnd& dialog, int id) {
  static_cast<CEdit*>(dialog.GetDlgItem(id))->SetSel(0, -1);
}

// The edit control raises this flag when the user types, but not for a step of the spin button,
// which the handlers track with flags of their own.
bool editModified(const CWnd& dialog, int id) {
  return static_cast<CEdit*>(dialog.GetDlgItem(id))->GetModify() != FALSE;
}

// Lets the user leave through Cancel with an invalid rate in the edit, without a message getting
// in the way.
bool focusWentToCancel() {
  const CWnd* focus = CWnd::GetFocus();
  return focus != nullptr && focus->GetDlgCtrlID() == IDCANCEL;
}

// A frame count the motion path object cannot keep is cut down to the largest it can, with a word.
int storableFrames(CMotionPathDlg& dialog, long long frames) {
  // Callers must go on with the returned count, not the one they asked for: 70000 comes back as
  // 65535, and a duration worked out from 70000 would no longer match.
  if (frames <= kMaxStoredFrames) {
    return static_cast<int>(frames);
  }
  const std::wstring message =
      Korb::formatText(resourceString(IDS_TOO_MANY_FRAMES).c_str(), kMaxStoredFrames);
  ::MessageBoxW(dialog.m_hWnd, message.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
  return kMaxStoredFrames;
}

// Keeps the stored count and the edit equal, so changes to the frame count go through here.
void showFrames(CMotionPathDlg& dialog, int frames) {
  dialog.m_timing.frames = frames;
  dialog.SetDlgItemText(IDC_FRAMES, Korb::formatText(L"%d", frames).c_str());
}

}  // namespace

// A new rate keeps the duration and recounts the frames: with 10 seconds, going from 24 to 30
// changes 240 frames to 300.
void CMotionPathDlg::OnKillFocusFrameRate() {
  m_timing.frameRate = leadingInteger(text(*this, IDC_FRAME_RATE));
  if (!isValidFrameRate(m_timing.frameRate)) {
    if (focusWentToCancel()) {
      return;
    }
    ::MessageBoxW(m_hWnd, resourceString(IDS_INVALID_FRAME_RATE).c_str(), nullptr,
                  MB_OK | MB_ICONEXCLAMATION);
    // The last accepted rate is put back in both the member and the edit, and selecting it lets
    // the next typing replace it.
    m_timing.frameRate = lastValidFrameRate_;
    GetDlgItem(IDC_FRAME_RATE)->SetFocus();
    SetDlgItemText(IDC_FRAME_RATE, Korb::formatText(L"%d", lastValidFrameRate_).c_str());
    selectWhole(*this, IDC_FRAME_RATE);
    return;
  }
  // Writing the parsed number back removes anything that followed the digits.
  SetDlgItemText(IDC_FRAME_RATE, Korb::formatText(L"%d", m_timing.frameRate).c_str());
  lastValidFrameRate_ = m_timing.frameRate;
  showFrames(*this, storableFrames(*this, framesForDuration(m_timing.frameRate, text(*this, IDC_DURATION))));
  selectWhole(*this, IDC_FRAMES);
}

// Sets the rate from code instead of from typing, and rescales the current frame count so the
// length stays as close as whole frames allow.
void CMotionPathDlg::TakeFrameRate(int rate) {
  const int previous = m_timing.frameRate;
  SetDlgItemText(IDC_FRAME_RATE, Korb::formatText(L"%d", rate).c_str());
  // Without two valid rates there is nothing to scale by. The focus handler reads the edit written
  // just above and either accepts the rate or reports it.
  if (!isValidFrameRate(rate) || !isValidFrameRate(previous)) {
    OnKillFocusFrameRate();
    return;
  }
  m_timing.frameRate = rate;
  lastValidFrameRate_ = rate;
  if (rate == previous) {
    return;
  }
  // The frames are counted again from the exact length, not from its two-decimal text.
  const long long frames = (static_cast<long long>(m_timing.frames) * rate + previous - 1) / previous;
  // The count is rounded up and is at least 1. For 101 frames going from 30 to 24, (101 * 24 + 29)
  // / 30 gives 81, where the exact value is 80.8.
  const int kept = storableFrames(*this, std::max(frames, 1LL));
  showFrames(*this, kept);
  // Taken from the kept count, so that rounding or the upper limit shows in the duration as well.
  duration_ = static_cast<double>(kept) / rate;
  SetDlgItemText(IDC_DURATION, durationText(duration_).c_str());
}

void CMotionPathDlg::OnDeltaPosFrames(NMHDR*, LRESULT* result) {
  // Tells OnKillFocusFrames that the count changed although nothing was typed.
  framesChangedBySpin_ = true;
  *result = 0;
}

void CMotionPathDlg::OnKillFocusFrames() {
  // Without a change the duration is left alone; recomputing it would replace what the user typed
  // with a rounded value.
  if (!editModified(*this, IDC_FRAMES) && !framesChangedBySpin_) {
    return;
  }
  const long long frames = leadingInteger(text(*this, IDC_FRAMES));
  const int rate = leadingInteger(text(*this, IDC_FRAME_RATE));
  if (!isValidFrameRate(rate)) {
    return;
  }
  // Here the frame count leads and the duration follows: 240 frames at a rate of 24 give 10.00.
  if (frames > 0) {
    const int kept = storableFrames(*this, frames);
    showFrames(*this, kept);
    SetDlgItemText(IDC_DURATION, durationText(static_cast<double>(kept) / rate).c_str());
    selectWhole(*this, IDC_DURATION);
    framesChangedBySpin_ = false;
    return;
  }
  // A count of zero or less is refused: the frames are worked out again from the duration, limited
  // before the cast to int, and the focus returns to the edit.
  const double duration = leadingNumber(text(*this, IDC_DURATION));
  showFrames(*this, static_cast<int>(std::min(rate * duration, static_cast<double>(kMaxStoredFrames))));
  GetDlgItem(IDC_FRAMES)->SetFocus();
  selectWhole(*this, IDC_FRAMES);
}

void CMotionPathDlg::OnDeltaPosDuration(NMHDR* header, LRESULT* result) {
  durationChangedBySpin_ = true;
  const auto* upDown = reinterpret_cast<const NMUPDOWN*>(header);
  // The fraction is cut off before stepping, so from 7.5 the spin goes up to 8 or down to 6. Below
  // 2 there is no step down.
  const int seconds = static_cast<int>(leadingNumber(text(*this, IDC_DURATION)));
  if (upDown->iDelta >= 1) {
    SetDlgItemText(IDC_DURATION, Korb::formatText(L"%d", seconds + 1).c_str());
  } else if (seconds >= 2) {
    SetDlgItemText(IDC_DURATION, Korb::formatText(L"%d", seconds - 1).c_str());
  }
  *result = 1;  // the spin's own step is refused: whole seconds, from 1
}

// Here the duration leads and the frame count follows, the opposite of OnKillFocusFrames.
void CMotionPathDlg::OnKillFocusDuration() {
  if (!editModified(*this, IDC_DURATION) && !durationChangedBySpin_) {
    return;
  }
  const int rate = leadingInteger(text(*this, IDC_FRAME_RATE));
  // A rate of 0 cannot be divided by, so the dialog's members are written back to the controls
  // instead.
  if (rate == 0) {
    UpdateData(FALSE);
    return;
  }
  m_timing.frameRate = rate;
  const std::wstring typed = text(*this, IDC_DURATION);
  const double duration = leadingNumber(typed);
  // An unusable duration is replaced by the one the current frames and rate give, and the user is
  // sent back to the edit.
  if (duration <= 0) {
    SetDlgItemText(IDC_DURATION,
                   durationText(static_cast<double>(leadingInteger(text(*this, IDC_FRAMES))) / rate).c_str());
    GetDlgItem(IDC_DURATION)->SetFocus();
    selectWhole(*this, IDC_DURATION);
  } else {
    const long long wanted = framesForDuration(rate, typed);
    const int kept = storableFrames(*this, wanted);
    showFrames(*this, kept);
    // A count that was cut down shows its own length. Otherwise the typed duration stays, but
    // never below one frame: 0.01 at a rate of 30 makes 1 frame and shows as 0.03.
    const double shown = kept < wanted ? static_cast<double>(kept) / rate : std::max(1.0 / rate, duration);
    SetDlgItemText(IDC_DURATION, durationText(shown).c_str());
  }
  durationChangedBySpin_ = false;
}

// This handler and the two after it select the edit's whole text, so that typing replaces the old
// value.
void CMotionPathDlg::OnSelectWholeFrameRate() {
  selectWhole(*this, IDC_FRAME_RATE);
}
void CMotionPathDlg::OnSelectWholeFrames() {
  selectWhole(*this, IDC_FRAMES);
}
void CMotionPathDlg::OnSelectWholeDuration() {
  selectWhole(*this, IDC_DURATION);
}
