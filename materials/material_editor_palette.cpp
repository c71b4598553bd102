#include "materials/material_editor_palette.h"

#include "hostapi/ui/palette_set_states.h"
#include "materials/material_browser_palette.h"
#include "materials/material_palette_set_state.h"

IMPLEMENT_DYNCREATE(CMaterialEditorPalette, CRyUiPalette)
IMPLEMENT_DYNCREATE(CMaterialEditorPaletteSet, CRyUiPaletteSet)

CMaterialEditorPaletteSet* materialEditorPaletteSet = nullptr;

namespace {

constexpr GUID kEditorToolId{0x2E558694, 0xCA42, 0x44DA, {0x8B, 0x6B, 0x9D, 0x45, 0x5D, 0x21, 0x0B, 0x2E}};

}  // namespace

torvelin::platform::assets::IAssetInstance* CMaterialEditorPalette::shownAsset() const {
  return appearanceEditor_ != nullptr ? appearanceEditor_->GetMaterial() : nullptr;
}

void CMaterialEditorPalette::SetMaterial(const MaterialInfo& material, bool) {
  if (appearanceEditor_ != nullptr && material.asset != nullptr) {
    appearanceEditor_->SetMaterial(material.asset, true, false);
  }
}

BOOL CMaterialEditorPalette::Load(IUnknown* node) {
  return CRyUiPalette::Load(node);
}

BOOL CMaterialEditorPalette::Save(IUnknown* node) {
  return CRyUiPalette::Save(node);
}

BEGIN_MESSAGE_MAP(CMaterialEditorPaletteSet, CRyUiPaletteSet)
ON_WM_WINDOWPOSCHANGING()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CMaterialEditorPaletteSet::CMaterialEditorPaletteSet() : CRyUiPaletteSet(kEditorToolId) {}

void CMaterialEditorPaletteSet::OnWindowPosChanging(WINDOWPOS* change) {
  if ((change->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) {
    MaterialEditorSetState((change->flags & SWP_SHOWWINDOW) != 0);
  }
  CRyUiPaletteSet::OnWindowPosChanging(change);
}

void CMaterialEditorPaletteSet::OnShowWindow(BOOL show, UINT status) {
  MaterialEditorSetState(show != FALSE);
  CRyUiPaletteSet::OnShowWindow(show, status);
}

BOOL CMaterialEditorPaletteSet::Load(IUnknown* node) {
  return loadMaterialPaletteSetState(*this, node, L"MaterialEditorPaletteSet");
}

BOOL CMaterialEditorPaletteSet::Save(IUnknown* node) {
  return saveMaterialPaletteSetState(*this, node, L"MaterialEditorPaletteSet");
}

BOOL CMaterialEditorPaletteSet::GetMaximumSize(CSize& size) {
  size = materialPaletteSetMaximumSize(m_hWnd);
  return TRUE;
}
