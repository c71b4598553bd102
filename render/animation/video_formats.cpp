#include "render/animation/video_formats.h"

#include <string>

#include "render/animation/combo_text.h"
#include "render/animation/motion_path_dlg.h"

namespace {

struct VideoFormatName {
  const wchar_t* name;
  int format;
};

// In the order the combo lists them.
constexpr VideoFormatName kListedFormats[] = {{L"AVI", kVideoFormatAvi},
                                              {L"MOV", kVideoFormatMov},
                                              {L"MPG", kVideoFormatMpg},
                                              {L"WMV", kVideoFormatWmv}};

struct FrameSize {
  int width;
  int height;
};
constexpr FrameSize kResolutionSizes[] = {{160, 120}, {320, 240}, {640, 480}, {800, 600}, {1024, 768}};

}  // namespace

void FillFormatCombo(CMotionPathDlg& dialog) {
  dialog.m_formatCombo.ResetContent();
  if (dialog.m_videoGenerator == nullptr) {
    return;
  }
  for (const VideoFormatName& entry : kListedFormats) {
    if (dialog.m_videoGenerator->SetFormat(entry.format)) {
      dialog.m_formatCombo.AddString(entry.name);
    }
  }
  const int wmv = dialog.m_formatCombo.FindStringExact(-1, L"WMV");
  dialog.m_formatCombo.SetCurSel(wmv != CB_ERR ? wmv : 0);
}

const wchar_t* videoFormatName(int format) {
  for (const VideoFormatName& entry : kListedFormats) {
    if (entry.format == format) {
      return entry.name;
    }
  }
  return nullptr;
}

void ApplyVideoFormat(CMotionPathDlg& dialog) {
  const std::wstring name = chosenText(dialog.m_formatCombo);
  for (const VideoFormatName& entry : kListedFormats) {
    if (name == entry.name) {
      dialog.m_videoFormat = entry.format;
    }
  }
  if (dialog.m_videoGenerator != nullptr) {
    dialog.m_videoGenerator->SetFormat(dialog.m_videoFormat);
  }
}

void ApplyResolution(CMotionPathDlg& dialog) {
  const int chosen = dialog.m_resolutionCombo.GetCurSel();
  if (chosen >= 0 && chosen < static_cast<int>(std::size(kResolutionSizes))) {
    dialog.m_frameWidth = kResolutionSizes[chosen].width;
    dialog.m_frameHeight = kResolutionSizes[chosen].height;
  }
}

void CMotionPathDlg::OnSelChangeFormat() {
  ApplyVideoFormat(*this);
}
