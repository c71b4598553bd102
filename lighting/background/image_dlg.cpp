/*
 * Keeps the file name box, the page's image background and the preview in step. A name arrives by
 * typing or from the file browser, and both ways run through the box's change handler, which
 * stores it as the current name. A name that exists and has a supported extension goes to the
 * background, and the preview is rebuilt from there. The adjust dialog works on a copy of the
 * background's placement, written back only when it is confirmed.
 */
#include "lighting/background/image_dlg.h"

#include <array>

#include "core/resource_handle_switch.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/ui/nav_dialog.h"
#include "hostapi/win/nyut_files.h"
#include "lighting/background/adjust_image_dlg.h"
#include "lighting/background/page_ok_key.h"
#include "lighting/background/page_tool_tips.h"
#include "lighting/lighting_resources.h"

namespace {

constexpr UINT kBrowse = 5006;
constexpr UINT kAdjust = 5007;
constexpr UINT kFileName = 5010;
constexpr unsigned kStrCaption = 5011;
constexpr unsigned kStrFirstFilter = 5229;
constexpr unsigned kStrUnsupported = 5188;
constexpr unsigned kStrNotFound = 5203;
constexpr unsigned kStrAdjustRefused = 5128;
constexpr PageTip kTips[] = {{kFileName, 5366}, {kBrowse, 5367}, {kAdjust, 5368}};

// The file dialog's filters, after their descriptions 5229 to 5236.
constexpr std::array<const wchar_t*, 8> kFilters = {
    L"*.tga; *.bmp; *.rle; *.dlb; *.png; *.jpeg; *.jpg; *.tif; *.gif; *.pcx",
    L"*.tga",
    L"*.bmp; *.rle; *.dlb",
    L"*.png",
    L"*.jpeg; *.jpg",
    L"*.tif",
    L"*.gif",
    L"*.pcx"};

// What the image loader reads, by the file name's extension.
constexpr std::array<const wchar_t*, 8> kSupported = {L"BMP",  L"TGA", L"PNG", L"JPG",
                                                      L"JPEG", L"TIF", L"GIF", L"PCX"};

// An empty name is answered without asking the file system.
bool fileExists(const CString& name) {
  return !name.IsEmpty() && NyUt::GetFileStatus(name.GetString());
}

void addFilters(CNavFilterArray& filters) {
  for (std::size_t i = 0; i < kFilters.size(); ++i) {
    CNavFilter* filter = filters.AddFilter();
    // Descriptions and patterns are matched by position, so the string ids must run in the same
    // order as kFilters.
    filter->SetFullDescription(lightingString(kStrFirstFilter + unsigned(i)).c_str());
    const std::wstring patterns = kFilters[i];
    for (std::size_t start = 0; start < patterns.size();) {
      // Splits at the semicolons: "*.tga; *.bmp" gives "*.tga" and then " *.bmp", whose leading
      // space is removed. After the last pattern find returns npos, which min turns into the
      // text's length, and start then passes the end and stops the loop.
      const std::size_t end = std::min(patterns.find(L';', start), patterns.size());
      std::wstring one = patterns.substr(start, end - start);
      one.erase(0, one.find_first_not_of(L' '));
      filter->Add(one.c_str());
      start = end + 1;
    }
  }
}

void warn(const CString& name, unsigned stringId) {
  // The name comes directly before the string, so the string has to read on from it.
  const std::wstring text = std::wstring(name.GetString()) + lightingString(stringId);
  AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
}

}  // namespace

BEGIN_MESSAGE_MAP(CImageDlg, CDialog)
ON_BN_CLICKED(kBrowse, &CImageDlg::OnBrowse)
ON_BN_CLICKED(kAdjust, &CImageDlg::OnAdjust)
ON_EN_CHANGE(kFileName, &CImageDlg::OnFileNameChanged)
END_MESSAGE_MAP()

// The extension after the last dot, which "jpeg" passes too (the image loader reads it).
bool CImageDlg::isSupportedImageName(const CString& name) {
  // Only the text after the last dot counts, in any case: "sky.old.png" gives "PNG" and passes. A
  // dot in a folder name alone, as in "a.b\sky", gives "B\SKY" and fails.
  const int dot = name.ReverseFind(L'.');
  if (dot < 0) return false;
  CString extension = name.Mid(dot + 1);
  extension.MakeUpper();
  for (const wchar_t* supported : kSupported) {
    if (extension == supported) return true;
  }
  return false;
}

void CImageDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Exchanged only when the dialog's data is updated; the handlers below use currentFileName_,
  // which is read straight from the box.
  DDX_Text(dx, kFileName, fileName_);
}

BOOL CImageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The box starts without a name to adjust; the change handler enables the button once there is
  // text.
  GetDlgItem(kAdjust)->EnableWindow(FALSE);
  addPageToolTips(*this);
  return TRUE;
}

BOOL CImageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return answerPageToolTip(lParam, kTips) ? TRUE : CDialog::OnNotify(wParam, lParam, result);
}

void CImageDlg::OnOK() {
  // CDialog::OnOK is not called, because it would end the page rather than the dialog around it.
  passOkKeyToDialog(*this);
}

void CImageDlg::setFileNameText(const CString& name) {
  // Setting the text notifies the page of a change, so OnFileNameChanged has run by the time this
  // returns.
  SetDlgItemText(kFileName, name);
}

void CImageDlg::useFile(const CString& name) {
  // The background takes the name in any case; the preview is rebuilt only when there is a current
  // name and a preview has been set.
  background_.setImageFilename(name.GetString());
  if (!currentFileName_.IsEmpty() && preview_ != nullptr) preview_->rebuildPreview();
}

void CImageDlg::OnBrowse() {
  const ResourceHandleSwitch resources(lightingResources());
  CNavDataArray data;
  CNavFilterArray filters;
  addFilters(filters);
  // A missing or unsupported file brings a warning and then a fresh file dialog. The loop ends
  // when the user cancels, when nothing was chosen, or with a usable file.
  for (;;) {
    // Drops the rejected choice of the round before, so that data[0] belongs to this one.
    data.RemoveAll();
    CNyUiNavDialog dialog(data, filters, 0, this);
    dialog.SetDialogCaption(lightingString(kStrCaption).c_str());
    dialog.SetPreviewPresent(TRUE);
    dialog.SetPreviewVisible(TRUE);
    dialog.SetCreatingFile(FALSE);
    if (dialog.DoModal() != IDOK || data.GetCount() == 0) return;
    const CString chosen = data[0]->GetText();
    if (!fileExists(chosen)) {
      warn(chosen, kStrNotFound);
      continue;
    }
    if (!isSupportedImageName(chosen)) {
      warn(chosen, kStrUnsupported);
      continue;
    }
    setFileNameText(chosen);  // its change handler takes the name as the current one
    useFile(chosen);
    return;
  }
}

void CImageDlg::OnFileNameChanged() {
  GetDlgItemText(kFileName, currentFileName_);
  CWnd* adjust = GetDlgItem(kAdjust);
  // An emptied box leaves the background as it is and only takes the adjust button away.
  if (currentFileName_.IsEmpty()) {
    adjust->EnableWindow(FALSE);
    return;
  }
  // While a name is being typed it mostly names no file yet, and the background then keeps its
  // last usable image. The button is enabled for whatever text there is, which is why OnAdjust
  // tests the file again.
  if (fileExists(currentFileName_) && isSupportedImageName(currentFileName_)) useFile(currentFileName_);
  adjust->EnableWindow(TRUE);
}

void CImageDlg::OnAdjust() {
  if (!fileExists(currentFileName_)) {
    const ResourceHandleSwitch resources(lightingResources());
    AfxMessageBox(lightingString(kStrAdjustRefused).c_str(), MB_ICONEXCLAMATION);
    return;
  }
  CAdjustImageDlg adjust(this);
  adjust.fileName = currentFileName_;
  adjust.xScale = background_.xScale();
  adjust.yScale = background_.yScale();
  adjust.xOffset = background_.xOffset();
  // The dialog counts the vertical offset the other way round from the background: 0.25 is shown
  // as -0.25 and negated again when stored.
  adjust.yOffset = -background_.yOffset();
  // Tiling wins over fitting to the screen, as everywhere the image is shown.
  adjust.position = background_.useTiling()     ? CAdjustImageDlg::kTile
                    : background_.fitToScreen() ? CAdjustImageDlg::kStretch
                                                : CAdjustImageDlg::kCentre;
  adjust.aspectLock = background_.maintainAspectRatio() ? 1 : 0;
  // Nothing has been written to the background so far, so cancelling needs no undoing.
  if (adjust.DoModal() != IDOK) return;
  background_.setMaintainAspectRatio(adjust.aspectLock != 0);
  background_.setXScale(adjust.xScale);
  background_.setYScale(adjust.yScale);
  background_.setXOffset(adjust.xOffset);
  background_.setYOffset(-adjust.yOffset);
  // The one position becomes two flags of which at most one is set; centring clears both.
  background_.setFitToScreen(adjust.position == CAdjustImageDlg::kStretch);
  background_.setUseTiling(adjust.position == CAdjustImageDlg::kTile);
  if (preview_ != nullptr) preview_->rebuildPreview();
}
