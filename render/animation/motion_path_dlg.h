#pragma once
// The motion path dialog of ANIPATH: the camera and the target linked to points or paths of the
// drawing, the frame timing and style, the resolution and the video format. The handlers of single
// controls live in the files of their work (links and names, frame timing, frame style, formats).
#include <memory>
#include <string>
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/ui/numeric_edit.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "hostapi/video/video_generator.h"
#include "hostapi/win/library_loader.h"
#include "render/animation/path_name_dlg.h"

struct CDocData;
struct AnimationFrameStore;
class CCreateVideoDlg;
class NyGsDevice;
class NyGsGraphicsKernel;
class NyGsManager;
class NyGsModel;
class RyIntImgServices;

// The video generator of the host's library, ended through its own delete.
struct VideoGeneratorDelete {
  void operator()(CVideoGenerator* generator) const { generator->Delete(1); }
};
using VideoGeneratorPtr = std::unique_ptr<CVideoGenerator, VideoGeneratorDelete>;

class CMotionPathDlg : public CNyUiDialog {
 public:
  explicit CMotionPathDlg(CWnd* parent = nullptr);
  ~CMotionPathDlg() override;

  // Controls.
  CButton m_cameraPick;
  CButton m_targetPick;
  // The pick buttons' face, from the resource library; the dialog deletes it.
  HBITMAP m_pickImage = nullptr;
  CComboBox m_cameraLinkCombo;
  CComboBox m_resolutionCombo;
  CComboBox m_frameStyleCombo;
  CComboBox m_formatCombo;
  CComboBox m_targetLinkCombo;
  CNyUiNumericEdit m_durationEdit;

  // The video generator and its library.
  HMODULE m_videoLibrary = nullptr;
  VideoGeneratorPtr m_videoGenerator;
  int m_frameWidth = 0;
  int m_frameHeight = 0;
  int m_videoFormat = kVideoFormatWmv;

  // The drawing's visual styles as the frame style combo lists them (item i + 3).
  std::vector<std::wstring> m_visualStyleNames;
  int m_lastValidFrameStyle = 0;
  int m_recordedFrameNumber = 0;
  // The user stopped the recording with the progress dialog's Cancel.
  bool m_recordingCancelled = false;
  double m_recordingTime = 0;  // seconds spent on the recorded frames so far
  std::wstring m_videoFileName;
  // The progress dialog while a recording runs.
  std::unique_ptr<CCreateVideoDlg> m_progressDlg;

  // Graphics objects made at initialisation to draw shaded frames.
  NyGsManager* m_graphicsManager = nullptr;
  NyGsGraphicsKernel* m_graphicsKernel = nullptr;
  NyGsModel* m_graphicsModel = nullptr;
  NyGsDevice* m_offScreenDevice = nullptr;
  RyIntImgServices* m_imagingServices = nullptr;

  // The frames of a running playback; null when none runs.
  AnimationFrameStore* m_frameStore = nullptr;
  // A playback found the viewport in "2dWireframe" and showed it in "Wireframe".
  bool m_viewportStyleSwitched = false;

  int m_coordinatePrecision = 4;  // LUPREC when the dialog opened

  // Exchanged with the controls.
  int m_frameRate = 0;
  int m_cameraLink = 1;  // 0 point, 1 path
  int m_targetLink = 0;
  int m_frames = 0;
  double m_duration = 0;
  int m_displayPreview = 0;
  int m_cornerDeceleration = 0;
  int m_reverse = 0;

  // Frame timing.
  bool m_framesChangedBySpin = false;
  bool m_durationChangedBySpin = false;
  int m_lastValidFrameRate = 30;
  int m_arrowKey = 0;  // 1 after Up, 2 after Down

  // Links.
  bool m_cameraLinkEdited = false;
  bool m_targetLinkEdited = false;
  bool m_reRunWanted = false;
  bool m_stopRequested = false;
  bool m_playing = false;
  bool m_noTarget = false;
  NyDbObjectId m_cameraPath;
  NyDbObjectId m_targetPath;
  CString m_cameraLinkText;
  CString m_targetLinkText;
  CPathNameDlg m_pathNameDlg;

  // The view record made for the animation while the dialog is open (erased by a cancel).
  std::wstring m_animationViewName;

  // Named paths of the drawing and what this dialog made or renamed.
  std::vector<std::wstring> m_pointEntries;
  std::vector<std::wstring> m_pathNames;
  std::vector<std::wstring> m_pointNames;
  std::vector<std::wstring> m_newPaths;
  std::vector<std::wstring> m_newPoints;
  std::vector<std::wstring> m_renamedFrom;
  std::vector<std::wstring> m_renamedTo;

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
