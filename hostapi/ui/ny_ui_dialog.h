#pragma once
// The host's dialog base: an MFC dialog that follows rules for resizing its controls, knows its
// help topic and answers the Help button, and opens where the user last left it when it has a name.
#include <memory>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/mfc/tooltip.h"

// Resize rules: what a control does when the dialog's size changes, by a percentage of the change.
inline constexpr UINT NYUI_MOVE_RIGHT = 1;
inline constexpr UINT NYUI_MOVE_DOWN = 2;
inline constexpr UINT NYUI_STRETCH_HORIZONTALLY = 16;
inline constexpr UINT NYUI_STRETCH_VERTICALLY = 32;

struct NyUiResizeRule {
  UINT controlId = 0;
  UINT flags = 0;  // any of the rule bits above
  int percent = 100;
};

// The host UI asks a dialog with this message whether it keeps the focus; an answer of 1 keeps it.
inline constexpr UINT WM_NYUI_KEEPFOCUS = WM_USER + 0x6D01;

class KORB_API CNyUiDialog : public CDialog {
  DECLARE_DYNAMIC(CNyUiDialog)

 public:
  CNyUiDialog() = default;
  // The template comes from `dialogResource` when given, else from the current resource handle.
  explicit CNyUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE dialogResource = nullptr);

  // Rules for the controls, measured from the dialog's and the controls' sizes at this moment
  // (usually during OnInitDialog); rules given again for a control add to its earlier ones.
  void SetResizeRules(const NyUiResizeRule* rules, std::size_t count);
  void AddResizeRule(UINT controlId, UINT flags, int percent);
  const std::vector<NyUiResizeRule>& GetResizeRules() const { return rules_; }

  void SetHelpTag(LPCTSTR tag) { helpTag_ = tag; }
  const CString& GetHelpTag() const { return helpTag_; }
  void SetContextHelpPrefix(LPCTSTR prefix) { helpPrefix_ = prefix; }
  const CString& GetContextHelpPrefix() const { return helpPrefix_; }
  // Opens the host's help on the dialog's help tag.
  virtual void OnDialogHelp();

  // The name under which the host keeps the dialog's placement. Set before the base initialisation,
  // the dialog opens where a dialog of the name was last left, a resizable one (WS_THICKFRAME) at
  // the size it was left at too; the placement is kept when its window goes.
  void SetDialogName(LPCTSTR name) { dialogName_ = name; }
  const CString& GetDialogName() const { return dialogName_; }
  // The product's registry key the placement is kept under (placements under different keys are
  // apart); none by default.
  void SetRegistryRootKey(LPCTSTR key) { rootKey_ = key; }
  const CString& GetRegistryRootKey() const { return rootKey_; }
  // Values kept under the dialog's name between runs of the host; FALSE without a name, or (get)
  // when nothing is kept under the key.
  BOOL GetDialogData(LPCTSTR key, int& value) const;
  BOOL SetDialogData(LPCTSTR key, int value);
  BOOL GetDialogData(LPCTSTR key, CString& text) const;
  BOOL SetDialogData(LPCTSTR key, LPCTSTR text);
  BOOL OnInitDialog() override;

  // Tool tips of the dialog: mode 0 off; any other mode on, the dialog's tool tip control made with
  // its window and the pointer's messages over the dialog relayed to it. Its tools' texts are asked
  // of the windows that hold them when a tip shows (mode 2 asks for every text so).
  void SetToolTipMode(int mode);
  int GetToolTipMode() const { return toolTipMode_; }
  // The dialog's tool tip control; null while tool tips are off or before the window exists.
  CToolTipCtrl* GetToolTipCtrl() const {
    return toolTip_ != nullptr && toolTip_->m_hWnd ? toolTip_.get() : nullptr;
  }
  BOOL PreTranslateMessage(MSG* message) override;

  // A pick in the drawing from an open dialog: BeginEditorCommand hides the dialog and gives the
  // host's main window the input; CompleteEditorCommand brings the dialog back. CancelEditorCommand
  // ends the dialog window through OnCancel instead; DoModal then answers IDCANCEL and
  // EditorCommandCancelled tells why, until the next DoModal.
  void BeginEditorCommand();
  void CompleteEditorCommand(BOOL restoreDialog = TRUE);
  void CancelEditorCommand();
  bool EditorCommandCancelled() const { return editorCommandCancelled_; }
  INT_PTR DoModal() override;

 protected:
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  struct Measured {
    UINT controlId;
    RECT rect;  // in the dialog's client coordinates when the rules were given
  };
  void MeasureControl(UINT controlId);
  // Where the placement is kept: the dialog name, under the root key when there is one.
  std::wstring PlacementKey() const;
  bool resizable() const;
  void ApplyResizeRules(int width, int height);

  std::vector<NyUiResizeRule> rules_;
  std::vector<Measured> measured_;
  SIZE measuredClient_{};
  CString helpTag_;
  CString helpPrefix_;
  CString dialogName_;
  CString rootKey_;
  bool editorCommandCancelled_ = false;
  int toolTipMode_ = 0;
  std::unique_ptr<CToolTipCtrl> toolTip_;
  void MakeToolTip();
};
