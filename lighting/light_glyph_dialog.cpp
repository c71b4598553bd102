/*
 * Lets the user set the size of light glyphs, with a live preview for point, spot and web lights.
 * The slider feeds position_ and the radio buttons feed type_; each change passes both to the
 * preview. OK saves the size alone, so the type serves just the preview and the choice of colour
 * context. The entry function holds the resource library while the dialog runs.
 */
#include "lighting/light_glyph_dialog.h"

#include "core/resource_string.h"
#include "hostapi/ed/drawing_window_colors.h"
#include "hostapi/ed/print.h"
#include "hostapi/korb_api.h"
#include "hostapi/mfc/module_state.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/scene/light.h"
#include "hostapi/win/resource_library.h"
#include "lighting/light_resources.h"

namespace {

// CheckRadioButton gets the range from the point id to the web id, so the spot id must stay
// between them.
constexpr UINT kPointRadio = 2209;
constexpr UINT kSpotRadio = 2210;
constexpr UINT kWebRadio = 2212;
constexpr UINT kSizeSlider = 2216;
constexpr UINT kPreview = 2219;
constexpr UINT kPreviewTitle = 2223;
constexpr UINT kDrawingWindowColors = 2015;

// The drawing window colours dialog's contexts: of web light glyphs, and of the other glyphs.
constexpr int kWebGlyphColorsContext = 31;
constexpr int kGlyphColorsContext = 23;
constexpr int kGlyphColorsElement = 31;

// The resource library the dialog was shown from, while one is held.
HINSTANCE glyphDialogLibrary = nullptr;

bool drawingWindowColorsRegistered() {
  NyRxDictionary* services = nyrxServiceDictionary();
  return services != nullptr && services->has(kNyDrawingWindowColorsServiceName);
}

// The host's dialog, its module loaded first when its service is missing; null when neither gives it.
NyShowDrawingWindowColorsDialogFunction drawingWindowColorsDialog() {
  NyRxDynamicLinker* linker = nyrxDynamicLinker();
  if (linker == nullptr) return nullptr;
  // Loading the module may register the service, so the dictionary is asked a second time before
  // the symbol is looked up.
  if (!drawingWindowColorsRegistered()) linker->loadModule(kNyDrawingWindowColorsModuleName, false, true);
  if (!drawingWindowColorsRegistered()) return nullptr;
  return reinterpret_cast<NyShowDrawingWindowColorsDialogFunction>(
      linker->getSymbolAddress(kNyDrawingWindowColorsServiceName, kNyShowDrawingWindowColorsDialogName));
}

}  // namespace

CTemporaryResourceOverride::CTemporaryResourceOverride(HINSTANCE instance) : kept_(AfxGetResourceHandle()) {
  // The handle is set only when it differs, and the destructor puts the old one back under the
  // same test, so nested overrides must end in reverse order.
  if (instance != kept_) AfxSetResourceHandle(instance);
}

CTemporaryResourceOverride::~CTemporaryResourceOverride() {
  if (AfxGetResourceHandle() != kept_) AfxSetResourceHandle(kept_);
}

BEGIN_MESSAGE_MAP(CLightGlyphAppearance, CNyUiDialog)
ON_WM_HSCROLL()
ON_BN_CLICKED(kPointRadio, &CLightGlyphAppearance::OnPoint)
ON_BN_CLICKED(kSpotRadio, &CLightGlyphAppearance::OnSpot)
ON_BN_CLICKED(kWebRadio, &CLightGlyphAppearance::OnWeb)
ON_BN_CLICKED(kDrawingWindowColors, &CLightGlyphAppearance::OnDrawingWindowColors)
END_MESSAGE_MAP()

BOOL CLightGlyphAppearance::OnInitDialog() {
  CNyUiDialog::OnInitDialog();
  // The controls must be attached to their members before the calls below can reach them.
  slider_.SubclassDlgItem(kSizeSlider, this);
  previewTitle_.SubclassDlgItem(kPreviewTitle, this);
  preview_.SubclassDlgItem(kPreview, this);
  CheckRadioButton(kPointRadio, kWebRadio, kPointRadio);
  type_ = kGlyphPoint;
  DWORD size = 0;
  if (!GetGlyphSizeFromProfile(&size)) size = 0;
  // The range comes before the position, because the slider keeps its position within the range: a
  // stored size of 150 becomes 100, and reading it back gives position_ that value.
  slider_.SetRange(0, 100);
  slider_.SetPos(static_cast<int>(size));
  position_ = static_cast<double>(slider_.GetPos());
  previewTitle_.SetBackgroundColor(RGB(128, 128, 128));
  previewTitle_.SetTextOffsets(0, 4);
  preview_.SetGlyph(type_, static_cast<int>(position_));
  preview_.Invalidate();
  SetContextHelpPrefix(L"LGHT");
  SetHelpTag(L"LightGlyphAppearanceDialog");
  return TRUE;
}

// The size stays as it is when the type changes, so the glyphs can be compared at one size.
void CLightGlyphAppearance::chooseType(int type) {
  type_ = type;
  preview_.SetGlyph(type_, static_cast<int>(position_));
  preview_.Invalidate();
}

void CLightGlyphAppearance::OnPoint() {
  chooseType(kGlyphPoint);
}
void CLightGlyphAppearance::OnSpot() {
  chooseType(kGlyphSpot);
}
void CLightGlyphAppearance::OnWeb() {
  chooseType(kGlyphWeb);
}

void CLightGlyphAppearance::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  // The position is read from the slider itself, because the message's own position is meaningful
  // only for thumb scroll codes.
  position_ = static_cast<double>(slider_.GetPos());
  slider_.SetPos(static_cast<int>(position_));
  preview_.SetGlyph(type_, static_cast<int>(position_));
  preview_.Invalidate();
  CNyUiDialog::OnHScroll(code, position, bar);
}

// The preview is drawn again in whatever colours are then current, also when the dialog is missing.
void CLightGlyphAppearance::OnDrawingWindowColors() {
  if (const NyShowDrawingWindowColorsDialogFunction show = drawingWindowColorsDialog()) {
    show(type_ == kGlyphWeb ? kWebGlyphColorsContext : kGlyphColorsContext, kGlyphColorsElement);
  }
  preview_.Invalidate();
}

UINT CLightGlyphAppearance::radioOfType() const {
  // Any type other than spot or web falls back to the point button.
  return type_ == kGlyphSpot ? kSpotRadio : type_ == kGlyphWeb ? kWebRadio : kPointRadio;
}

void CLightGlyphAppearance::OnOK() {
  CheckRadioButton(kPointRadio, kWebRadio, static_cast<int>(radioOfType()));
  DWORD kept = 0;
  if (!GetGlyphSizeFromProfile(&kept)) kept = 0;
  const auto size = static_cast<DWORD>(position_);
  // An unchanged size is not written. Regeneration is queued only after a successful write: moving
  // from 40 to 60 saves 60 and queues it, while leaving it at 40 does neither.
  if (size != kept && SetGlyphSizeInProfile(size)) NyDbImpLight::queueForRegen();
  CNyUiDialog::OnOK();
}

KORB_EXPORT void ShowLightGlyphSettingsDialog() {
  // The load is tried only when no library is held; a held one takes the same exit as a failed
  // load.
  if (glyphDialogLibrary != nullptr ||
      (glyphDialogLibrary = NyUtResource::loadDll(L"NySceneRes.dll")) == nullptr) {
    nyutPrintf(L"%s", resourceString(kStrGlyphLibraryNotLoaded).c_str());
    return;
  }
  {
    // This scope ends the dialog first and the override next, so the library's resources are out
    // of use before it is freed.
    const CTemporaryResourceOverride resources(glyphDialogLibrary);
    CLightGlyphAppearance dialog;
    dialog.DoModal();
  }
  // Cleared only when freed, so a library that stays loaded is not loaded twice.
  if (NyUtResource::freeDll(glyphDialogLibrary)) glyphDialogLibrary = nullptr;
}
