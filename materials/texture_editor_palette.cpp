/*
 * Hosts the texture editor widget in a palette, and that palette in its own palette set.
 * createTextureEditor makes the set first and the palette inside it; the palette's OnCreate then
 * makes the widget, which lives until OnDestroy. The palette can exist without a widget, so its
 * handlers test editor_ before using it. Size, focus and chosen keys are passed on to the widget,
 * while the set handles help, saved state and size limits.
 */
#include "materials/texture_editor_palette.h"

#include <memory>

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/ui/palette_theme.h"
#include "hostapi/win/keyboard.h"
#include "materials/material_browser_palette.h"
#include "materials/material_palette_keys.h"
#include "materials/material_palette_set_state.h"
#include "materials/material_system.h"

IMPLEMENT_DYNCREATE(CMaterialTextureEditorPalette, CRyUiPalette)
IMPLEMENT_DYNCREATE(CMaterialTextureEditorPaletteSet, CRyUiPaletteSet)

namespace {

constexpr GUID kTextureEditorToolId{
    0xD70EA7D2, 0x0DF6, 0x40EC, {0xB4, 0x01, 0x65, 0xBE, 0x6A, 0x54, 0x5F, 0x02}};
constexpr DWORD kTextureEditorSetStyle = 46;
constexpr DWORD kTextureEditorPaletteStyle = 1;
// These four are pixels before DPI scaling. Width and height serve as both the starting size and
// the minimum size of the set.
constexpr int kWidth = 300;
constexpr int kHeight = 600;
constexpr int kGap = 10;
constexpr int kDesktopMargin = 25;

// A key being forwarded to the widget comes back to the palette; it is swallowed meanwhile.
bool forwardingKey = false;

}  // namespace

BEGIN_MESSAGE_MAP(CMaterialTextureEditorPalette, CRyUiPalette)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CMaterialTextureEditorPalette::~CMaterialTextureEditorPalette() {
  // Does nothing after OnDestroy, which leaves editor_ null; it matters when the window was never
  // destroyed through that handler.
  delete editor_;
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
}

int CMaterialTextureEditorPalette::OnCreate(CREATESTRUCTW* create) {
  if (CRyUiPalette::OnCreate(create) == -1) return -1;
  editor_ = Torvelin::MaterialUI::TextureEditor::Create(m_hWnd);
  // A missing widget does not fail the creation: the palette stays, but Load and Save then return
  // FALSE.
  if (editor_ != nullptr) {
    editor_->ShowDoneButton(false);
    editor_->ShowHelpButton(false);
    editor_->AllowResizePreview(false, false);
    CRect window;
    GetWindowRect(&window);
    // Size messages that came before the widget existed were ignored by OnSize, so the current
    // size is applied by hand before the widget is shown.
    OnSize(0, window.Width(), window.Height());
    editor_->Show(true);
  }
  return 0;
}

void CMaterialTextureEditorPalette::OnSize(UINT, int width, int height) {
  if (editor_ != nullptr && width != 0 && height != 0) editor_->Resize(width, height);
}

void CMaterialTextureEditorPalette::OnDestroy() {
  // The widget was created on this window, so it goes before the base class finishes the teardown.
  delete editor_;
  editor_ = nullptr;
  CRyUiPalette::OnDestroy();
}

void CMaterialTextureEditorPalette::OnSetFocus(CWnd*) {
  if (editor_ != nullptr) editor_->SetFocus();
}

int CMaterialTextureEditorPalette::OnMouseActivate(CWnd*, UINT, UINT) {
  if (editor_ != nullptr) editor_->SetFocus();
  // MA_ACTIVATE lets the click through as well, so it both focuses the widget and acts on what was
  // hit.
  return static_cast<int>(MA_ACTIVATE);
}

BOOL CMaterialTextureEditorPalette::PreTranslateMessage(MSG* message) {
  if (forwardingKey) return TRUE;
  if (editor_ == nullptr) return FALSE;
  if (isForwardedPaletteKey(*message)) {
    // SendMessageW returns only after the widget has handled the key, so the flag covers any
    // return of the key to this method. Without it the key could be forwarded again without end.
    forwardingKey = true;
    ::SendMessageW(editor_->GetWindowId(), message->message, message->wParam, message->lParam);
    forwardingKey = false;
    return TRUE;
  }
  // Goes straight to CWnd, past the handling of CRyUiPalette.
  return CWnd::PreTranslateMessage(message);
}

bool CMaterialTextureEditorPalette::CanFrameworkTakeFocus() {
  CRyUiPaletteSet* set = GetPaletteSet();
  // A docked palette, or one without a set, answers false.
  return set != nullptr && set->IsFloating();
}

void CMaterialTextureEditorPalette::OnThemeChanged() {
  if (m_hWnd == nullptr) return;
  syncMaterialUiTheme();
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
  // Cleared at once, so that without a theme the destructor does not delete the old brush a second
  // time.
  backgroundBrush_ = nullptr;
  if (CRyUiPaletteTheme* theme = GetTheme())
    backgroundBrush_ = CreateSolidBrush(theme->GetColor(kPaletteColorBackground));
}

BOOL CMaterialTextureEditorPalette::Load(IUnknown* node) {
  if (editor_ == nullptr) return FALSE;
  // The base result is not looked at; only a missing widget gives FALSE.
  CRyUiPalette::Load(node);
  return TRUE;
}

BOOL CMaterialTextureEditorPalette::Save(IUnknown* node) {
  if (editor_ == nullptr) return FALSE;
  CRyUiPalette::Save(node);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CMaterialTextureEditorPaletteSet, CRyUiPaletteSet)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMaterialTextureEditorPaletteSet::CMaterialTextureEditorPaletteSet()
    : CRyUiPaletteSet(kTextureEditorToolId) {}

void CMaterialTextureEditorPaletteSet::OnDestroy() {
  // Counts down so that a palette leaving the list as it is destroyed cannot shift those still to
  // come: three palettes go 2, 1, 0.
  for (int i = GetPaletteCount() - 1; i >= 0; --i) {
    if (CRyUiPalette* palette = GetPalette(i); palette != nullptr && palette->GetSafeHwnd() != nullptr) {
      palette->DestroyWindow();
    }
  }
  CRyUiPaletteSet::OnDestroy();
}

BOOL CMaterialTextureEditorPaletteSet::PreTranslateMessage(MSG* message) {
  if (isPlainF1(*message)) {
    nyedHelp(L"", L"TextureEditor", 0);
    return TRUE;
  }
  // Character messages skip the palette set's own key handling and get only the plain window
  // treatment.
  if (message->message == WM_CHAR || message->message == WM_SYSCHAR)
    return CWnd::PreTranslateMessage(message);
  return CRyUiPaletteSet::PreTranslateMessage(message);
}

void CMaterialTextureEditorPaletteSet::OnFrameworkNotice(int state, int kind) {
  auto* palette = dynamic_cast<CMaterialTextureEditorPalette*>(GetActivePalette());
  // Notices of another kind, or with another sort of palette active, change nothing. State 1 of
  // kind 2 turns preview resizing on, and state 0 of kind 2 turns it off again, as OnCreate left
  // it.
  if (palette == nullptr || kind != 2 || palette->textureEditor() == nullptr) return;
  palette->textureEditor()->AllowResizePreview(state == 1, state == 1);
}

BOOL CMaterialTextureEditorPaletteSet::Load(IUnknown* node) {
  return loadMaterialPaletteSetState(*this, node, L"MaterialTextureEditorPaletteSet");
}

BOOL CMaterialTextureEditorPaletteSet::Save(IUnknown* node) {
  return saveMaterialPaletteSetState(*this, node, L"MaterialTextureEditorPaletteSet");
}

BOOL CMaterialTextureEditorPaletteSet::GetMinimumSize(CSize& size) {
  size = CSize(scaledByDpi(kWidth, m_hWnd), scaledByDpi(kHeight, m_hWnd));
  return TRUE;
}

BOOL CMaterialTextureEditorPaletteSet::GetMaximumSize(CSize& size) {
  size = materialPaletteSetMaximumSize(m_hWnd);
  return TRUE;
}

bool createTextureEditor(CMaterialTextureEditorPaletteSet*& set, CMaterialTextureEditorPalette*& palette) {
  // Held as a local so that it spans the title lookup and both Create calls.
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  const std::wstring title = staticResourceLibrary().loadResourceString(41111);
  auto madeSet = std::make_unique<CMaterialTextureEditorPaletteSet>();
  // There is no window yet to take the DPI from, hence the null handles.
  const RECT rect{0, 0, scaledByDpi(kWidth, nullptr), scaledByDpi(kHeight, nullptr)};
  if (!madeSet->Create(title.c_str(), WS_DLGFRAME, rect, nyedGetMainFrame(), kTextureEditorSetStyle))
    return false;
  auto madePalette = std::make_unique<CMaterialTextureEditorPalette>();
  // If only the palette fails, the set is still handed over and the result is true, with palette
  // left as the caller passed it. Callers should start it at null and test it.
  if (madePalette->Create(WS_CHILD | WS_VISIBLE, title.c_str(), madeSet.get(), kTextureEditorPaletteStyle)) {
    madeSet->AddPalette(madePalette.get());
    palette = madePalette.release();
  }
  // Ownership leaves the unique_ptr only now; the earlier return false deletes the set and leaves
  // both outputs untouched.
  set = madeSet.release();
  return true;
}

RECT textureEditorPlace(const RECT& owner, int desktopRight, HWND window) {
  const int width = scaledByDpi(kWidth, window);
  const int gap = scaledByDpi(kGap, window);
  const int margin = scaledByDpi(kDesktopMargin, window);
  int left = owner.right + gap;
  // Unscaled, with the desktop ending at 1920: an owner ending at 1500 needs 1500 + 10 + 300 + 25
  // = 1835, so the set goes right, at 1510. An owner from 1300 to 1700 would need 2035, so the set
  // goes left, at 1300 - 25 - 10 - 300 = 965, and ends 35 pixels short of the owner.
  if (owner.right + gap + width + margin > desktopRight) left = owner.left - margin - gap - width;
  return RECT{left, owner.top, left + width, owner.top + scaledByDpi(kHeight, window)};
}
