/*
 * Lets the user edit one of several background kinds, each with its own page and preview, and
 * makes a new background on OK. Opening creates the pages, then the previews over the pages' own
 * background objects, then loads the preview sun, and last selects a kind, which shows its page.
 * Solid, gradient and image edits live in the page's object, and OK copies the selected one into
 * the result. Sun & sky differs: its values sit in a sun held by the preview service, the result
 * carries only that sun's id, and the window becomes resizable while its page is shown.
 */
#include "lighting/background/background_dlg.h"

#include "core/host_helpers.h"
#include "core/resource_handle_switch.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/gs/drawable_type.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/sun.h"
#include "lighting/background/background_colors.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/background/sun_sky_preview_setting_helper.h"
#include "lighting/lighting_resources.h"

namespace {

constexpr UINT kKindList = 5001;
constexpr UINT kPageArea = 5002;
constexpr UINT kPreviewFrame = 5022;
constexpr UINT kApplyPreviewSun = 5;
constexpr UINT kHelp = 9;
// The four previews share this id, so they are reached through their members and not by looking up
// the id.
constexpr UINT kPreviewId = 65535;
constexpr UINT_PTR kPreviewTipTool = 1;
constexpr UINT kLabel5058 = 5058;
constexpr unsigned kStrNone = 5314, kStrSolid = 5006, kStrGradient = 5007, kStrImage = 5008,
                   kStrSunSky = 5243;
constexpr unsigned kStrAlternateTitle = 5315, kStrSunSkyTitle = 2970, kStrTitle = 5164;
// SaveBackgroundDlgRect writes both corners under these keys and enterSunSky reads them back, so
// the two must agree on the names and on the packing.
constexpr const wchar_t* kTopLeft = L"BackgroundDlgTopLeft";
constexpr const wchar_t* kRightBottom = L"BackgroundDlgRightBottom";
constexpr int kSkyPreviewWidth = 290;
constexpr int kSkyPreviewHeight = 145;

const NyUiResizeRule kResizeRules[] = {
    {kKindList, NYUI_STRETCH_HORIZONTALLY, 100},
    {kPreviewFrame, NYUI_MOVE_RIGHT, 50},
    {kLabel5058, NYUI_STRETCH_HORIZONTALLY, 100},
    {kPageArea, NYUI_STRETCH_HORIZONTALLY | NYUI_STRETCH_VERTICALLY, 100},
    {kApplyPreviewSun, NYUI_MOVE_RIGHT | NYUI_MOVE_DOWN, 100},
    {kHelp, NYUI_MOVE_RIGHT | NYUI_MOVE_DOWN, 100},
    {IDOK, NYUI_MOVE_RIGHT | NYUI_MOVE_DOWN, 100},
    {IDCANCEL, NYUI_MOVE_RIGHT | NYUI_MOVE_DOWN, 100},
};

// A size in device-independent pixels on this window's monitor, rounded half away from zero as
// the host rounds its own.
int scaledForDpi(int pixels, HWND window) {
  // A DPI of 0 counts as 96, which leaves the size as it is. At 144 DPI a width of 290 becomes
  // 435, and a height of 145 gives 217.5 and so 218.
  const UINT dpi = window != nullptr ? GetDpiForWindow(window) : GetDpiForSystem();
  return MulDiv(pixels, static_cast<int>(dpi != 0 ? dpi : 96), 96);
}

// Decides whether OnInitDialog offers sun & sky in the list: it does for units 1 and 2 only.
bool photometric() {
  const int units = getIntSysVar(L"LIGHTINGUNITS");
  return units == 1 || units == 2;
}

// Packs a point as dialog data: x in the low 16 bits, y in the high ones.
int packed(int x, int y) {
  // Each coordinate must fit in a signed 16-bit number. The masks keep a negative x from spilling
  // into y: x = -8, y = 100 packs to 0x0064FFF8.
  return int((unsigned(y & 0xFFFF) << 16) | unsigned(x & 0xFFFF));
}
POINT unpacked(int value) {
  // The casts to short bring the sign back, so 0xFFF8 is read as -8 and not as 65528. A window on
  // a monitor left of or above the primary one has such coordinates.
  return {static_cast<short>(value & 0xFFFF), static_cast<short>((unsigned(value) >> 16) & 0xFFFF)};
}

// The preview sun takes the values of a new sun.
void resetPreviewSun(NySkyBgPreviewSrv& service) {
  // Leaves the preview sun as it is when the service has none or when it cannot be opened for
  // writing.
  NyDbObjectId previewSun;
  if (service.previewSunId(previewSun).isNull()) return;
  NyDbObjectPointer<NyDbSun> sun(previewSun, NyDb::kForWrite);
  if (!sun) return;
  const NyDbSun defaults;
  nyedCopyNyDbSun(&defaults, sun.object());
}

}  // namespace

std::unique_ptr<NyDbBackground> copyOf(const NyDbBackground& background) {
  std::unique_ptr<NyDbBackground> copy;
  // The copy must be of the source's own class, because the fields are read back below in the
  // order in which that class wrote them.
  switch (background.drawableType()) {
    case kGiSolidBackground:
      copy = std::make_unique<NyDbSolidBackground>();
      break;
    case kGiGradientBackground:
      copy = std::make_unique<NyDbGradientBackground>();
      break;
    case kGiImageBackground:
      copy = std::make_unique<NyDbImageBackground>();
      break;
    case kGiSkyBackground:
      copy = std::make_unique<NyDbSkyBackground>();
      break;
    default:
      return nullptr;
  }
  // The values travel through a filer in memory, so every field the class files is copied without
  // being named here.
  NyDbDwgFiler out(NyDb::kCopyFiler, background.database());
  background.dwgOutFields(&out);
  NyDbDwgFiler in(NyDb::kCopyFiler, background.database(), out.fields());
  copy->dwgInFields(&in);
  return copy;
}

BEGIN_MESSAGE_MAP(CBackgroundDlg, CNyUiDialog)
ON_CBN_SELCHANGE(kKindList, &CBackgroundDlg::OnKindChanged)
ON_BN_CLICKED(kApplyPreviewSun, &CBackgroundDlg::OnApplyPreviewSun)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CBackgroundDlg::CBackgroundDlg(CWnd* parent) : CNyUiDialog(kTemplateId, parent) {
  // The picture is rendered at this fixed size on every monitor; only the window created for it in
  // createPreviews is scaled for DPI.
  sunSkyPreview_ = std::make_unique<NyBackgroundPreviewByGs>(kSkyPreviewWidth, kSkyPreviewHeight);
}

// Defined here, where the background classes are complete, because destroying result_ needs the
// full type and the header only declares it.
CBackgroundDlg::~CBackgroundDlg() = default;

// The order matters: the previews need the pages' backgrounds, the preview sun must be loaded
// before the first sky render, and kindOfInput must fill a page before OnKindChanged shows it.
BOOL CBackgroundDlg::OnInitDialog() {
  SetToolTipMode(2);
  CNyUiDialog::OnInitDialog();
  SetContextHelpPrefix(L"VCAM");
  SetHelpTag(L"BackgroundDialog");
  SetDialogName(L"BackgroundDlg");
  if (alternateTitle_) SetWindowText(lightingString(kStrAlternateTitle).c_str());
  CRect window;
  GetWindowRect(&window);
  // leaveSunSky goes back to this size, so it is taken before anything can resize the window.
  initialSize_ = {window.Width(), window.Height()};
  kinds_.SubclassDlgItem(kKindList, this);
  {
    const ResourceHandleSwitch resources(lightingResources());
    // The strings must stay in the order of Kind, since the selected index is used directly as the
    // kind.
    for (unsigned id : {kStrNone, kStrSolid, kStrGradient, kStrImage})
      kinds_.AddString(lightingString(id).c_str());
    if (photometric() && !alternateTitle_) kinds_.AddString(lightingString(kStrSunSky).c_str());
  }
  // The window starts with a fixed border; enterSunSky swaps in the sizing frame and leaveSunSky
  // takes it away again.
  ModifyStyle(WS_THICKFRAME, WS_BORDER);
  createPages();
  createPreviews();
  SetResizeRules(kResizeRules, std::size(kResizeRules));
  previewStartingSun();
  // Only a negative kind looks at the input and loads its values into a page. With a kind of 0 to
  // 4 the page opens on its own values.
  const int kind = initialKind_ < 0 ? kindOfInput() : initialKind_;
  kinds_.SetCurSel(kind);
  // SetCurSel sends no selection message, so the handler is called by hand to show the first page.
  OnKindChanged();
  if (sunAndSkyOnly_) {
    kinds_.EnableWindow(FALSE);
    GetDlgItem(kApplyPreviewSun)->ShowWindow(SW_SHOW);
    GetDlgItem(kApplyPreviewSun)->EnableWindow(FALSE);
  }
  addPreviewToolTips();
  return TRUE;
}

// Each preview tells its own tip's text when asked.
void CBackgroundDlg::addPreviewToolTips() {
  // Must run after createPreviews, because the loop below finds the previews as child windows of
  // the frame.
  CToolTipCtrl* tip = GetToolTipCtrl();
  CWnd* frame = GetDlgItem(kPreviewFrame);
  if (tip == nullptr || frame == nullptr) return;
  for (HWND child = ::GetWindow(frame->GetSafeHwnd(), GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    CRect area;
    ::GetClientRect(child, &area);
    tip->AddTool(CWnd::FromHandle(child), LPSTR_TEXTCALLBACKW, &area, kPreviewTipTool);
  }
}

// The placeholder from the template only supplies the rectangle that the four pages share.
void CBackgroundDlg::createPages() {
  CRect area;
  CWnd* placeholder = GetDlgItem(kPageArea);
  placeholder->GetWindowRect(&area);
  ScreenToClient(&area);
  solid_.Create(this);
  gradient_.Create(this);
  image_.Create(this);
  for (CDialog* page :
       {static_cast<CDialog*>(&solid_), static_cast<CDialog*>(&gradient_), static_cast<CDialog*>(&image_)}) {
    page->MoveWindow(&area);
  }
  sunSky_.setSunAndSkyOnlyMode(sunAndSkyOnly_ ? 1 : 0);
  sunSky_.Create(NySunSkyPropertyPanel::kTemplateId, this);
  sunSky_.MoveWindow(&area);
  // The panel takes over the placeholder's id once that window is gone, so the resize rule for the
  // page area, set later in OnInitDialog, applies to the panel.
  placeholder->DestroyWindow();
  ::SetWindowLongPtrW(sunSky_.GetSafeHwnd(), GWL_ID, kPageArea);
}

void CBackgroundDlg::createPreviews() {
  CWnd* frame = GetDlgItem(kPreviewFrame);
  CRect area;
  frame->GetClientRect(&area);
  // Without WS_VISIBLE the previews start hidden until their kind is chosen. SS_NOTIFY makes a
  // static control take mouse input, which its tooltip needs.
  const DWORD style = WS_CHILD | SS_NOTIFY;
  solidPreview_.Create(L"Static", L"", style, area, frame, kPreviewId);
  imagePreview_.Create(L"Static", L"", style, area, frame, kPreviewId);
  gradientPreview_.Create(L"Static", L"", style, area, frame, kPreviewId);
  const HWND window = GetSafeHwnd();
  const CRect sky(0, 0, scaledForDpi(kSkyPreviewWidth, window), scaledForDpi(kSkyPreviewHeight, window));
  sunSkyPreview_->Create(L"Static", L"", style, sky, frame, kPreviewId);
  solid_.setPreview(&solidPreview_);
  gradient_.setPreview(&gradientPreview_);
  image_.setPreview(&imagePreview_);
  sunSky_.setPreview(sunSkyPreview_.get());
  solidPreview_.setBackground(&solid_.background());
  gradientPreview_.setBackground(&gradient_.background());
  imagePreview_.setBackground(&image_.background());
  // The sky preview gets its background through a helper, as the sun & sky page has no background
  // object of its own to hand over. The helper acts at once, so a local is enough.
  CSunSkyPreviewSettingHelper helper(sunSkyPreview_.get());
  sunSkyPreview_->applySettingHelper(&helper);
}

// The page of the input background, which the page's own background takes.
int CBackgroundDlg::kindOfInput() {
  // No input means the page for no background, the same answer as for a kind the dialog cannot
  // edit.
  if (input_ == nullptr) return kNone;
  switch (input_->drawableType()) {
    case kGiSolidBackground:
      solid_.background().setColorSolid(NyDbSolidBackground::cast(input_)->colorSolid());
      return kSolid;
    case kGiGradientBackground: {
      const auto* from = NyDbGradientBackground::cast(input_);
      // The values go into the page's existing object because createPreviews has already given
      // that object to the preview; replacing it would part the two.
      NyDbGradientBackground& to = gradient_.background();
      to.setColorTop(from->colorTop());
      to.setColorMiddle(from->colorMiddle());
      to.setColorBottom(from->colorBottom());
      to.setHeight(from->height());
      to.setHorizon(from->horizon());
      to.setRotation(from->rotation());
      return kGradient;
    }
    case kGiImageBackground: {
      const auto* from = NyDbImageBackground::cast(input_);
      NyDbImageBackground& to = image_.background();
      to.setImageFilename(from->imageFilename());
      to.setFitToScreen(from->fitToScreen());
      to.setMaintainAspectRatio(from->maintainAspectRatio());
      to.setUseTiling(from->useTiling());
      to.setXScale(from->xScale());
      to.setYScale(from->yScale());
      to.setXOffset(from->xOffset());
      to.setYOffset(from->yOffset());
      image_.setFileNameText(from->imageFilename().c_str());
      return kImage;
    }
    case kGiSkyBackground:
      // Its sun is in the preview already (previewStartingSun).
      return kSunSky;
    default:
      return kNone;
  }
}

// The page starts from the sun that OK and Apply write to, whatever page opens first, so neither
// ever writes what an earlier run left in the preview: the input sky's sun, else the owner's, else a
// new sun's defaults.
void CBackgroundDlg::previewStartingSun() {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  if (service == nullptr) return;
  const auto* sky = NyDbSkyBackground::cast(input_);
  // A sky input without a valid sun falls back to the owner's sun, which may itself be null; the
  // next line then loads the defaults, as it does when the copy fails.
  const NyDbObjectId from = sky != nullptr && sky->sunId().isValid() ? sky->sunId() : ownerSun_;
  if (!from.isValid() || service->copySunToPreview(from, false) != Korb::eOk) resetPreviewSun(*service);
  // The sun was changed behind the panel's back, so its properties and inspector are told to read
  // it again.
  sunSky_.container().propertyChanged();
  sunSky_.inspector().refresh();
}

// Hides everything, then shows what the new kind needs. Until the end currentKind_ still holds the
// previous kind, which tells entering sun & sky from leaving it; its first value, -1, makes
// opening on sun & sky count as entering.
void CBackgroundDlg::OnKindChanged() {
  solidPreview_.setColour(GetSysColor(COLOR_BTNFACE));
  solidPreview_.SetWindowText(L"");
  for (CWnd* window : {static_cast<CWnd*>(&solid_), static_cast<CWnd*>(&gradient_),
                       static_cast<CWnd*>(&image_), static_cast<CWnd*>(&sunSky_),
                       static_cast<CWnd*>(&solidPreview_), static_cast<CWnd*>(&gradientPreview_),
                       static_cast<CWnd*>(&imagePreview_), static_cast<CWnd*>(sunSkyPreview_.get())}) {
    if (window->GetSafeHwnd() != nullptr) window->ShowWindow(SW_HIDE);
  }
  const int kind = kinds_.GetCurSel();
  if (kind == kSunSky && currentKind_ != kSunSky) {
    enterSunSky();
  } else {
    SetContextHelpPrefix(L"VCAM");
    SetHelpTag(L"BackgroundDialog");
    // Leaving comes before the new page is shown, so that the page appears in a window already
    // back at its first size.
    if (currentKind_ == kSunSky) leaveSunSky();
    showKind(kind);
  }
  currentKind_ = kind;
  kinds_.SetFocus();
}

void CBackgroundDlg::enterSunSky() {
  SetContextHelpPrefix(L"REND");
  SetHelpTag(L"AdjustSunSkyBackgroundDialog");
  ModifyStyle(WS_BORDER, WS_THICKFRAME);
  int topLeft = 0, rightBottom = 0;
  // Both corners must have been stored; until then the window keeps its present place and size.
  if (GetDialogData(kTopLeft, topLeft) && GetDialogData(kRightBottom, rightBottom)) {
    const POINT a = unpacked(topLeft), b = unpacked(rightBottom);
    MoveWindow(a.x, a.y, b.x - a.x, b.y - a.y);
  }
  SetWindowText(lightingString(kStrSunSkyTitle).c_str());
  sunSky_.ShowWindow(SW_SHOW);
  sunSkyPreview_->ShowWindow(SW_SHOW);
  sunSkyPreview_->rebuildPreview();
}

void CBackgroundDlg::leaveSunSky() {
  // The rectangle is saved before MoveWindow shrinks the window, or the user's size for sun & sky
  // would be lost. The top left corner stays where the user put it.
  SaveBackgroundDlgRect(*this);
  SetWindowText(lightingString(kStrTitle).c_str());
  ModifyStyle(WS_THICKFRAME, WS_BORDER);
  CRect window;
  GetWindowRect(&window);
  MoveWindow(window.left, window.top, initialSize_.cx, initialSize_.cy);
}

void CBackgroundDlg::showKind(int kind) {
  switch (kind) {
    case kSolid:
      solid_.ShowWindow(SW_SHOW);
      solidPreview_.ShowWindow(SW_SHOW);
      solid_.swatch().setColour(EntityColorToRgb(solid_.background().colorSolid()));
      solidPreview_.rebuildPreview();
      break;
    case kGradient:
      gradient_.ShowWindow(SW_SHOW);
      gradientPreview_.ShowWindow(SW_SHOW);
      gradient_.showBackground();
      gradientPreview_.rebuildPreview();
      break;
    case kImage: {
      image_.ShowWindow(SW_SHOW);
      imagePreview_.ShowWindow(SW_SHOW);
      const CString name = image_.background().imageFilename().c_str();
      image_.setCurrentFileName(name);
      // With no file name there is nothing to draw, so the preview is not rebuilt.
      if (!name.IsEmpty()) imagePreview_.rebuildPreview();
      break;
    }
    default:
      break;
  }
}

// Builds the result from the selected page alone; edits made on other pages are dropped.
void CBackgroundDlg::OnOK() {
  switch (kinds_.GetCurSel()) {
    case kSolid:
      result_ = copyOf(solid_.background());
      break;
    case kGradient:
      result_ = copyOf(gradient_.background());
      break;
    case kImage:
      result_ = copyOf(image_.background());
      break;
    case kSunSky: {
      auto sky = std::make_unique<NyDbSkyBackground>();
      // This is the page's preview sun. RunBackgroundDialogForOwner copies its values to the
      // owner's sun and points its own copy of the sky there.
      sky->setSunId(sunSky_.sunId());
      result_ = std::move(sky);
      break;
    }
    default:
      // A null result after IDOK means that the user chose no background, which callers tell from
      // Cancel by what DoModal returns.
      result_.reset();
      break;
  }
  CNyUiDialog::OnOK();
}

// Writes the preview values into the input sky's own sun at once, without waiting for OK; other
// inputs have no sun to write to.
void CBackgroundDlg::OnApplyPreviewSun() {
  const auto* sky = NyDbSkyBackground::cast(input_);
  if (sky == nullptr || !sky->sunId().isValid()) return;
  if (NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance(); service != nullptr) {
    service->copySunFromPreview(sky->sunId());
  }
  GetDlgItem(kApplyPreviewSun)->EnableWindow(FALSE);
}

void CBackgroundDlg::OnDestroy() {
  // Covers closing by OK or Cancel with sun & sky shown, while the window still has a rectangle to
  // read; switching to another kind saves it in leaveSunSky.
  if (currentKind_ == kSunSky) SaveBackgroundDlgRect(*this);
  CNyUiDialog::OnDestroy();
}

void SaveBackgroundDlgRect(CNyUiDialog& dialog) {
  CRect window;
  dialog.GetWindowRect(&window);
  // Both corners are kept in screen coordinates, not as a size: left 100 and right 740 come back
  // in enterSunSky as a width of 640.
  dialog.SetDialogData(kTopLeft, packed(window.left, window.top));
  dialog.SetDialogData(kRightBottom, packed(window.right, window.bottom));
}
