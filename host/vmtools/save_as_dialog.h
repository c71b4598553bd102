#pragma once
// The recording's "Save As" dialog: the video file, frame style, resolution, frame rate and format.
// OK takes the choices when they can make a video (a file name in a folder that exists, a rate of
// 1 to 60), else a message box says what is wrong and the dialog stays open; a file of the name is
// replaced only when the user says yes.
#include <string>

#include "hostapi/mfc/dialog.h"

namespace Korb::ViewTools {

struct VideoSaveChoices {
  std::wstring fileName;
  std::wstring frameStyleName;
  int resolutionIndex = 1;  // 0 160 x 120 ... 4 1024 x 768
  int frameRate = 30;
  int videoFormat = 2;  // 1 AVI, 2 WMV, 3 MPG, 4 MOV
};

class SaveAsDialog final : public CDialog {
 public:
  explicit SaveAsDialog(VideoSaveChoices choices);

  INT_PTR DoModal() override;
  // What the dialog was given, or after OK what the user chose.
  const VideoSaveChoices& choices() const { return choices_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void fillCombo(int id, const wchar_t* const* items, int count, int chosen);
  int chosenItem(int comboId) const;  // -1 for none
  // Shows the message, puts the focus back on the control and answers false.
  bool refuse(int controlId, const std::wstring& message);
  bool readChoices(VideoSaveChoices& chosen);
  bool mayReplace(const std::wstring& fileName);

  VideoSaveChoices choices_;
};

}  // namespace Korb::ViewTools
