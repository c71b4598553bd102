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
  dialog.m_video.formatCombo.ResetContent();
  if (dialog.m_video.generator == nullptr) {
    return;
  }
  for (const VideoFormatName& entry : kListedFormats) {
    if (dialog.m_video.generator->SetFormat(entry.format)) {
      dialog.m_video.formatCombo.AddString(entry.name);
    }
  }
  const int wmv = dialog.m_video.formatCombo.FindStringExact(-1, L"WMV");
  dialog.m_video.formatCombo.SetCurSel(wmv != CB_ERR ? wmv : 0);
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
  const std::wstring name = chosenText(dialog.m_video.formatCombo);
  for (const VideoFormatName& entry : kListedFormats) {
    if (name == entry.name) {
      dialog.m_video.format = entry.format;
    }
  }
  if (dialog.m_video.generator != nullptr) {
    dialog.m_video.generator->SetFormat(dialog.m_video.format);
  }
}

void ApplyResolution(CMotionPathDlg& dialog) {
  const int chosen = dialog.m_video.resolutionCombo.GetCurSel();
  if (chosen >= 0 && chosen < static_cast<int>(std::size(kResolutionSizes))) {
    dialog.m_video.frameWidth = kResolutionSizes[chosen].width;
    dialog.m_video.frameHeight = kResolutionSizes[chosen].height;
  }
}

void CMotionPathDlg::OnSelChangeFormat() {
  ApplyVideoFormat(*this);
}
