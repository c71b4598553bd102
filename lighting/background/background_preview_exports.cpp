// The previews other host modules show: a background's preview window and the plain show window.
#include "core/resource_handle_switch.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/drawing_window_colors.h"
#include "hostapi/gs/drawable_type.h"
#include "hostapi/korb_api.h"
#include "hostapi/scene/background.h"
#include "lighting/background/background_colors.h"
#include "lighting/background/background_preview_by_gs.h"
#include "lighting/background/background_static.h"
#include "lighting/background/bg_image_preview.h"
#include "lighting/background/show_dlg.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/lighting_resources.h"

namespace {

// The size the sky preview is made with. The control's window takes the host's rectangle instead,
// so the two sizes may differ.
constexpr unsigned kSkyPreviewWidth = 290;
constexpr unsigned kSkyPreviewHeight = 145;

// The host window's rectangle in its own client coordinates.
CRect placeOf(CWnd* host) {
  // A child window is placed in its parent's client coordinates, while GetWindowRect answers in
  // screen coordinates. A host without a border gives a rectangle that starts at 0,0; one with a
  // border of 2 pixels gives -2,-2, so the child reaches over the border.
  CRect place;
  host->GetWindowRect(&place);
  host->ScreenToClient(&place);
  return place;
}

// The service's sky background is made on the first request, when its id is not valid yet. Without
// the service, or when making it fails, the answer is a null id, which leaves the preview unbound.
NyDbObjectId previewSkyBackground() {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  if (service == nullptr) return NyDbObjectId();
  if (!service->previewSkyBackgroundId().isValid() && service->ensureSkyBackground() != Korb::eOk) {
    return NyDbObjectId();
  }
  return service->previewSkyBackgroundId();
}

// The caller owns the control returned, which has no window yet. Null means that this kind of
// background has no preview.
NyBackgroundPreviewBaseStatic* previewFor(NyDbBackground* background) {
  switch (background->drawableType()) {
    case kGiSolidBackground:
    case kGiGradientBackground: {
      auto* preview = new CBackgroundStatic();
      preview->setBackground(background);
      return preview;
    }
    case kGiImageBackground: {
      auto* preview = new CBgImagePreview();
      preview->setBackground(background);
      return preview;
    }
    // Only the type of the passed background matters here: what gets rendered is the preview
    // service's own sky background, bound by id.
    case kGiSkyBackground: {
      auto* preview = new NyBackgroundPreviewByGs(kSkyPreviewWidth, kSkyPreviewHeight);
      preview->setBackgroundId(previewSkyBackground());
      return preview;
    }
    default:
      return nullptr;
  }
}

// Solid: its colour twice; gradient: three colours when it has a height, else top and bottom.
void fillShowWindow(const NyDbBackground& background, CShowDlg& show) {
  if (const auto* solid = NyDbSolidBackground::cast(&background); solid != nullptr) {
    const COLORREF colour = EntityColorToRgb(solid->colorSolid());
    show.setKind(CShowDlg::kTwoColours);
    show.setColours(colour, colour, colour);
  } else if (const auto* gradient = NyDbGradientBackground::cast(&background); gradient != nullptr) {
    // A height of 0.4 gives three colours; a height of 0 gives two, and the bottom colour then
    // fills the middle slot as well.
    const bool three = gradient->height() > 0.0;
    show.setKind(three ? CShowDlg::kThreeColours : CShowDlg::kTwoColours);
    const COLORREF top = EntityColorToRgb(gradient->colorTop()),
                   bottom = EntityColorToRgb(gradient->colorBottom());
    show.setColours(top, three ? EntityColorToRgb(gradient->colorMiddle()) : bottom, bottom);
    show.setRotation(static_cast<int>(gradient->rotation()));
  }
}

}  // namespace

// When the background cannot be opened, or is neither solid nor a gradient, the show window keeps
// the kind and colours it had.
void FillShowDlgFromBackground(const NyDbObjectId& backgroundId, CShowDlg& show) {
  NyDbObjectPointer<NyDbBackground> background(backgroundId, NyDb::kForRead);
  if (background.openStatus() == Korb::eOk) fillShowWindow(*background.object(), show);
}

// The old preview is deleted before the host is looked up, so a failure after the first check
// leaves the caller's pointer null, not dangling. The new control belongs to the caller, who
// passes it back in for the next call to replace.
KORB_EXPORT bool showBackground(HWND hostWindow, NyBackgroundPreviewBaseStatic** preview,
                                NyDbBackground** background) {
  if (background == nullptr || *background == nullptr || preview == nullptr) return false;
  delete *preview;
  *preview = nullptr;
  CWnd* host = CWnd::FromHandle(hostWindow);
  if (host == nullptr) return false;
  const ResourceHandleSwitch resources(lightingResources());
  NyBackgroundPreviewBaseStatic* made = previewFor(*background);
  if (made == nullptr) return false;
  // The window has to exist before rebuildPreview runs: a swatch without one makes its show window
  // object but puts nothing on screen. SS_NOTIFY lets the static control receive mouse messages.
  made->Create(L"Static", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, placeOf(host), host, kPreviewControlId);
  made->ShowWindow(SW_SHOW);
  made->rebuildPreview();
  *preview = made;
  return true;
}

// Answers true in every case, even for a null show, where nothing is done. Without a host window
// the show object is still made, filled and handed to the caller, but has no window.
KORB_EXPORT bool showBlank(HWND hostWindow, CShowDlg** show, NyDbObjectId backgroundId, bool useBackground) {
  if (show == nullptr) return true;
  delete *show;
  *show = nullptr;
  CWnd* host = CWnd::FromHandle(hostWindow);
  const ResourceHandleSwitch resources(lightingResources());
  auto* made = new CShowDlg(host);
  if (host != nullptr && made->Create(host)) made->fitOwner();
  if (useBackground && backgroundId.isValid() && !backgroundId.isErased()) {
    FillShowDlgFromBackground(backgroundId, *made);
  } else {
    const COLORREF colour = nyedGetCurrentVPBackgroundColor();
    made->setKind(CShowDlg::kTwoColours);
    made->setColours(colour, colour, colour);
  }
  // The window was created before its colours were set, so it has to be painted again.
  if (made->GetSafeHwnd() != nullptr) made->Invalidate();
  *show = made;
  return true;
}
