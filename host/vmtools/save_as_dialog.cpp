/*
 * Asks in a modal dialog for the file, style, size, rate and format of a video. The template is
 * built in memory, the controls are filled from the stored choices, and OK reads them back into a
 * copy. A check that fails puts the focus on the control concerned and leaves the dialog open. The
 * stored choices are replaced only after every check has passed, so a refused OK changes nothing.
 */
#include "host/vmtools/save_as_dialog.h"

#include <cwctype>
#include <filesystem>
#include <iterator>

#include "host/mfc/dialog_template.h"
#include "host/vmtools/save_as_controls.h"
#include "host/vmtools/video_file_name.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::ViewTools {

namespace {

constexpr const wchar_t* kCaption = L"Save As";
constexpr UINT kLabelId = 0xFFFF;
constexpr int kMinFrameRate = 1;
constexpr int kMaxFrameRate = 60;

// The position in the list is the stored resolution index, so a new entry in the middle would
// shift the meaning of those after it.
constexpr const wchar_t* kResolutions[] = {L"160 x 120", L"320 x 240", L"640 x 480", L"800 x 600",
                                           L"1024 x 768"};
// Formats are numbered from 1 in this order: AVI at position 0 is format 1, MOV at position 3 is
// format 4.
constexpr const wchar_t* kFormats[] = {L"AVI", L"WMV", L"MPG", L"MOV"};
constexpr int kResolutionCount = static_cast<int>(std::size(kResolutions));
constexpr int kFormatCount = static_cast<int>(std::size(kFormats));

Korb::DialogItemTemplate item(UINT id, const wchar_t* className, const wchar_t* text, DWORD style,
                              RECT rect) {
  return {id, className, text, WS_CHILD | WS_VISIBLE | style, rect};
}

// A label and its control on one row of the dialog (dialog units).
void addRow(Korb::DialogTemplate& dialog, int top, const wchar_t* label, UINT id, const wchar_t* className,
            DWORD style) {
  // The label must come right before its control, since Windows passes a label's access key on to
  // the next control that can take the focus. It sits two units lower to line up with the text
  // beside it: in the row at 7 it starts at 9.
  dialog.items.push_back(item(kLabelId, WC_STATIC, label, SS_LEFT, RECT{7, top + 2, 62, top + 12}));
  dialog.items.push_back(item(id, className, L"", WS_TABSTOP | style, RECT{64, top, 233, top + 12}));
}

Korb::DialogTemplate saveAsTemplate() {
  using namespace SaveAsControl;
  Korb::DialogTemplate dialog;
  dialog.caption = kCaption;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  dialog.rect = RECT{0, 0, 240, 124};
  addRow(dialog, 7, L"File &name:", kFileName, WC_EDIT, ES_AUTOHSCROLL);
  addRow(dialog, 25, L"Frame &style:", kFrameStyle, WC_EDIT, ES_AUTOHSCROLL);
  addRow(dialog, 43, L"&Resolution:", kResolution, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL);
  // Not ES_NUMBER: a typed "-1" would lose its sign and be taken as 1; OK refuses what is no rate.
  addRow(dialog, 61, L"Frame ra&te:", kFrameRate, WC_EDIT, 0);
  addRow(dialog, 79, L"&Format:", kFormat, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL);
  dialog.items.push_back(
      item(IDOK, WC_BUTTON, L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, RECT{129, 103, 179, 117}));
  dialog.items.push_back(
      item(IDCANCEL, WC_BUTTON, L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, RECT{183, 103, 233, 117}));
  return dialog;
}

// A whole number of the frame rate's range; false for anything else.
bool readFrameRate(const std::wstring& text, int& rate) {
  const std::wstring digits = trimmed(text);
  if (digits.empty()) return false;
  int value = 0;
  for (const wchar_t c : digits) {
    if (!std::iswdigit(c)) return false;
    value = value * 10 + (c - L'0');
    // Checking inside the loop keeps long input from overflowing: "999" is refused at 99, before
    // the third digit. "007" gives 7, "0" fails the lower limit below, and `rate` is left alone on
    // every refusal.
    if (value > kMaxFrameRate) return false;
  }
  if (value < kMinFrameRate) return false;
  rate = value;
  return true;
}

// A folder as a message names it: without the separator that ends it, but for a drive's root.
std::wstring shownFolder(std::wstring folder) {
  // "C:\out\" becomes "C:\out", while "C:\" stays because a colon stands before its separator. A
  // lone separator stays too.
  while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/') &&
         folder[folder.size() - 2] != L':') {
    folder.pop_back();
  }
  return folder;
}

}  // namespace

int SaveAsDialog::chosenItem(int comboId) const {
  // The answer is -1 when nothing is selected, so callers test for 0 or more.
  return static_cast<int>(SendDlgItemMessageW(m_hWnd, comboId, CB_GETCURSEL, 0, 0));
}

SaveAsDialog::SaveAsDialog(VideoSaveChoices choices)
    : CDialog(SaveAsControl::kDialog), choices_(std::move(choices)) {}

INT_PTR SaveAsDialog::DoModal() {
  return RunModal(saveAsTemplate());
}

void SaveAsDialog::fillCombo(int id, const wchar_t* const* items, int count, int chosen) {
  SendDlgItemMessageW(m_hWnd, id, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < count; ++i) {
    SendDlgItemMessageW(m_hWnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
  }
  // A number of no item leaves the list without a choice, and OK then keeps the number as it came.
  const int selection = chosen >= 0 && chosen < count ? chosen : -1;
  SendDlgItemMessageW(m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

BOOL SaveAsDialog::OnInitDialog() {
  using namespace SaveAsControl;
  CDialog::OnInitDialog();
  SetDlgItemText(kFileName, choices_.fileName.c_str());
  SetDlgItemText(kFrameStyle, choices_.frameStyleName.c_str());
  SetDlgItemText(kFrameRate, std::to_wstring(choices_.frameRate).c_str());
  fillCombo(kResolution, kResolutions, kResolutionCount, choices_.resolutionIndex);
  // Format 3 selects position 2, "MPG"; a format of 0 gives -1 and selects nothing.
  fillCombo(kFormat, kFormats, kFormatCount, choices_.videoFormat - 1);
  return TRUE;
}

// The answer is always false, so that a check can show its message and fail in one return
// statement.
bool SaveAsDialog::refuse(int controlId, const std::wstring& message) {
  MessageBoxW(m_hWnd, message.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
  GotoDlgCtrl(GetDlgItem(controlId));
  return false;
}

// A file of the name is replaced only when the user says so, as any Save As dialog asks; a folder
// of the name cannot be.
bool SaveAsDialog::mayReplace(const std::wstring& fileName) {
  // With an error code the query reports trouble without throwing, and its one result serves both
  // tests below.
  std::error_code error;
  const auto status = std::filesystem::status(nativePath(fileName), error);
  if (!std::filesystem::exists(status)) {
    return true;
  }
  if (std::filesystem::is_directory(status)) {
    return refuse(SaveAsControl::kFileName,
                  formatText(L"%s is a folder. Enter a name for the video file.", fileName.c_str()));
  }
  const std::wstring question =
      formatText(L"%s already exists.\nDo you want to replace it?", fileName.c_str());
  // No is the default button, so pressing Enter without reading does not agree to the replacement.
  if (MessageBoxW(m_hWnd, question.c_str(), kCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES) {
    return true;
  }
  GotoDlgCtrl(GetDlgItem(SaveAsControl::kFileName));
  return false;
}

// Checks run from the name to the rate, and the question about replacing a file comes last, so the
// user is not asked it while another entry is still wrong. On false, `chosen` may already hold
// some new values; the caller throws it away.
bool SaveAsDialog::readChoices(VideoSaveChoices& chosen) {
  using namespace SaveAsControl;
  CString text;
  GetDlgItemText(kFileName, text);
  const std::wstring name = trimmed(text.str());
  std::wstring folder;
  switch (checkVideoFileName(name, folder)) {
    case FileNameProblem::kNoName:
      return refuse(kFileName, L"Enter a name for the video file.");
    case FileNameProblem::kNoFolder:
      return refuse(kFileName, formatText(L"The folder \"%s\" does not exist.", shownFolder(folder).c_str()));
    case FileNameProblem::kNone:
      break;
  }
  GetDlgItemText(kFrameRate, text);
  if (!readFrameRate(text.str(), chosen.frameRate)) {
    return refuse(kFrameRate, formatText(L"The frame rate must be a whole number from %d to %d.",
                                         kMinFrameRate, kMaxFrameRate));
  }
  GetDlgItemText(kFrameStyle, text);
  chosen.frameStyleName = text.str();
  // Without a selection the number that came in is kept, here and for the format below.
  if (const int resolution = chosenItem(kResolution); resolution >= 0) {
    chosen.resolutionIndex = resolution;
  }
  if (const int format = chosenItem(kFormat); format >= 0) {
    chosen.videoFormat = format + 1;
  }
  // The extension depends on the format, so this has to follow the reading of the format list. The
  // check for an existing file then looks at the completed name, not at the one typed.
  chosen.fileName = withVideoExtension(name, chosen.videoFormat);
  return mayReplace(chosen.fileName);
}

void SaveAsDialog::OnOK() {
  // Starting from the stored choices gives the lists without a selection a value to keep.
  VideoSaveChoices chosen = choices_;
  if (!readChoices(chosen)) {
    return;
  }
  choices_ = std::move(chosen);
  EndDialog(IDOK);
}

}  // namespace Korb::ViewTools
