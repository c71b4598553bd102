/*
 * Runs the material editor window: a palette with two tabs that switch between an appearance and
 * an information widget, and a separate texture editor set made on first request. SetMaterial
 * gives both widgets the same material and starts an observer on its asset; what the widgets ask
 * for comes back through host_. The widgets are made in OnCreate and must be gone before the host
 * they were given is deleted. The palette set reports its visibility, hides the texture editor
 * when it closes, and saves its layout as XML beside the palette's own state.
 */
#include "materials/material_editor_palette.h"

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/database.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/gs/gs_config.h"
#include "hostapi/mfc/clipboard.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/msxml/nyut_xml.h"
#include "hostapi/ui/color_theme.h"
#include "hostapi/ui/palette_set_states.h"
#include "hostapi/ui/palette_theme.h"
#include "hostapi/win/keyboard.h"
#include "hostapi/win/system_metrics.h"
#include "materials/mat_non_prop_change_observer.h"
#include "materials/material_browser_palette.h"
#include "materials/material_clipboard_record.h"
#include "materials/material_editor_host.h"
#include "materials/material_palette_keys.h"
#include "materials/material_palette_set_state.h"
#include "materials/material_services.h"
#include "materials/material_system.h"
#include "materials/tab_ctrl_ex.h"
#include "materials/texture_editor_palette.h"

IMPLEMENT_DYNCREATE(CMaterialEditorPalette, CRyUiPalette)
IMPLEMENT_DYNCREATE(CMaterialEditorPaletteSet, CRyUiPaletteSet)

CMaterialEditorPaletteSet* materialEditorPaletteSet = nullptr;

namespace {

constexpr GUID kEditorToolId{0x2E558694, 0xCA42, 0x44DA, {0x8B, 0x6B, 0x9D, 0x45, 0x5D, 0x21, 0x0B, 0x2E}};
constexpr double kPreviewPhotometricScale = 1500.0;
// The value of MA_NOACTIVATE: the window is not activated, but the click is still delivered.
constexpr int kDoNotActivate = 3;
// Stands for both render types when acceleration is off. With it on the two differ, 1 and 5.
constexpr int kSoftwareRenderType = 4;
constexpr int kHardwareRenderType = 1;
constexpr int kHardwareSecondType = 5;

// A key being forwarded to the widget comes back to the palette; it is swallowed meanwhile.
bool forwardingKey = false;
// The floating texture editor lays out its contents once it was nudged; once per process is enough.
bool textureEditorNudged = false;

bool isVisible(const CWnd* window) {
  return window != nullptr && window->GetSafeHwnd() != nullptr && window->IsWindowVisible();
}

}  // namespace

// A missing configuration counts as off, which leads to the software types.
bool hardwareAccelerationOn() {
  const NyGsConfig* config = nygsGetConfig();
  return config != nullptr && config->isHardwareAccelerationEnabled();
}

Torvelin::MaterialUI::AppearanceEditor* createAppearanceEditorWidget(HWND parent) {
  const bool on = hardwareAccelerationOn();
  // Create takes the second type before the render type, so 5 and 1 with acceleration, 4 and 4
  // without. SetRenderType takes them the other way round, with the quality in between, so the two
  // calls must not be made to look alike.
  return Torvelin::MaterialUI::AppearanceEditor::Create(
      parent, on ? kHardwareSecondType : kSoftwareRenderType, on ? kHardwareRenderType : kSoftwareRenderType);
}

BEGIN_MESSAGE_MAP(CMaterialEditorPalette, CRyUiPalette)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_MOUSEACTIVATE()
ON_NOTIFY(TCN_SELCHANGE, kEditorTabControlId, &CMaterialEditorPalette::OnTabChanged)
END_MESSAGE_MAP()

CMaterialEditorPalette::CMaterialEditorPalette() : host_(new CMaterialEditorHost(this)) {
  // Windows gives the same number for the same name each time, so the result need not be kept
  // here.
  RegisterClipboardFormatW(L"KorbMaterialFromToolPalette.17");
}

// Also covers a palette whose OnDestroy did not run; after OnDestroy the editor, tab and observer
// pointers are null and deleting them does nothing. The host goes after the editors because they
// were given a pointer to it.
CMaterialEditorPalette::~CMaterialEditorPalette() {
  forgetObserver();
  DestroyEditors();
  delete tabs_;
  delete host_;
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
}

int CMaterialEditorPalette::OnCreate(CREATESTRUCTW* create) {
  if (CRyUiPalette::OnCreate(create) == -1) return -1;
  // Stays in force until OnCreate returns, so it covers the making of the tabs and the editor
  // widgets.
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  tabs_ = new CTabCtrlEx;
  // Only a starting size: CreateEditors ends with a layout that fits the tabs to the palette once
  // its client area is not empty.
  const RECT rect{0, 0, scaledByDpi(400, m_hWnd), scaledByDpi(50, m_hWnd)};
  // If this fails the palette is still created, and OnSize stops at its handle test.
  // TCS_FOCUSNEVER keeps a click on a tab from taking the focus, which belongs to the widget
  // below.
  if (tabs_->Create(WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER, rect, this, kEditorTabControlId)) {
    tabs_->InsertItem(kAppearanceTab, staticResourceLibrary().loadResourceString(41112).c_str());
    tabs_->InsertItem(kInformationTab, staticResourceLibrary().loadResourceString(41113).c_str());
  }
  CreateEditors();
  return 0;
}

// Can be called again: an existing editor is kept and only a missing one is made. Each call brings
// the appearance tab back to the front.
void CMaterialEditorPalette::CreateEditors() {
  if (m_hWnd == nullptr) return;
  if (appearanceEditor_ == nullptr) {
    appearanceEditor_ = createAppearanceEditorWidget(m_hWnd);
    if (appearanceEditor_ != nullptr) {
      appearanceEditor_->SetHost(host_);
      appearanceEditor_->EnableColorByObject(true);
      appearanceEditor_->SetPhotometricScale(kPreviewPhotometricScale);
    }
  }
  if (informationEditor_ == nullptr) {
    informationEditor_ = Torvelin::MaterialUI::InformationEditor::Create(m_hWnd);
    if (informationEditor_ != nullptr) informationEditor_->SetHost(host_);
  }
  if (appearanceEditor_ != nullptr) appearanceEditor_->Show(true);
  if (informationEditor_ != nullptr) informationEditor_->Show(false);
  // Selecting a tab from code sends no TCN_SELCHANGE, so OnTabChanged does not run and the editors
  // had to be shown and hidden by hand above.
  if (tabs_ != nullptr && tabs_->GetSafeHwnd() != nullptr) tabs_->SetCurSel(kAppearanceTab);
  layOut();
}

// Each pointer is set to null after its delete, because both OnDestroy and the destructor come
// through here.
void CMaterialEditorPalette::DestroyEditors() {
  delete appearanceEditor_;
  appearanceEditor_ = nullptr;
  delete informationEditor_;
  informationEditor_ = nullptr;
  DestroyTextureEditor();
}

// Runs OnSize with the present client size, for changes that bring no WM_SIZE of their own, such
// as new editors or another tab.
void CMaterialEditorPalette::layOut() {
  if (m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  OnSize(0, client.Width(), client.Height());
}

void CMaterialEditorPalette::OnSize(UINT, int width, int height) {
  // An empty size, as when minimised, keeps the last layout instead of squeezing the children to
  // nothing.
  if (width == 0 || height == 0 || tabs_ == nullptr || tabs_->GetSafeHwnd() == nullptr) return;
  CRect tab;
  tabs_->GetItemRect(kAppearanceTab, &tab);
  // The strip is as high as one tab and the editors take the rest. With a client of 400 by 600 and
  // a tab 24 high, each editor gets 400 by 576, starting at 24.
  const int tabHeight = tab.bottom - tab.top;
  tabs_->MoveWindow(0, 0, width, tabHeight, TRUE);
  // The hidden editor is sized as well, so it already fits when its tab is chosen.
  for (Torvelin::MaterialUI::MaterialEditor* editor :
       {static_cast<Torvelin::MaterialUI::MaterialEditor*>(appearanceEditor_),
        static_cast<Torvelin::MaterialUI::MaterialEditor*>(informationEditor_)}) {
    if (editor != nullptr && editor->GetWindowId() != nullptr) {
      ::MoveWindow(editor->GetWindowId(), 0, tabHeight, width, height - tabHeight, TRUE);
    }
  }
}

// The widgets and tabs are taken down while the palette's window still exists, before the base
// class handles the message. The host stays until the destructor.
void CMaterialEditorPalette::OnDestroy() {
  forgetObserver();
  DestroyEditors();
  delete tabs_;
  tabs_ = nullptr;
  CRyUiPalette::OnDestroy();
}

// Null when no tab is selected, when the tab control has no window, or when the widget for the tab
// could not be made, so callers must test the result.
Torvelin::MaterialUI::MaterialEditor* CMaterialEditorPalette::currentTabEditor() const {
  if (tabs_ == nullptr || tabs_->GetSafeHwnd() == nullptr) return nullptr;
  switch (tabs_->GetCurSel()) {
    case kAppearanceTab:
      return appearanceEditor_;
    case kInformationTab:
      return informationEditor_;
    default:
      return nullptr;
  }
}

void CMaterialEditorPalette::focusCurrentTab() {
  if (Torvelin::MaterialUI::MaterialEditor* editor = currentTabEditor()) editor->SetFocus();
}

// The palette window has no use for the focus itself and hands it to the widget of the current
// tab.
void CMaterialEditorPalette::OnSetFocus(CWnd*) {
  focusCurrentTab();
}

int CMaterialEditorPalette::OnMouseActivate(CWnd*, UINT, UINT) {
  // Without tabs there is no widget to take the focus, so the click does not activate the window.
  if (tabs_ == nullptr) return kDoNotActivate;
  focusCurrentTab();
  return static_cast<int>(MA_ACTIVATE);
}

void CMaterialEditorPalette::OnTabChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  // Both editors are needed, since one is hidden in the same step as the other is shown.
  if (tabs_ == nullptr || appearanceEditor_ == nullptr || informationEditor_ == nullptr) return;
  const int tab = tabs_->GetCurSel();
  if (tab == kAppearanceTab || tab == kInformationTab) {
    appearanceEditor_->Show(tab == kAppearanceTab);
    informationEditor_->Show(tab == kInformationTab);
    (tab == kAppearanceTab ? static_cast<Torvelin::MaterialUI::MaterialEditor*>(appearanceEditor_)
                           : static_cast<Torvelin::MaterialUI::MaterialEditor*>(informationEditor_))
        ->SetFocus();
  }
  layOut();
}

BOOL CMaterialEditorPalette::PreTranslateMessage(MSG* message) {
  // SendMessage returns only after the widget has dealt with the key, so the flag covers the whole
  // forwarding. Without it a key that came back would be sent again without end.
  if (forwardingKey) return TRUE;
  if (tabs_ == nullptr) return FALSE;
  // Other messages go straight to CWnd's handling, past that of CRyUiPalette.
  if (!isForwardedPaletteKey(*message)) return CWnd::PreTranslateMessage(message);
  // The information editor takes the key on its own tab, and also when no tab is selected or the
  // appearance editor is missing.
  Torvelin::MaterialUI::MaterialEditor* target =
      tabs_->GetCurSel() == kAppearanceTab && appearanceEditor_ != nullptr
          ? static_cast<Torvelin::MaterialUI::MaterialEditor*>(appearanceEditor_)
          : static_cast<Torvelin::MaterialUI::MaterialEditor*>(informationEditor_);
  if (target != nullptr) {
    forwardingKey = true;
    ::SendMessageW(target->GetWindowId(), message->message, message->wParam, message->lParam);
    forwardingKey = false;
  }
  // The key counts as handled even when there was no editor to take it, so it goes no further.
  return TRUE;
}

// A docked palette answers false whatever the library says; a floating one leaves the decision to
// the library's manager.
bool CMaterialEditorPalette::CanFrameworkTakeFocus() {
  CRyUiPaletteSet* set = GetPaletteSet();
  const auto* manager = Torvelin::MaterialUI::MaterialUIManager::Instance();
  return set != nullptr && set->IsFloating() && manager != nullptr && manager->CanYieldFocus();
}

void CMaterialEditorPalette::OnThemeChanged() {
  if (m_hWnd == nullptr) return;
  syncMaterialUiTheme();
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
  // Set to null at once, because without a theme no new brush follows and the destructor would
  // otherwise delete the old handle a second time.
  backgroundBrush_ = nullptr;
  CRyUiPaletteTheme* theme = GetTheme();
  if (theme != nullptr) backgroundBrush_ = CreateSolidBrush(theme->GetColor(kPaletteColorBackground));
  if (theme != nullptr && tabs_ != nullptr && tabs_->GetSafeHwnd() != nullptr) {
    tabs_->SetFont(theme->GetFont(kPaletteFontText), TRUE);
  }
}

// The appearance editor answers for both, since SetMaterial gives them the same material.
torvelin::platform::assets::IAssetInstance* CMaterialEditorPalette::shownAsset() const {
  return appearanceEditor_ != nullptr ? appearanceEditor_->GetMaterial() : nullptr;
}

// Works out a state and whether the name may be edited, then gives the same values to both
// editors. The state starts at 0, becomes 1 when clearing the converted flag answers nonzero, and
// 2 when the drawing's material data is newer than this program knows; 2 replaces 1. An asset
// whose id opens no drawing material keeps 0 or 1.
void CMaterialEditorPalette::SetMaterial(const MaterialInfo& material, bool setMaterial) {
  if (appearanceEditor_ == nullptr) return;
  int state = 0;
  bool nameEditing = true;
  if (material.asset != nullptr) {
    if (clearConvertedFlagIfAllowed(material.asset) != 0) state = 1;
    const NyDbObjectId id = nydbGetMaterialObjectIdFromAsset(material.asset);
    NyDbObjectPointer<NyDbMaterial> drawingMaterial(id, NyDb::kForRead);
    if (drawingMaterial) {
      const bool future = nydbHasFutureMatData(drawingMaterial.object());
      // Here the caller's setMaterial is overruled by whether future data is present. With a
      // material version of 5, a current version of 4 and no future data, the state is 2 and
      // setMaterial becomes false.
      if (future || nydbTorvMaterialVersion(drawingMaterial.object()) > nydbCurrentTorvMaterialVersion()) {
        state = 2;
        setMaterial = future;
      }
    }
    // The drawing's global material must keep its name. An id without a database leaves name
    // editing on.
    if (NyDbDatabase* database = id.database()) nameEditing = id != database->globalMaterial();
  }
  appearanceEditor_->SetMaterial(material, state, setMaterial);
  appearanceEditor_->EnableNameEditing(nameEditing);
  if (informationEditor_ != nullptr) {
    informationEditor_->SetMaterial(material, state, setMaterial);
    informationEditor_->EnableNameEditing(nameEditing);
  }
  if (material.asset != nullptr) ObserveMaterial(material.asset);
}

// Keeps one observer at a time: the old one is deleted before the new one is made. A null asset
// leaves the present observer in place, so use forgetObserver to stop watching.
void CMaterialEditorPalette::ObserveMaterial(torvelin::platform::assets::IAssetInstance* asset) {
  if (asset == nullptr) return;
  forgetObserver();
  observer_ = new MatNonPropChangeObserver(asset, nullptr, nullptr, nullptr, -1);
}

void CMaterialEditorPalette::forgetObserver() {
  delete observer_;
  observer_ = nullptr;
}

// Compares by address, so an observer that already moved on to another asset is kept.
void CMaterialEditorPalette::forgetObserverOf(const torvelin::platform::assets::IAssetInstance* asset) {
  if (observer_ != nullptr && observer_->asset() == asset) forgetObserver();
}

// With acceleration off the software types are set whatever the argument. With it on, true keeps
// the types the editor has now and false puts back the standard hardware pair.
void CMaterialEditorPalette::UpdatePreviewRenderType(bool keepHardwareType) {
  if (appearanceEditor_ == nullptr) return;
  int type = 0;
  int quality = 0;
  int second = 0;
  // Read for the quality, which is handed back unchanged below; the two types are replaced.
  appearanceEditor_->GetRenderType(type, quality, second);
  const bool on = hardwareAccelerationOn();
  if (on && keepHardwareType) return;
  appearanceEditor_->SetRenderType(on ? kHardwareRenderType : kSoftwareRenderType, quality,
                                   on ? kHardwareSecondType : kSoftwareRenderType);
}

// Needs the appearance editor, so the palette's window must have been created first. The answer
// tells only whether the editor's state was found; the base class's result is not part of it.
BOOL CMaterialEditorPalette::Load(IUnknown* node) {
  if (appearanceEditor_ == nullptr) return FALSE;
  CRyUiPalette::Load(node);
  CComPtr<IXMLDOMNode> parent = domNodeOf(node);
  CComPtr<IXMLDOMNode> element;
  if (!parent || NyUt::GetChildNode(parent, L"MaterialEditorPalette", &element) != S_OK || !element)
    return FALSE;
  std::wstring state;
  const bool read = NyUt::GetAttributeValue(element, L"MaterialEditorState", state) == S_OK;
  if (read) appearanceEditor_->LoadState(state);
  // Comes after LoadState so that it acts on the types then in force: they stay with acceleration
  // on and turn to software with it off.
  UpdatePreviewRenderType(true);
  return read ? TRUE : FALSE;
}

BOOL CMaterialEditorPalette::Save(IUnknown* node) {
  if (appearanceEditor_ == nullptr) return FALSE;
  CRyUiPalette::Save(node);
  CComPtr<IXMLDOMNode> parent = domNodeOf(node);
  if (!parent) return FALSE;
  CComPtr<IXMLDOMNode> element;
  // An element from an earlier save is emptied and used again, so repeated saves do not pile up
  // elements of the same name.
  if (NyUt::GetChildNode(parent, L"MaterialEditorPalette", &element) == S_OK) {
    NyUt::RemoveChildren(element);
  } else if (FAILED(NyUt::AddChildNode(parent, L"MaterialEditorPalette", &element)) || !element) {
    return FALSE;
  }
  return SUCCEEDED(
             NyUt::SetAttributeValue(element, L"MaterialEditorState", appearanceEditor_->SaveState().c_str()))
             ? TRUE
             : FALSE;
}

void CMaterialEditorPalette::ShowTextureEditor(bool show, bool create) {
  // Without create this acts only on a set that already exists. With it the set is made even when
  // show is false.
  if (!create && textureEditorSet_ == nullptr) return;
  if (textureEditorSet_ == nullptr) {
    if (!createTextureEditor(textureEditorSet_, textureEditorPalette_)) return;
    textureEditorSet_->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    CRect editor;
    if (CRyUiPaletteSet* own = GetPaletteSet()) own->GetWindowRect(&editor);
    // A new set is placed in relation to the material editor's own window and the screen width, so
    // it is set up once here and not moved again on later calls.
    const RECT place = textureEditorPlace(editor, GetSystemMetrics(SM_CXSCREEN), m_hWnd);
    textureEditorSet_->RestoreControlBar(static_cast<UINT>(-1), &place);
  }
  CFrameWnd* frame = nyedGetMainFrame();
  if (frame == nullptr) return;
  if (textureEditorPalette_ != nullptr && textureEditorPalette_->textureEditor() != nullptr) {
    const std::wstring attribute = textureEditorPalette_->textureEditor()->GetCurrentTextureAttribute();
    // With no texture attribute current, the window keeps the title it has.
    if (!attribute.empty()) {
      const std::wstring title = staticResourceLibrary().loadResourceString(41111) + L" - " + attribute;
      textureEditorSet_->SetWindowText(title.c_str());
    }
  }
  if (isVisible(textureEditorSet_) != show)
    frame->ShowControlBar(textureEditorSet_, show ? TRUE : FALSE, FALSE);
  // The flag is set only when the set is both visible and floating, so a first show while docked
  // leaves the nudge for later. A frame 500 high goes to 501 and back, which gives the window two
  // real size changes and ends at the old size.
  if (!textureEditorNudged && isVisible(textureEditorSet_) && textureEditorSet_->IsFloating()) {
    textureEditorNudged = true;
    CRect frameRect;
    textureEditorSet_->GetWindowRect(&frameRect);
    const UINT keep = SWP_NOMOVE | SWP_NOZORDER;
    ::SetWindowPos(textureEditorSet_->m_hWnd, nullptr, 0, 0, frameRect.Width(), frameRect.Height() + 1, keep);
    ::SetWindowPos(textureEditorSet_->m_hWnd, nullptr, 0, 0, frameRect.Width(), frameRect.Height(), keep);
  }
}

// The window is destroyed while both objects still exist, then the palette is deleted before its
// set. The other branch covers a palette that has no set.
void CMaterialEditorPalette::DestroyTextureEditor() {
  if (textureEditorSet_ != nullptr) {
    if (textureEditorSet_->GetSafeHwnd() != nullptr) textureEditorSet_->DestroyWindow();
    delete textureEditorPalette_;
    delete textureEditorSet_;
  } else {
    delete textureEditorPalette_;
  }
  textureEditorSet_ = nullptr;
  textureEditorPalette_ = nullptr;
}

// The palette set.

BEGIN_MESSAGE_MAP(CMaterialEditorPaletteSet, CRyUiPaletteSet)
ON_WM_WINDOWPOSCHANGING()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMaterialEditorPaletteSet::CMaterialEditorPaletteSet() : CRyUiPaletteSet(kEditorToolId) {}

// Null when there is no active palette or it is of another class.
CMaterialEditorPalette* CMaterialEditorPaletteSet::activeEditorPalette() const {
  return dynamic_cast<CMaterialEditorPalette*>(GetActivePalette());
}

void CMaterialEditorPaletteSet::OnWindowPosChanging(WINDOWPOS* change) {
  // Moves and size changes arrive here too, so the state is reported only when the change also
  // shows or hides the window.
  if ((change->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) {
    MaterialEditorSetState((change->flags & SWP_SHOWWINDOW) != 0);
  }
  // A hidden editor watches no material; observing starts again with the next SetMaterial or
  // ObserveMaterial that has an asset.
  if ((change->flags & SWP_HIDEWINDOW) != 0) {
    if (CMaterialEditorPalette* palette = activeEditorPalette()) palette->forgetObserver();
  }
  CRyUiPaletteSet::OnWindowPosChanging(change);
}

void CMaterialEditorPaletteSet::OnShowWindow(BOOL show, UINT status) {
  // One change of visibility can be reported both here and in OnWindowPosChanging, with the same
  // value.
  MaterialEditorSetState(show != FALSE);
  CRyUiPaletteSet::OnShowWindow(show, status);
}

void CMaterialEditorPaletteSet::OnDestroy() {
  // Goes from the last palette to the first, so the remaining indexes stay good if a destroyed
  // palette leaves the set.
  for (int i = GetPaletteCount() - 1; i >= 0; --i) {
    if (CRyUiPalette* palette = GetPalette(i); palette != nullptr && palette->GetSafeHwnd() != nullptr) {
      palette->DestroyWindow();
    }
  }
  CRyUiPaletteSet::OnDestroy();
}

BOOL CMaterialEditorPaletteSet::PreTranslateMessage(MSG* message) {
  // Tested before the base classes see the key, so F1 opens this editor's help and not a general
  // one.
  if (isPlainF1(*message)) {
    nyedHelp(L"", L"MaterialEditor", 0);
    return TRUE;
  }
  // Typed characters go past the palette set's own handling to CWnd's; other messages take the
  // normal way.
  if (message->message == WM_CHAR || message->message == WM_SYSCHAR)
    return CWnd::PreTranslateMessage(message);
  return CRyUiPaletteSet::PreTranslateMessage(message);
}

// The texture editor is a set of its own and would stay open alone, so it is hidden before the
// base class closes this one. It is not destroyed, and ShowTextureEditor can bring the same set
// back.
void CMaterialEditorPaletteSet::OnClosing() {
  MaterialEditorSetState(false);
  CMaterialEditorPalette* palette = activeEditorPalette();
  CFrameWnd* frame = nyedGetMainFrame();
  if (palette != nullptr && frame != nullptr && isVisible(palette->textureEditorPaletteSet())) {
    frame->ShowControlBar(palette->textureEditorPaletteSet(), FALSE, FALSE);
  }
  CRyUiPaletteSet::OnClosing();
}

BOOL CMaterialEditorPaletteSet::Load(IUnknown* node) {
  // The element name must stay the same as in Save, or a saved layout is no longer found.
  return loadMaterialPaletteSetState(*this, node, L"MaterialEditorPaletteSet");
}

BOOL CMaterialEditorPaletteSet::Save(IUnknown* node) {
  return saveMaterialPaletteSetState(*this, node, L"MaterialEditorPaletteSet");
}

BOOL CMaterialEditorPaletteSet::GetMinimumSize(CSize& size) {
  // The sizes are given unscaled and fitted to the window's DPI, so the limit follows the display
  // the palette is on.
  size = CSize(scaledByDpi(325, m_hWnd), scaledByDpi(530, m_hWnd));
  return TRUE;
}

BOOL CMaterialEditorPaletteSet::GetMaximumSize(CSize& size) {
  size = materialPaletteSetMaximumSize(m_hWnd);
  return TRUE;
}
