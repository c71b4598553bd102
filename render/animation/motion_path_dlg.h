#pragma once
// The motion path dialog of ANIPATH: the camera and the target linked to points or paths of the
// drawing, the frame timing and style, the resolution and the video format. The handlers of single
// controls live in the files of their work (links and names, frame timing, frame style, formats).
#include "hostapi/mfc/controls.h"
#include "hostapi/ui/numeric_edit.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "hostapi/win/library_loader.h"
#include "render/animation/animation_playback.h"
#include "render/animation/dialog_graphics.h"
#include "render/animation/frame_style_list.h"
#include "render/animation/frame_timing.h"
#include "render/animation/named_path_links.h"
#include "render/animation/progress_dialog_control.h"
#include "render/animation/temporary_paths.h"
#include "render/animation/video_formats.h"

struct CDocData;

// The dialog's state stands in groups, one a concern, each declared beside the functions that work
// on it; what only the dialog's own handlers use is private.
class CMotionPathDlg : public CNyUiDialog {
 public:
  explicit CMotionPathDlg(CWnd* parent = nullptr);
  ~CMotionPathDlg() override;

  MotionPathLinks m_links;
  NamedPathLists m_namedPaths;
  DialogEdits m_edits;
  FrameTiming m_timing;
  FrameStyleChoice m_frameStyle;
  PlaybackState m_playback;
  VideoOutput m_video;
  RecordingProgress m_recording;
  DialogGraphics m_graphics;
  // A pick is being cancelled: the command shows the dialog's window again.
  bool m_reRunWanted = false;

  // OK and preview only while both links name different chosen entries.
  void UpdateControlStates();
  // Shortens the shown text of a link combo to its width.
  void SetEllipsisText(CComboBox& combo);
  void ClearLinkComboSelection();
  // The dialog's OK after the settings were taken (the recording's end).
  void EndWithOk() { OnOK(); }
  // A frame rate chosen elsewhere (the Save As dialog): the frames the user set stay while the rate
  // does; a new rate keeps the video's length. A rate out of range gets the edit's own check.
  void TakeFrameRate(int rate);
  CDocData& docData() const { return *docData_; }

  // Handlers reached from the message map.
  void OnCameraLinkPoint();
  void OnCameraLinkPath();
  void OnTargetLinkPoint();
  void OnTargetLinkPath();
  void OnSelChangeCameraLink();
  void OnSelChangeTargetLink();
  void OnSelChangeFrameStyle();
  void OnSelChangeFormat();
  void ResolveLinkedPaths();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnSizing(UINT side, LPRECT rect);
  afx_msg LRESULT OnKeepFocus(WPARAM, LPARAM) { return TRUE; }
  afx_msg void OnPickCamera();
  afx_msg void OnPickTarget();
  afx_msg void OnCornerClicked();
  afx_msg void OnReverseClicked();
  afx_msg void OnDisplayPreviewClicked();
  afx_msg void OnKillFocusFrameRate();
  afx_msg void OnKillFocusFrames();
  afx_msg void OnKillFocusDuration();
  afx_msg void OnSelectWholeFrameRate();
  afx_msg void OnSelectWholeFrames();
  afx_msg void OnSelectWholeDuration();
  afx_msg void OnDeltaPosFrames(NMHDR* header, LRESULT* result);
  afx_msg void OnDeltaPosDuration(NMHDR* header, LRESULT* result);
  afx_msg void OnEditUpdateCameraLink();
  afx_msg void OnEditUpdateTargetLink();
  afx_msg void OnKillFocusCameraLink();
  afx_msg void OnKillFocusTargetLink();
  afx_msg void OnSetFocusCameraLink();
  afx_msg void OnSetFocusTargetLink();
  afx_msg void OnPreview();
  afx_msg void OnSaveVideo();

  DECLARE_MESSAGE_MAP()

 private:
  void GiveResizeRules();
  void GiveCombosTheDialogFont();
  void LoadPickButtonImages();
  void FillResolutionCombo();
  bool LoadVideoGenerator();
  void KeepLinkTexts();
  // Puts back the variables the constructor switched off for the dialog.
  void RestoreSwitchedVariables();

  CButton cameraPick_;
  CButton targetPick_;
  // The pick buttons' face, from the resource library; the dialog deletes it.
  HBITMAP pickImage_ = nullptr;
  CNyUiNumericEdit durationEdit_;
  // Exchanged with the link radios: 0 point, 1 path.
  int cameraLink_ = 1;
  int targetLink_ = 0;
  // The duration as its edit exchanges it, and the frame timing handlers' own notes.
  double duration_ = 0;
  int lastValidFrameRate_ = 30;
  bool framesChangedBySpin_ = false;
  bool durationChangedBySpin_ = false;
  // An Escape stopped a playback; the cancel it also brings keeps the dialog open.
  bool stopRequested_ = false;
  // The video generator's library, freed after the generator.
  HMODULE videoLibrary_ = nullptr;

  CDocData* docData_ = nullptr;
  bool cameraDisplaySwitched_ = false;
  bool lightGlyphsSwitched_ = false;
};

// The open motion path dialog, for getAnimationFrameId; null when none is open.
CMotionPathDlg* openMotionPathDialog();
void setOpenMotionPathDialog(CMotionPathDlg* dialog);

// Copies between the dialog's controls and the current document's record.
void StoreDialogToDocData(CMotionPathDlg& dialog);
void RestoreDialogFromDocData(CMotionPathDlg& dialog);
