/*
 * Sets the motion path dialog up, keeps its controls in step with the public state groups, and
 * takes back its side effects when it closes. The constructor switches display variables before a
 * window exists; OnInitDialog fills the lists, writes defaults and then lays the document's record
 * over them; the destructor restores the variables. Link choices are read from list entries where
 * possible, because SetEllipsisText may have shortened the shown text. OnOK stores the settings,
 * while OnCancel stores them for a re-run, absorbs the Escape that stopped a playback, or rolls
 * the session's edits back.
 */
#include "render/animation/motion_path_dlg.h"

#include <vector>

#include "core/host_helpers.h"
#include "core/resource_string.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/font.h"
#include "hostapi/mfc/module_state.h"
#include "hostapi/scene/light_service.h"
#include "hostapi/win/gdi_object.h"
#include "hostapi/win/resource_bitmap.h"
#include "render/animation/animation_preview.h"
#include "render/animation/animation_settings.h"
#include "render/animation/create_video_dlg.h"
#include "render/animation/dialog_graphics.h"
#include "render/animation/frame_style_list.h"
#include "render/animation/motion_path_ids.h"
#include "render/animation/named_path_links.h"
#include "render/animation/path_pick.h"
#include "render/animation/temporary_paths.h"
#include "render/animation/video_formats.h"
#include "render/animation/video_recording.h"
#include "render/animation/viewport_style_switch.h"

namespace {

// Notification of an edit that selects its whole text when it is entered.
constexpr UINT kSelectWholeText = 3;

// Returns a reference to the one static pointer, so the getter and the setter below share the same
// slot. It starts null and does not own the dialog.
CMotionPathDlg*& openDialog() {
  static CMotionPathDlg* dialog = nullptr;
  return dialog;
}

NyDbDatabase* workingDatabase() {
  return nydbHostApplicationServices()->workingDatabase();
}

// A nonzero status from the light service counts as no lights, which leaves the glyph variable
// untouched.
bool drawingHasLights(NyDbDatabase* database) {
  std::vector<NyDbObjectId> lights;
  return NyLightServiceManager::instance()->getLightIds(database, lights) == 0 && !lights.empty();
}

void setShortVariable(const wchar_t* name, short value) {
  nyedSetVarValue(name, NyVariableValue(value));
}

// A control may have one row for each kind of change: 6021 moves right, moves down and stretches
// horizontally. Ids 1 and 2 are the standard IDOK and IDCANCEL.
const NyUiResizeRule kResizeRules[] = {
    {6001, NYUI_MOVE_RIGHT, 10},
    {6009, NYUI_MOVE_RIGHT, 10},
    {6012, NYUI_MOVE_RIGHT, 10},
    {6013, NYUI_MOVE_RIGHT, 10},
    {6002, NYUI_MOVE_RIGHT, 35},
    {6010, NYUI_MOVE_RIGHT, 35},
    {6006, NYUI_MOVE_RIGHT, 45},
    {6022, NYUI_MOVE_RIGHT, 45},
    {6023, NYUI_MOVE_RIGHT, 45},
    {6030, NYUI_MOVE_RIGHT, 45},
    {6031, NYUI_MOVE_RIGHT, 45},
    {6032, NYUI_MOVE_RIGHT, 45},
    {6034, NYUI_MOVE_RIGHT, 45},
    {6035, NYUI_MOVE_RIGHT, 45},
    {6025, NYUI_MOVE_RIGHT, 50},
    {6015, NYUI_MOVE_RIGHT, 70},
    {6017, NYUI_MOVE_RIGHT, 70},
    {6019, NYUI_MOVE_RIGHT, 70},
    {1, NYUI_MOVE_RIGHT, 80},
    {6021, NYUI_MOVE_RIGHT, 80},
    {6026, NYUI_MOVE_RIGHT, 80},
    {6033, NYUI_MOVE_RIGHT, 80},
    {2, NYUI_MOVE_RIGHT, 90},
    {6016, NYUI_MOVE_RIGHT, 95},
    {6018, NYUI_MOVE_RIGHT, 95},
    {6020, NYUI_MOVE_RIGHT, 95},
    {6027, NYUI_MOVE_RIGHT, 100},
    {6015, NYUI_MOVE_DOWN, 10},
    {6016, NYUI_MOVE_DOWN, 10},
    {6028, NYUI_MOVE_DOWN, 10},
    {6030, NYUI_MOVE_DOWN, 10},
    {6000, NYUI_MOVE_DOWN, 20},
    {6001, NYUI_MOVE_DOWN, 20},
    {6002, NYUI_MOVE_DOWN, 20},
    {6017, NYUI_MOVE_DOWN, 20},
    {6018, NYUI_MOVE_DOWN, 20},
    {6031, NYUI_MOVE_DOWN, 20},
    {6003, NYUI_MOVE_DOWN, 30},
    {6019, NYUI_MOVE_DOWN, 30},
    {6020, NYUI_MOVE_DOWN, 30},
    {6032, NYUI_MOVE_DOWN, 30},
    {6035, NYUI_MOVE_DOWN, 40},
    {6014, NYUI_MOVE_DOWN, 45},
    {6006, NYUI_MOVE_DOWN, 50},
    {6029, NYUI_MOVE_DOWN, 60},
    {6033, NYUI_MOVE_DOWN, 60},
    {6034, NYUI_MOVE_DOWN, 60},
    {6008, NYUI_MOVE_DOWN, 70},
    {6009, NYUI_MOVE_DOWN, 70},
    {6010, NYUI_MOVE_DOWN, 70},
    {6021, NYUI_MOVE_DOWN, 70},
    {6022, NYUI_MOVE_DOWN, 70},
    {6011, NYUI_MOVE_DOWN, 80},
    {6025, NYUI_MOVE_DOWN, 80},
    {6026, NYUI_MOVE_DOWN, 80},
    {6012, NYUI_MOVE_DOWN, 90},
    {1, NYUI_MOVE_DOWN, 100},
    {2, NYUI_MOVE_DOWN, 100},
    {6013, NYUI_MOVE_DOWN, 100},
    {6027, NYUI_MOVE_DOWN, 100},
    {6021, NYUI_STRETCH_HORIZONTALLY, 10},
    {6022, NYUI_STRETCH_HORIZONTALLY, 10},
    {6015, NYUI_STRETCH_HORIZONTALLY, 25},
    {6017, NYUI_STRETCH_HORIZONTALLY, 25},
    {6019, NYUI_STRETCH_HORIZONTALLY, 25},
    {6003, NYUI_STRETCH_HORIZONTALLY, 45},
    {6007, NYUI_STRETCH_HORIZONTALLY, 45},
    {6011, NYUI_STRETCH_HORIZONTALLY, 45},
    {6014, NYUI_STRETCH_HORIZONTALLY, 45},
    {6006, NYUI_STRETCH_HORIZONTALLY, 55},
    {6023, NYUI_STRETCH_HORIZONTALLY, 55},
    {6007, NYUI_STRETCH_VERTICALLY, 45},
    {6014, NYUI_STRETCH_VERTICALLY, 45},
    {6023, NYUI_STRETCH_VERTICALLY, 90},
};

// The starting size is picked by list position, index 1, and not by text, so adding or reordering
// entries can change the default.
const wchar_t* const kResolutions[] = {L"160 x 120", L"320 x 240", L"640 x 480", L"800 x 600", L"1024 x 768"};

}  // namespace

CMotionPathDlg* openMotionPathDialog() {
  return openDialog();
}
void setOpenMotionPathDialog(CMotionPathDlg* dialog) {
  openDialog() = dialog;
}

// A link combo reports through separate handlers: a choice from the list, each change while
// typing, and the loss of focus, which is when a typed name is checked and applied.
BEGIN_MESSAGE_MAP(CMotionPathDlg, CNyUiDialog)
ON_WM_SIZING()
ON_MESSAGE(WM_NYUI_KEEPFOCUS, &CMotionPathDlg::OnKeepFocus)
ON_BN_CLICKED(IDC_CAMERA_ON_POINT, &CMotionPathDlg::OnCameraLinkPoint)
ON_BN_CLICKED(IDC_CAMERA_ON_PATH, &CMotionPathDlg::OnCameraLinkPath)
ON_BN_CLICKED(IDC_TARGET_ON_POINT, &CMotionPathDlg::OnTargetLinkPoint)
ON_BN_CLICKED(IDC_TARGET_ON_PATH, &CMotionPathDlg::OnTargetLinkPath)
ON_BN_CLICKED(IDC_PICK_CAMERA, &CMotionPathDlg::OnPickCamera)
ON_BN_CLICKED(IDC_PICK_TARGET, &CMotionPathDlg::OnPickTarget)
ON_BN_CLICKED(IDC_CORNER_DECELERATION, &CMotionPathDlg::OnCornerClicked)
ON_BN_CLICKED(IDC_REVERSE, &CMotionPathDlg::OnReverseClicked)
ON_BN_CLICKED(IDC_DISPLAY_PREVIEW, &CMotionPathDlg::OnDisplayPreviewClicked)
ON_EN_KILLFOCUS(IDC_FRAME_RATE, &CMotionPathDlg::OnKillFocusFrameRate)
ON_EN_KILLFOCUS(IDC_FRAMES, &CMotionPathDlg::OnKillFocusFrames)
ON_EN_KILLFOCUS(IDC_DURATION, &CMotionPathDlg::OnKillFocusDuration)
ON_CONTROL(kSelectWholeText, IDC_FRAME_RATE, &CMotionPathDlg::OnSelectWholeFrameRate)
ON_CONTROL(kSelectWholeText, IDC_FRAMES, &CMotionPathDlg::OnSelectWholeFrames)
ON_CONTROL(kSelectWholeText, IDC_DURATION, &CMotionPathDlg::OnSelectWholeDuration)
ON_NOTIFY(UDN_DELTAPOS, IDC_FRAMES_SPIN, &CMotionPathDlg::OnDeltaPosFrames)
ON_NOTIFY(UDN_DELTAPOS, IDC_DURATION_SPIN, &CMotionPathDlg::OnDeltaPosDuration)
ON_CBN_SELCHANGE(IDC_VIDEO_FORMAT, &CMotionPathDlg::OnSelChangeFormat)
ON_CBN_SELCHANGE(IDC_FRAME_STYLE, &CMotionPathDlg::OnSelChangeFrameStyle)
ON_CBN_SELCHANGE(IDC_CAMERA_LINK, &CMotionPathDlg::OnSelChangeCameraLink)
ON_CBN_SELCHANGE(IDC_TARGET_LINK, &CMotionPathDlg::OnSelChangeTargetLink)
ON_CBN_EDITUPDATE(IDC_CAMERA_LINK, &CMotionPathDlg::OnEditUpdateCameraLink)
ON_CBN_EDITUPDATE(IDC_TARGET_LINK, &CMotionPathDlg::OnEditUpdateTargetLink)
ON_CBN_KILLFOCUS(IDC_CAMERA_LINK, &CMotionPathDlg::OnKillFocusCameraLink)
ON_CBN_KILLFOCUS(IDC_TARGET_LINK, &CMotionPathDlg::OnKillFocusTargetLink)
ON_CBN_SETFOCUS(IDC_CAMERA_LINK, &CMotionPathDlg::OnSetFocusCameraLink)
ON_CBN_SETFOCUS(IDC_TARGET_LINK, &CMotionPathDlg::OnSetFocusTargetLink)
ON_BN_CLICKED(IDOK, &CMotionPathDlg::OnSaveVideo)
ON_BN_CLICKED(IDC_PREVIEW, &CMotionPathDlg::OnPreview)
ON_BN_CLICKED(IDC_MOTION_PATH_HELP, &CMotionPathDlg::OnDialogHelp)
END_MESSAGE_MAP()

CMotionPathDlg::CMotionPathDlg(CWnd* parent) : CNyUiDialog(IDD_MOTION_PATH, parent), m_namedPaths(this) {
  NyDbDatabase* database = workingDatabase();
  // Without a drawing both switched flags stay false, so the destructor has no variable to
  // restore.
  if (database == nullptr) {
    return;
  }
  // The variable is touched and the flag set just when it reads 1; a user who already had it off
  // keeps it off after the dialog closes.
  if (getIntSysVar(L"CAMERADISPLAY") == 1) {
    setShortVariable(L"CAMERADISPLAY", 0);
    cameraDisplaySwitched_ = true;
  }
  SetContextHelpPrefix(L"ANIM");
  SetHelpTag(L"MotionPathDialog");
  // The drawing's lights are collected only if the glyphs are on, since the left test ends the
  // condition early.
  if (getIntSysVar(L"LIGHTGLYPHDISPLAY") == 1 && drawingHasLights(database)) {
    setShortVariable(L"LIGHTGLYPHDISPLAY", 0);
    lightGlyphsSwitched_ = true;
  }
}

CMotionPathDlg::~CMotionPathDlg() {
  restoreViewportStyle(m_playback);
  RestoreSwitchedVariables();
  ReleaseDialogGraphics(m_graphics);
  // The generator comes from the loaded library, so it must go before FreeLibrary. Left to the
  // member's own destructor, it would be released after this body, with the library already
  // unloaded.
  m_video.generator.reset();
  if (pickImage_ != nullptr) {
    DeleteObject(pickImage_);
  }
  if (videoLibrary_ != nullptr) {
    FreeLibrary(videoLibrary_);
  }
}

void CMotionPathDlg::RestoreSwitchedVariables() {
  // Both were 1 when the constructor switched them off; that is the value they go back to.
  if (cameraDisplaySwitched_) {
    setShortVariable(L"CAMERADISPLAY", 1);
  }
  if (lightGlyphsSwitched_) {
    setShortVariable(L"LIGHTGLYPHDISPLAY", 1);
  }
}

void CMotionPathDlg::DoDataExchange(CDataExchange* dx) {
  // UpdateData runs this in both directions: FALSE writes the members to the controls, TRUE reads
  // them back. The DDX_Control lines attach the combo and button members to their windows.
  CNyUiDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PICK_CAMERA, cameraPick_);
  DDX_Control(dx, IDC_PICK_TARGET, targetPick_);
  DDX_Control(dx, IDC_CAMERA_LINK, m_links.cameraCombo);
  DDX_Control(dx, IDC_RESOLUTION, m_video.resolutionCombo);
  DDX_Control(dx, IDC_FRAME_STYLE, m_frameStyle.combo);
  DDX_Control(dx, IDC_VIDEO_FORMAT, m_video.formatCombo);
  DDX_Control(dx, IDC_TARGET_LINK, m_links.targetCombo);
  DDX_Control(dx, IDC_DURATION, durationEdit_);
  DDX_Text(dx, IDC_FRAME_RATE, m_timing.frameRate);
  DDX_Radio(dx, IDC_CAMERA_ON_POINT, cameraLink_);
  DDX_Radio(dx, IDC_TARGET_ON_POINT, targetLink_);
  DDX_Text(dx, IDC_FRAMES, m_timing.frames);
  DDX_Text(dx, IDC_DURATION, duration_);
  DDX_Check(dx, IDC_DISPLAY_PREVIEW, m_playback.displayPreview);
  DDX_Check(dx, IDC_CORNER_DECELERATION, m_playback.cornerDeceleration);
  DDX_Check(dx, IDC_REVERSE, m_playback.reverse);
}

BOOL CMotionPathDlg::OnInitDialog() {
  // The host keeps the two dialogs' placement under these names.
  SetDialogName(L"NyMotionPath");
  m_namedPaths.nameDialog.SetDialogName(L"NyMotionPathName");
  // docData() dereferences this pointer, which is null until here.
  docData_ = &findDocData();
  // The base call attaches the control members through DoDataExchange, so code that uses a combo
  // or button has to come after it.
  CNyUiDialog::OnInitDialog();
  GiveCombosTheDialogFont();
  LoadPickButtonImages();
  // Both links start on a path. These values reach the radios at the UpdateData(FALSE) below.
  cameraLink_ = 1;
  targetLink_ = 1;
  GiveResizeRules();
  m_namedPaths.coordinatePrecision = getIntSysVar(L"LUPREC");
  // A negative precision is replaced by 4 decimal places.
  if (m_namedPaths.coordinatePrecision < 0) {
    m_namedPaths.coordinatePrecision = 4;
  }
  m_playback.displayPreview = 1;
  m_playback.cornerDeceleration = 1;
  m_playback.reverse = 0;
  FillResolutionCombo();
  FillFrameStyleList(*this);
  // Without a generator the dialog still opens, but this return comes before the format and path
  // lists are filled and before the document's record is restored.
  if (!LoadVideoGenerator()) {
    UpdateData(FALSE);
    return TRUE;
  }
  FillFormatCombo(*this);
  FillNamedPathList(*this);
  // The three timing values have to agree: 30 frames at 30 frames per second last 1.0 second.
  m_timing.frameRate = 30;
  m_timing.frames = 30;
  duration_ = 1.0;
  // The defaults must be in the controls before the document's record is restored, or this call
  // would write them over the restored settings.
  UpdateData(FALSE);
  const struct {
    int id;
    int upper;
  } spins[] = {{IDC_FRAME_RATE_SPIN, 60}, {IDC_FRAMES_SPIN, 32767}, {IDC_DURATION_SPIN, 32767}};
  for (const auto& spin : spins) {
    auto* control = static_cast<CSpinButtonCtrl*>(GetDlgItem(spin.id));
    if (control == nullptr) {
      return TRUE;
    }
    // The lower bound of 1 stops the arrows from reaching zero; the frame rate ends at 60 and the
    // other two at 32767.
    control->SetRange32(1, spin.upper);
  }
  SetWindowText(resourceString(IDS_MOTION_PATH_TITLE).c_str());
  ApplyVideoFormat(*this);
  if (!InitDialogGraphics(m_graphics)) {
    return FALSE;
  }
  // Runs after the lists are filled, because a stored choice can be selected only if its entry is
  // already there.
  RestoreDialogFromDocData(*this);
  // The restore works on the controls, so these two members are read back from the check boxes to
  // match them.
  m_playback.cornerDeceleration = IsDlgButtonChecked(IDC_CORNER_DECELERATION) == BST_CHECKED ? 1 : 0;
  m_playback.reverse = IsDlgButtonChecked(IDC_REVERSE) == BST_CHECKED ? 1 : 0;
  for (auto [combo, text] : {std::pair{&m_links.cameraCombo, docData_->cameraText},
                             std::pair{&m_links.targetCombo, docData_->targetText}}) {
    // An empty stored text, or one whose path is no longer listed, leaves the combo's present
    // choice alone.
    const int found = text.empty() ? CB_ERR : combo->FindStringExact(-1, text.c_str());
    if (found != CB_ERR) {
      combo->SetCurSel(found);
    }
  }
  // The camera looks along its own path only when it has one: no such entry with the camera on a
  // point.
  if (targetLink_ != 0 && cameraLink_ != 0) {
    const std::wstring noTarget = resourceString(IDS_NO_TARGET);
    // The search prevents a second no-target entry if the list already has one; InsertString at 0
    // puts it first even in a sorted combo.
    if (m_links.targetCombo.FindStringExact(-1, noTarget.c_str()) == CB_ERR) {
      m_links.targetCombo.InsertString(0, noTarget.c_str());
    }
  }
  // The texts are kept before anything is shortened, because KeepLinkTexts falls back to the shown
  // text when no entry is chosen. Shortening first could store a name with dots in it.
  KeepLinkTexts();
  UpdateControlStates();
  SetEllipsisText(m_links.cameraCombo);
  SetEllipsisText(m_links.targetCombo);
  return TRUE;
}

// The combos measure and show their texts (the shortened link names among them) in the dialog's
// font.
void CMotionPathDlg::GiveCombosTheDialogFont() {
  CFont* font = GetFont();
  for (CComboBox* combo : {&m_links.cameraCombo, &m_links.targetCombo, &m_video.resolutionCombo,
                           &m_frameStyle.combo, &m_video.formatCombo}) {
    combo->SetFont(font);
  }
}

// Loaded once per dialog object: a re-run of its window after a pick finds the image there.
void CMotionPathDlg::LoadPickButtonImages() {
  if (pickImage_ == nullptr) {
    pickImage_ = LoadBitmap(AfxGetResourceHandle(), IDB_PICK);
  }
  // Both buttons share one bitmap and do not take it over, so the destructor deletes it once.
  cameraPick_.SetBitmap(pickImage_);
  targetPick_.SetBitmap(pickImage_);
}

void CMotionPathDlg::GiveResizeRules() {
  SetResizeRules(kResizeRules, std::size(kResizeRules));
}

void CMotionPathDlg::FillResolutionCombo() {
  // Cleared first so that filling the combo again does not double the entries.
  m_video.resolutionCombo.ResetContent();
  for (const wchar_t* resolution : kResolutions) {
    m_video.resolutionCombo.AddString(resolution);
  }
  m_video.resolutionCombo.SetCurSel(1);
}

// Can be called again at no cost: an existing generator is kept, and a library that loaded but
// gave no generator stays loaded for the next try instead of being loaded twice.
bool CMotionPathDlg::LoadVideoGenerator() {
  if (m_video.generator != nullptr) {
    return true;
  }
  if (videoLibrary_ == nullptr) {
    videoLibrary_ = LoadLibrary(L"NyAnimationVideo.dll");
  }
  if (videoLibrary_ == nullptr) {
    return false;
  }
  auto initialize = reinterpret_cast<InitializeCVideoGeneratorFunction>(
      GetProcAddress(videoLibrary_, "InitializeCVideoGenerator"));
  if (initialize == nullptr) {
    return false;
  }
  m_video.generator.reset(initialize());
  return m_video.generator != nullptr;
}

// The chosen list entry is preferred because it holds the full text; the shown text is used just
// when nothing is chosen, as with a typed name.
void CMotionPathDlg::KeepLinkTexts() {
  for (auto [combo, kept] : {std::pair{&m_links.cameraCombo, &m_links.cameraText},
                             std::pair{&m_links.targetCombo, &m_links.targetText}}) {
    const int chosen = combo->GetCurSel();
    if (chosen != CB_ERR) {
      combo->GetLBText(chosen, *kept);
    } else {
      combo->GetWindowText(*kept);
    }
  }
}

void CMotionPathDlg::UpdateControlStates() {
  CString camera;
  CString target;
  const int cameraChosen = m_links.cameraCombo.GetCurSel();
  const int targetChosen = m_links.targetCombo.GetCurSel();
  if (cameraChosen != CB_ERR) {
    m_links.cameraCombo.GetLBText(cameraChosen, camera);
  }
  if (targetChosen != CB_ERR) {
    m_links.targetCombo.GetLBText(targetChosen, target);
  }
  // The camera and target must differ, so choosing the same entry on both sides disables both
  // buttons. The no-target entry counts as a choice, so a camera path alone is enough.
  const BOOL usable = cameraChosen != CB_ERR && targetChosen != CB_ERR && camera != target;
  GetDlgItem(IDOK)->EnableWindow(usable);
  GetDlgItem(IDC_PREVIEW)->EnableWindow(usable);
  // LinkedPaths reads this flag to decide whether to open a target, so it has to be refreshed
  // whenever the target choice changes.
  m_links.noTarget = target.str() == resourceString(IDS_NO_TARGET);
}

void CMotionPathDlg::SetEllipsisText(CComboBox& combo) {
  const int chosen = combo.GetCurSel();
  if (chosen == CB_ERR) {
    return;
  }
  CString text;
  combo.GetLBText(chosen, text);
  // The dialog font's average character: four horizontal dialog units.
  RECT character{0, 0, 4, 8};
  MapDialogRect(&character);
  // Six pixels stand in if the mapping gives no width, so the length estimates below never
  // multiply by zero.
  const int charWidth = character.right > 0 ? character.right : 6;
  RECT box;
  combo.GetWindowRect(&box);
  const int room = (box.right - box.left) - 7;
  const int length = text.GetLength();
  if (length * charWidth <= room) {
    return;
  }
  const std::wstring& full = text.str();
  std::wstring shown;
  // Tries ever longer beginnings, keeping the last three characters. At 6 pixels a character and
  // 96 of room, a 20-character text needs 120; a beginning of 10 gives 16 characters, exactly 96,
  // and 11 would need 102, so 10 are shown.
  for (int k = 1; k <= length - 3; ++k) {
    std::wstring candidate = full.substr(0, k) + L"..." + full.substr(length - 3);
    if (static_cast<int>(candidate.size()) * charWidth > room) {
      break;
    }
    shown = std::move(candidate);
  }
  // Even the shortest form, 7 characters, may not fit; the full text then stays. Just the edit
  // text is replaced, so GetCurSel and GetLBText still give the full entry.
  if (!shown.empty()) {
    combo.SetWindowText(shown.c_str());
  }
}

void CMotionPathDlg::ClearLinkComboSelection() {
  // A start of -1 removes the selection in the edit part without changing the chosen entry.
  m_links.cameraCombo.SetEditSel(-1, 0);
  m_links.targetCombo.SetEditSel(-1, 0);
}

void CMotionPathDlg::OnSizing(UINT, LPRECT) {
  // A combo box can select its edit text when it is resized, so the highlight is removed while the
  // window is being sized.
  ClearLinkComboSelection();
}

// Sees keys before the focused control does. It just notes them and passes each message on, so the
// arrows still move through the lists.
BOOL CMotionPathDlg::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN) {
    if (message->wParam == VK_UP) {
      m_frameStyle.arrowKey = 1;
    } else if (message->wParam == VK_DOWN) {
      m_frameStyle.arrowKey = 2;
    } else if (message->wParam == VK_ESCAPE && m_playback.playing) {
      // The Escape is not consumed: the base class turns it into a cancel, which OnCancel absorbs
      // through this flag. With playing now false, a second Escape closes the dialog as usual.
      stopRequested_ = true;
      m_playback.playing = false;
    }
  }
  return CNyUiDialog::PreTranslateMessage(message);
}

void CMotionPathDlg::OnOK() {
  // Stored before the base call, while the controls still exist to be read.
  StoreDialogToDocData(*this);
  CNyUiDialog::OnOK();
}

void CMotionPathDlg::OnCancel() {
  // Tested first, because a re-run closes just the window: settings are stored for the next
  // showing, and temporary paths and renames must survive.
  if (m_reRunWanted) {
    StoreDialogToDocData(*this);
    CNyUiDialog::OnCancel();
    return;
  }
  if (stopRequested_) {
    stopRequested_ = false;
    return;
  }
  // A real cancel stores nothing and takes back what the session did to the drawing. Renames typed
  // into the link combos took effect at once, so they need undoing here.
  EraseAnimationView(m_edits);
  RemoveTemporaryPaths(*this);
  UndoPathRenames(m_edits);
  CNyUiDialog::OnCancel();
}

void CMotionPathDlg::OnCornerClicked() {
  // Copied at each click, so the playback state is current without a full UpdateData, which would
  // also read the numeric edits.
  m_playback.cornerDeceleration = IsDlgButtonChecked(IDC_CORNER_DECELERATION) != 0 ? 1 : 0;
}

void CMotionPathDlg::OnReverseClicked() {
  m_playback.reverse = IsDlgButtonChecked(IDC_REVERSE) != 0 ? 1 : 0;
}

void CMotionPathDlg::OnDisplayPreviewClicked() {
  m_playback.displayPreview = IsDlgButtonChecked(IDC_DISPLAY_PREVIEW) != 0 ? 1 : 0;
}

void CMotionPathDlg::OnPickCamera() {
  PickCameraOrTarget(*this, true);
}
void CMotionPathDlg::OnPickTarget() {
  PickCameraOrTarget(*this, false);
}
void CMotionPathDlg::OnPreview() {
  OnPreviewButton(*this);
}
// The message map sends the OK button here and not to OnOK; the dialog closes through EndWithOk
// once the settings were taken.
void CMotionPathDlg::OnSaveVideo() {
  SaveVideo(*this);
}
