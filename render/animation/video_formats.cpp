/*
 * Connects the format and resolution combos with the video settings of the dialog. One table ties
 * format names to numbers and serves both directions: it fills the combo with what the generator
 * accepts and turns the chosen text back into a number. Resolutions are instead found by their
 * position in the combo.
 */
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
// Indexed by the resolution combo's selection, so the order here must match the order of its
// entries.
constexpr FrameSize kResolutionSizes[] = {{160, 120}, {320, 240}, {640, 480}, {800, 600}, {1024, 768}};

}  // namespace

void FillFormatCombo(CMotionPathDlg& dialog) {
  VideoOutput& video = dialog.m_video;
  video.formatCombo.ResetContent();
  if (video.generator == nullptr) {
    return;
  }
  for (const VideoFormatName& entry : kListedFormats) {
    // Setting the format doubles as the test for support. The generator is thus given each listed
    // format in turn, and the user's choice still has to reach it through ApplyVideoFormat.
    if (video.generator->SetFormat(entry.format)) {
      video.formatCombo.AddString(entry.name);
    }
  }
  // The search by text is needed because refused formats shift the positions.
  const int wmv = video.formatCombo.FindStringExact(-1, L"WMV");
  video.formatCombo.SetCurSel(wmv != CB_ERR ? wmv : 0);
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
  VideoOutput& video = dialog.m_video;
  const std::wstring name = chosenText(video.formatCombo);
  for (const VideoFormatName& entry : kListedFormats) {
    // A text that matches no entry, such as that of an empty combo, leaves the earlier format in
    // force.
    if (name == entry.name) {
      video.format = entry.format;
    }
  }
  if (video.generator != nullptr) {
    video.generator->SetFormat(video.format);
  }
}

void ApplyResolution(CMotionPathDlg& dialog) {
  VideoOutput& video = dialog.m_video;
  const int chosen = video.resolutionCombo.GetCurSel();
  // GetCurSel gives -1 without a selection, which fails this test. Selection 2 sets 640 by 480.
  if (chosen >= 0 && chosen < static_cast<int>(std::size(kResolutionSizes))) {
    video.frameWidth = kResolutionSizes[chosen].width;
    video.frameHeight = kResolutionSizes[chosen].height;
  }
}

void CMotionPathDlg::OnSelChangeFormat() {
  ApplyVideoFormat(*this);
}
