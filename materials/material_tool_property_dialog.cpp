#include "materials/material_tool_property_dialog.h"

#include "core/dovrane.h"
#include "exchange/material_tool_xml.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/system_metrics.h"
#include "materials/material_editor_host.h"
#include "materials/material_editor_palette.h"
#include "materials/material_palettes_command.h"
#include "materials/material_utilities.h"
#include "materials/texture_editor_palette.h"
#include "materials/tool_swatch_images.h"

namespace {

constexpr unsigned kUsersPictures = 2;
constexpr int kShownSwatchSize = 64;

NyTcTool* toolOf(CTMToolPropertyDlg* dialog) {
  return dialog != nullptr ? dynamic_cast<NyTcTool*>(dialog->tool()) : nullptr;
}

bool visible(const CWnd* window) {
  return window != nullptr && window->GetSafeHwnd() != nullptr && window->IsWindowVisible();
}

// A 32-bit bitmap of a tool's picture, for the dialog's swatch.
HBITMAP bitmapOf(const NyTcImage& image) {
  return CreateBitmap(image.GetWidth(), image.GetHeight(), 1, 32, image.pixels().data());
}

}  // namespace

CTMToolPropertyDlg::CTMToolPropertyDlg(NyTcCatalogItem* tool, CWnd* parent)
    : CNyUiDialog(kToolPropertyDialogId, parent),
      tool_(tool),
      host_(std::make_unique<CMaterialAppearanceEditorHost>(this)) {
  if (Dovrane* app = dovraneApp()) {
    reactorWasEnabled_ = app->materialReactor().isEnabled();
    app->materialReactor().enable(false);
  }
}

CTMToolPropertyDlg::~CTMToolPropertyDlg() {
  if (textureEditorSet_ != nullptr) {
    if (textureEditorSet_->GetSafeHwnd() != nullptr) textureEditorSet_->DestroyWindow();
    delete textureEditorPalette_;
    delete textureEditorSet_;
  } else {
    delete textureEditorPalette_;
  }
  delete editor_;
  host_.reset();
  if (Dovrane* app = dovraneApp(); app != nullptr && reactorWasEnabled_) app->materialReactor().enable(true);
}

BOOL CTMToolPropertyDlg::OnInitDialog() {
  CNyUiDialog::OnInitDialog();
  swatch_.SubclassDlgItem(kToolSwatchPictureId, this);
  side_.reset(createSideDatabase());
  if (auto* tool = dynamic_cast<NyTcTool*>(tool_); tool != nullptr && side_ != nullptr) {
    CComPtr<IXMLDOMNode> data;
    if (SUCCEEDED(tool->GetToolData(IXMLDOMNode::iid, reinterpret_cast<void**>(&data))) && data) {
      importToolMaterial(side_.get(), data, materialId_);
    }
  }
  CWnd* pane = GetDlgItem(kToolEditorPaneId);
  editor_ = createAppearanceEditorWidget(pane != nullptr ? pane->m_hWnd : m_hWnd);
  if (editor_ != nullptr) {
    editor_->SetHost(host_.get());
    NyDbObjectPointer<NyDbMaterial> material(materialId_, NyDb::kForRead);
    if (material) editor_->SetMaterial({material->getTorvMaterialData(), nullptr}, 0, true);
    editor_->Show(true);
  }
  updateToolSwatchImage(this, false);
  return TRUE;
}

void showTextureEditorForToolDialog(CTMToolPropertyDlg* dialog, bool show) {
  if (dialog == nullptr) return;
  if (dialog->textureEditorPaletteSet() == nullptr) {
    if (materialPalettesCommand != nullptr && materialPalettesCommand->editorPalette() != nullptr) {
      materialPalettesCommand->editorPalette()->DestroyTextureEditor();
    }
    CMaterialTextureEditorPaletteSet* set = nullptr;
    CMaterialTextureEditorPalette* palette = nullptr;
    if (!createTextureEditor(set, palette)) return;
    dialog->setTextureEditor(set, palette);
    if (palette != nullptr) palette->OnThemeChanged();
    set->EnableDocking(0);
  }
  CFrameWnd* frame = nyedGetMainFrame();
  if (frame == nullptr || dialog->GetSafeHwnd() == nullptr) return;
  CRect owner;
  dialog->GetWindowRect(&owner);
  const RECT place = textureEditorPlace(owner, GetSystemMetrics(SM_CXSCREEN), dialog->m_hWnd);
  dialog->textureEditorPaletteSet()->RestoreControlBar(static_cast<UINT>(-1), &place);
  if (visible(dialog->textureEditorPaletteSet()) != show) {
    frame->ShowControlBar(dialog->textureEditorPaletteSet(), show ? TRUE : FALSE, FALSE);
  }
}

int updateToolSwatchImage(CTMToolPropertyDlg* dialog, bool force) {
  NyTcTool* tool = toolOf(dialog);
  if (tool == nullptr) return 0;
  NyTcImageList* images = tool->GetImageList();
  if ((images->GetOption() & kUsersPictures) == 0 && (force || images->GetImageCount() == 0)) {
    NyDbObjectPointer<NyDbMaterial> material(dialog->materialId(), NyDb::kForRead);
    if (material && dialog->sideDatabase() != nullptr) {
      NyDbHostApplicationServices* services = nydbHostApplicationServices();
      const workingDatabaseRestorer restore{services->workingDatabase(), false};
      services->setWorkingDatabase(dialog->sideDatabase());
      NyMtGenerateImage(material->name().c_str(), 0, images);
    }
  }
  if (images->GetImageCount() == 0) return 0;
  const NyTcImage* shown = images->GetImageOfSize(kShownSwatchSize);
  if (shown != nullptr && dialog->swatchPicture().GetSafeHwnd() != nullptr) {
    if (HBITMAP old = dialog->swatchPicture().SetBitmap(bitmapOf(*shown))) DeleteObject(old);
  }
  return 1;
}
