#pragma once
// The host's navigation file dialog. The caller gives it a filter array (one filter per line of the
// "files of type" list, each with a description and its pattern texts such as "*.jpeg;*.jpg") and a
// data array that receives the chosen names, the first being the chosen file's full path.
//
// When the user confirms a typed name, the dialog runs its steps in this order:
//   1. a typed absolute path moves the current folder to the path's folder and keeps its file name;
//   2. the data array holds one entry, the typed text;
//   3. CombineDataTextWithFolderName (entry, current folder) makes the entry a full path;
//   4. a name that does not end with one of the current filter's extensions gets the current
//      filter's pattern text without its first character (the '*') appended;
//   5. PreprocessData (data array);
//   6. OnFileNameOK: 0 keeps the dialog open.
// Then the current folder and filter are remembered under the dialog's name (when it has one) and
// DoModal answers IDOK (1); a cancelled dialog answers IDCANCEL (2). A typed name that is a folder
// opens that folder instead, and the dialog stays open. Choosing another filter runs
// UpdateFileExtension on the name in the file name box.
#include <memory>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/dialog.h"

class KORB_API CNavData {
 public:
  CString GetText() const { return text_; }
  void SetText(LPCTSTR text) { text_ = text; }

 private:
  CString text_;
};

class KORB_API CNavDataArray {
 public:
  int GetCount() const { return static_cast<int>(entries_.size()); }
  // Null for an index out of range.
  CNavData* GetAt(int index) const;
  CNavData* operator[](int index) const { return GetAt(index); }
  CNavData* AddData();
  void RemoveAll() { entries_.clear(); }

 private:
  std::vector<std::unique_ptr<CNavData>> entries_;
};

class KORB_API CNavFilter {
 public:
  // Adds one pattern text ("*.png" or "*.jpeg;*.jpg").
  void Add(LPCTSTR pattern) { patterns_.push_back(pattern); }
  int GetCount() const { return static_cast<int>(patterns_.size()); }
  CString GetAt(int index) const;
  void SetFullDescription(LPCTSTR description) { description_ = description; }
  CString GetFullDescription() const { return description_; }
  // The pattern texts joined by ';'.
  CString GetPatternText() const;

 private:
  std::vector<CString> patterns_;
  CString description_;
};

class KORB_API CNavFilterArray {
 public:
  int GetCount() const { return static_cast<int>(filters_.size()); }
  CNavFilter* GetAt(int index) const;
  CNavFilter* operator[](int index) const { return GetAt(index); }
  // A new filter at the end of the list.
  CNavFilter* AddFilter();

 private:
  std::vector<std::unique_ptr<CNavFilter>> filters_;
};

class KORB_API CNavDialog : public CDialog {
  DECLARE_DYNAMIC(CNavDialog)

 public:
  // No template id: the dialog builds its own window. The owner receives the dialog's message boxes.
  CNavDialog(CNavDataArray& data, CNavFilterArray& filters, UINT templateId = 0, CWnd* parent = nullptr,
             HINSTANCE dialogResource = nullptr);

  INT_PTR DoModal() override;

  void SetDialogCaption(LPCTSTR caption) { caption_ = caption; }
  CString GetDialogCaption() const { return caption_; }
  // The name under which the host keeps the dialog's folder and filter between runs.
  void SetDialogName(LPCTSTR name) { dialogName_ = name; }
  CString GetDialogName() const { return dialogName_; }
  // The settings root key for what the dialog remembers (kept with the host's other settings).
  void SetApplicationRootKey(LPCTSTR key) { rootKey_ = key; }
  // The folder shown at the start when nothing is remembered under the dialog name.
  void SetDefaultInitialFolder(LPCTSTR folder) { defaultFolder_ = folder; }
  // The name in the file name box at the start.
  void SetFileName(LPCTSTR name) { fileName_ = name; }
  // The filter selected at the start when nothing is remembered (0 is the first).
  void SetDefaultFilterIndex(int index) { defaultFilter_ = index; }
  // The filter selected at the start whatever is remembered; -1 for none.
  void SetForcedFilterIndex(int index) { forcedFilter_ = index; }
  // On: the user names a file to create; off: a file that must exist.
  void SetCreatingFile(BOOL creating) { creatingFile_ = creating != FALSE; }
  BOOL IsCreatingFile() const { return creatingFile_; }
  void SetPreviewPresent(BOOL present) { previewPresent_ = present != FALSE; }
  void SetPreviewVisible(BOOL visible) { previewVisible_ = visible != FALSE; }
  BOOL IsPreviewPresent() const { return previewPresent_; }
  BOOL IsPreviewVisible() const { return previewPresent_ && previewVisible_; }
  void SetReadOnlyOptionHidden(BOOL hidden) { readOnlyHidden_ = hidden != FALSE; }

  CNavDataArray& GetDataArray() const { return data_; }
  CNavFilterArray& GetFilterArray() const { return filters_; }
  // The folder the dialog shows, ending with '\', as it keeps it.
  CString GetCurrentFolder() const { return folder_; }
  // The pattern text of the selected filter, e.g. "*.jpeg;*.jpg"; empty without filters.
  CString GetCurrentFileExtension() const;
  int GetFilterIndex() const { return filterIndex_; }
  // The text of the file name box.
  CString GetFileNameText() const { return fileName_; }

  // What the UI driver does for the user.
  void SelectFilter(int index);
  void TypeFileName(LPCTSTR text);
  // Runs the steps of a confirmed name; TRUE when the dialog ended with IDOK.
  BOOL ConfirmFileName();
  void CancelDialog() { EndDialog(IDCANCEL); }

 protected:
  // Makes the entry's text a full path in `folder` (a text that is a full path already stays);
  // 1 done, 2 without an entry.
  virtual int CombineDataTextWithFolderName(CNavData* entry, const CString& folder);
  // Last look at the data before the name is checked; 1 goes on, 0 keeps the dialog open.
  virtual int PreprocessData(CNavDataArray& data);
  // Called with the file name box's text after another filter was chosen; the base leaves the name
  // as it is. 1.
  virtual int UpdateFileExtension(CString& name);
  // 1 accepts the name, 0 keeps the dialog open. The base refuses an empty name and, when a file
  // must exist, a missing file (with a message box).
  virtual BOOL OnFileNameOK();
  // Draws the preview of the file in the preview window, while the preview is visible.
  virtual void OnPaintPreview(LPCTSTR fileName, CWnd* previewWindow);

  BOOL OnInitDialog() override;
  void RunModalLoop() override;

 private:
  void StartFolderAndFilter();
  void RememberFolderAndFilter() const;
  void AppendFilterExtension(CNavData& entry) const;

  CNavDataArray& data_;
  CNavFilterArray& filters_;
  CString caption_;
  CString dialogName_;
  CString rootKey_;
  CString defaultFolder_;
  CString folder_;
  CString fileName_;
  int defaultFilter_ = 0;
  int forcedFilter_ = -1;
  int filterIndex_ = 0;
  bool creatingFile_ = false;
  bool previewPresent_ = false;
  bool previewVisible_ = false;
  bool readOnlyHidden_ = false;
};

// The host's own navigation dialog class that modules derive from.
class KORB_API CNyUiNavDialog : public CNavDialog {
  DECLARE_DYNAMIC(CNyUiNavDialog)

 public:
  using CNavDialog::CNavDialog;
};
