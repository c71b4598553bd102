/*
 * Lets the user edit a material tool's name, description, picture and material in one dialog. The
 * tool's XML is imported into a side database, an embedded appearance editor works on the material
 * there, and OK exports that material back to XML and stores it in the tool before the name and
 * description. The imported material's id is the hinge: while it is null there is no editor and no
 * XML is written. The free functions at the end serve the open dialog, one placing its texture
 * editor window and the other refreshing the swatch, generating a picture if needed.
 */
#include "materials/material_tool_property_dialog.h"

#include <algorithm>

#include "core/dovrane.h"
#include "core/static_resource_library.h"
#include "exchange/material_tool_xml.h"
#include "exchange/material_xdata.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/open_object.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/menu.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/ui/ui_theme.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/gdi_drawing.h"
#include "hostapi/win/system_metrics.h"
#include "materials/material_editor_host.h"
#include "materials/material_editor_palette.h"
#include "materials/material_operation_guard.h"
#include "materials/material_palettes_command.h"
#include "materials/material_service_steps.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"
#include "materials/texture_editor_palette.h"
#include "materials/tool_swatch_images.h"

namespace {

// The size asked for first; updateToolSwatchImage falls back to the list's first picture when
// there is none of this size.
constexpr int kShownSwatchSize = 64;
// Both limits apply twice: to the text taken from the tool and to what can be typed into the
// fields.
constexpr int kNameLength = 256;
constexpr int kDescriptionLength = 2048;
// The editor reaches below the area that marks it, over the space the layout leaves for it.
constexpr int kEditorExtraHeight = 60;
constexpr int kThemeBackground = 8;
constexpr int kThemeText = 25;
constexpr int kThemeFont = 3;
constexpr UINT kStrSetImage = 48;
constexpr UINT kStrDeleteImage = 123;
constexpr UINT kStrEmptyName = 1897;
constexpr UINT kStrNotLocked = 1901;
constexpr UINT kStrNotWritten = 1902;
// Exported XML can carry this text where the tool's opening name belongs; writeMaterialIntoTool
// swaps it before storing.
constexpr const wchar_t* kOpeningNamePlaceholder = L"CMatToolPropertyDlg_10000";

// clang-format off
constexpr NyUiResizeRule kResizeRules[] = {
    {kToolNameId, NYUI_STRETCH_HORIZONTALLY, 100},
    {kToolDescriptionId, NYUI_STRETCH_HORIZONTALLY, 100},
    {kToolEditorAreaId, NYUI_STRETCH_VERTICALLY, 100},
    {IDOK, NYUI_MOVE_RIGHT, 100}, {IDOK, NYUI_MOVE_DOWN, 100},
    {IDCANCEL, NYUI_MOVE_RIGHT, 100}, {IDCANCEL, NYUI_MOVE_DOWN, 100},
    {IDHELP, NYUI_MOVE_RIGHT, 100}, {IDHELP, NYUI_MOVE_DOWN, 100},
};
// clang-format on

NyTcTool* toolOf(CTMToolPropertyDlg* dialog) {
  // Null for a null dialog, for a dialog without a tool and for a catalog item of another type, so
  // callers need one check.
  return dialog != nullptr ? dynamic_cast<NyTcTool*>(dialog->tool()) : nullptr;
}

// The tool data as a DOM node; null for a tool without any.
CComPtr<IXMLDOMNode> toolDataOf(NyTcCatalogItem* item) {
  CComPtr<IXMLDOMNode> data;
  auto* tool = dynamic_cast<NyTcTool*>(item);
  // The cast of a null item gives null as well, so callers may pass a missing tool.
  if (tool == nullptr || FAILED(tool->GetToolData(IXMLDOMNode::iid, reinterpret_cast<void**>(&data))))
    return {};
  return data;
}

// A window object can exist without a window behind it, so the handle is checked before visibility
// is asked.
bool visible(const CWnd* window) {
  return window != nullptr && window->GetSafeHwnd() != nullptr && window->IsWindowVisible();
}

// A 32-bit bitmap of a tool's picture, for the dialog's swatch.
HBITMAP bitmapOf(const NyTcImage& image) {
  // CreateBitmap copies the pixels, so the bitmap stays valid when the image list changes later.
  return CreateBitmap(image.GetWidth(), image.GetHeight(), 1, 32, image.pixels().data());
}

std::wstring resourceString(UINT id) {
  return staticResourceLibrary().loadResourceString(id);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text,
// as the escaped ampersand does, is not replaced again. The searched text must not be empty: it
// would be found at every position and the loop would not end.
void replaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with) {
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

std::wstring escapeToolNameForXml(const std::wstring& name) {
  std::wstring escaped = name;
  // The ampersand has to go first. Done last, it would also escape the ampersands that the other
  // replacements bring in, turning an escaped < into &amp;lt;.
  replaceAll(escaped, L"&", L"&amp;");
  replaceAll(escaped, L"\"", L"&quot;");
  replaceAll(escaped, L"'", L"&apos;");
  replaceAll(escaped, L"<", L"&lt;");
  replaceAll(escaped, L">", L"&gt;");
  return escaped;
}

// The name is escaped because it lands inside XML. Text without the placeholder comes back
// unchanged.
std::wstring replaceOpeningNamePlaceholder(std::wstring text, const std::wstring& openingName) {
  replaceAll(text, kOpeningNamePlaceholder, escapeToolNameForXml(openingName));
  return text;
}

// clang-format off
BEGIN_MESSAGE_MAP(CTMToolPropertyDlg, CNyUiDialog)
  ON_WM_CTLCOLOR()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_WM_ACTIVATE()
  ON_COMMAND(kSetToolImageCommand, &CTMToolPropertyDlg::onSetToolImage)
  ON_COMMAND(kDeleteToolImageCommand, &CTMToolPropertyDlg::onDeleteToolImage)
END_MESSAGE_MAP()
// clang-format on

CTMToolPropertyDlg::CTMToolPropertyDlg(NyTcCatalogItem* tool, CWnd* parent)
    : CNyUiDialog(kToolPropertyDialogId, parent), tool_(tool) {
  // The tool is held by plain pointer and not deleted by the dialog, so it has to outlive the
  // dialog.
  swatch_.setName(L"EmptySwatch");
  swatch_.setDescription(L"");
}

// The editor goes before its host, the texture editor before the side database whose material it
// may show.
CTMToolPropertyDlg::~CTMToolPropertyDlg() {
  backgroundBrush_.DeleteObject();
  font_.reset();
  // The reactor is switched back on just when OnInitDialog found it on; one that was already off
  // stays off.
  if (Dovrane* app = dovraneApp(); app != nullptr && reactorWasEnabled_) app->materialReactor().enable(true);
  if (editor_ != nullptr) {
    if (editor_->IsVisible()) editor_->SetFocus();
    delete editor_;
  }
  host_.reset();
  // The set does not own its palette: both go.
  if (textureEditorSet_ != nullptr && textureEditorSet_->GetSafeHwnd() != nullptr)
    textureEditorSet_->DestroyWindow();
  delete textureEditorPalette_;
  delete textureEditorSet_;
  side_.reset();
}

// Besides moving text both ways, the exchange attaches swatch_ to its control. Until then swatch_
// has no window, which the picture and context menu code check for.
void CTMToolPropertyDlg::DoDataExchange(CDataExchange* dx) {
  CNyUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kToolSwatchPictureId, swatch_);
  DDX_Text(dx, kToolNameId, name_);
  DDX_Text(dx, kToolDescriptionId, description_);
}

BOOL CTMToolPropertyDlg::OnInitDialog() {
  if (Dovrane* app = dovraneApp()) {
    // The earlier state is kept for the destructor, and the reactor stays off while the dialog
    // exists.
    reactorWasEnabled_ = app->materialReactor().isEnabled();
    app->materialReactor().enable(false);
  }
  if (tool_ != nullptr) {
    name_ = tool_->GetName().substr(0, kNameLength).c_str();
    description_ = tool_->GetDescription().substr(0, kDescriptionLength).c_str();
    if (const CComPtr<IXMLDOMNode> data = toolDataOf(tool_)) {
      // Taken before the user can edit the field: this is the name that later replaces the
      // placeholder in the exported XML.
      openingName_ = name_;
      importMaterial(data);
    }
  }
  // The id is null without a tool, without tool data or after a failed import. OnOK then skips the
  // XML and saves the name and description alone.
  if (materialId_.isNull()) {
    // Nothing to edit: the fields still show the tool, so that OK keeps its name.
    UpdateData(FALSE);
    return FALSE;
  }
  applyTheme();
  SetRegistryRootKey(nydbHostApplicationServices()->getUserRegistryProductRootKey());
  SetDialogName(L"Materials:MatToolPropertyDialog");
  SetContextHelpPrefix(L"MTRL");
  SetHelpTag(L"MaterialToolPropertyEditor");
  createAppearanceEditor();
  CNyUiDialog::OnInitDialog();
  if (CWnd* hidden = GetDlgItem(kToolHiddenLabelId)) hidden->ShowWindow(SW_HIDE);
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(kToolNameId))) edit->SetLimitText(kNameLength);
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(kToolDescriptionId)))
    edit->SetLimitText(kDescriptionLength);
  // This follows the base initialisation because the picture can be shown only once swatch_ has
  // its window.
  updateToolSwatchImage(this, false);
  SetResizeRules(kResizeRules, std::size(kResizeRules));
  return TRUE;
}

// An import that answers anything but 1 may have left the reset grey material behind: it counts as
// no material, so that OK never writes it over the tool's XML.
bool CTMToolPropertyDlg::importMaterial(IXMLDOMNode* toolData) {
  // The imported id belongs to this database, so side_ must live as long as materialId_ is used.
  // The id is assigned after a successful import alone and stays null on each failure.
  side_.reset(createSideDatabase());
  if (side_ == nullptr) return false;
  NyDbObjectId imported;
  if (importToolMaterial(side_.get(), toolData, imported) != 1) return false;
  materialId_ = imported;
  return !materialId_.isNull();
}

// Without the theme no brush is made here, and OnCtlColor leaves the colours to the base class
// while there is none.
void CTMToolPropertyDlg::applyTheme() {
  CRyUiTheme* theme = CRyUiThemeManager::GetTheme(L"PropertyPalette");
  if (theme == nullptr) return;
  backgroundColor_ = theme->GetColor(kThemeBackground);
  textColor_ = theme->GetColor(kThemeText);
  // The old brush is deleted first, since the object can hold one handle at a time.
  backgroundBrush_.DeleteObject();
  backgroundBrush_.CreateSolidBrush(backgroundColor_);
  LOGFONTW description;
  // When the font cannot be described or created, the dialog keeps the font it had.
  if (GetObjectW(theme->GetFont(kThemeFont), sizeof description, &description) != 0) {
    // A copy of its own: the theme's font goes with the theme.
    auto font = std::make_unique<CFont>();
    if (font->CreateFontIndirect(&description)) font_ = std::move(font);
  }
  theme->Release();
  if (font_ != nullptr) SetFont(font_.get());
}

// Leaves editor_ null when the material cannot be opened, the material library is not installed or
// the widget is not made. The dialog still works then, and OK exports the material as it was
// imported.
void CTMToolPropertyDlg::createAppearanceEditor() {
  NyDbObjectPointer<NyDbMaterial> material(materialId_, NyDb::kForRead);
  if (!material || !checkMaterialLibraryInstalled(false)) return;
  // The material UI has to be set up before the widget is created from it.
  ensureMaterialUiInitialized();
  editor_ = createAppearanceEditorWidget(m_hWnd);
  if (editor_ == nullptr) return;
  host_ = std::make_unique<CMaterialAppearanceEditorHost>(this);
  // The editor gets a plain pointer to the host, which OnDestroy takes away again before freeing
  // the host.
  editor_->SetHost(host_.get());
  editor_->EnableColorByObject(true);
  // The preview and name are hidden here because the dialog has its own swatch and name field.
  editor_->ShowMaterialPreview(false);
  editor_->ShowMaterialName(false);
  editor_->ShowMaterialBrowserButton(false);
  editor_->EnableMaterialCreation(false);
  const Torvelin::MaterialUI::MaterialInfo info{material->getTorvMaterialData(), nullptr};
  // A material of the current version or an older one takes the first branch; a newer one is
  // passed with 2 instead of 1.
  if (nydbTorvMaterialVersion(material.object()) <= nydbCurrentTorvMaterialVersion()) {
    editor_->SetMaterial(info, 1, false);
  } else {
    editor_->SetMaterial(info, 2, false);
  }
  editor_->Show(true);
}

// The area control is just a marker for the editor's place. Its rectangle is converted from screen
// to client coordinates, which moving a child window requires. An area 300 pixels high gives an
// editor 360 high. Calls made before the editor exists do nothing.
void CTMToolPropertyDlg::layoutAppearanceEditor() {
  CWnd* area = GetDlgItem(kToolEditorAreaId);
  if (editor_ == nullptr || area == nullptr) return;
  CRect rect;
  area->GetWindowRect(&rect);
  ScreenToClient(&rect);
  ::MoveWindow(editor_->GetWindowId(), rect.left, rect.top, rect.Width(), rect.Height() + kEditorExtraHeight,
               TRUE);
}

void CTMToolPropertyDlg::OnSize(UINT type, int width, int height) {
  CNyUiDialog::OnSize(type, width, height);
  // A minimised window reports a size of zero, and the editor then keeps its last place.
  if (width != 0 && height != 0) layoutAppearanceEditor();
}

void CTMToolPropertyDlg::OnShowWindow(BOOL show, UINT status) {
  CNyUiDialog::OnShowWindow(show, status);
  // Sizing that happened before the editor existed had no effect on it, so it is laid out again
  // when the dialog appears.
  if (show) layoutAppearanceEditor();
}

void CTMToolPropertyDlg::OnDestroy() {
  // The editor outlives its window only without a host to call.
  if (editor_ != nullptr) editor_->SetHost(nullptr);
  // The host goes after the editor has let go of it, while the editor itself stays until the
  // destructor.
  host_.reset();
  CNyUiDialog::OnDestroy();
}

// The dialog, static texts and list boxes get the theme's brush; other kinds, such as edit fields,
// keep the base colours. The transparent mode lets the brush show behind the text instead of a box
// in the device's own background colour.
HBRUSH CTMToolPropertyDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  if (backgroundBrush_.GetSafeHandle() == nullptr) return CNyUiDialog::OnCtlColor(dc, control, kind);
  if (kind == CTLCOLOR_DLG) return backgroundBrush_;
  if (kind == CTLCOLOR_LISTBOX || kind == CTLCOLOR_STATIC) {
    dc->SetTextColor(textColor_);
    dc->SetBkMode(TRANSPARENT);
    return backgroundBrush_;
  }
  return CNyUiDialog::OnCtlColor(dc, control, kind);
}

void CTMToolPropertyDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  if (state == WA_INACTIVE) {
    // When the dialog loses activation, the focus moves to the name field, away from whichever
    // control held it.
    if (CWnd* name = GetDlgItem(kToolNameId)) name->SetFocus();
  }
  CNyUiDialog::OnActivate(state, other, minimized);
}

void CTMToolPropertyDlg::OnContextMenu(CWnd*, CPoint point) {
  // The point is in screen coordinates, as is the swatch rectangle it is tested against, so no
  // conversion is needed. A menu asked for by keyboard arrives as (-1, -1), which normally lies
  // outside the swatch.
  onToolImageContextMenu(point);
}

void CTMToolPropertyDlg::onToolImageContextMenu(CPoint point) {
  if (tool_ == nullptr || swatch_.GetSafeHwnd() == nullptr) return;
  CRect swatch;
  swatch_.GetWindowRect(&swatch);
  if (!swatch.PtInRect(point)) return;
  // The catalog decides which picture operations this tool allows. With neither allowed the menu
  // stays empty and is not shown.
  const unsigned allowed = NyTcUiGetSupportedImageOperation(tool_);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  if ((allowed & kNyTcImageSet) != 0) {
    menu.AppendMenu(MF_STRING, kSetToolImageCommand, resourceString(kStrSetImage).c_str());
  }
  if ((allowed & kNyTcImageDelete) != 0) {
    menu.AppendMenu(MF_STRING, kDeleteToolImageCommand, resourceString(kStrDeleteImage).c_str());
  }
  // The choice comes back as a command message to this dialog, and the message map leads it to the
  // two handlers below.
  if (menu.GetMenuItemCount() > 0)
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CTMToolPropertyDlg::onSetToolImage() {
  NyTcUiPromptAndSetImage(tool_, this);
  // Without force the refresh shows the picture just chosen and generates one only if the list is
  // empty.
  updateToolSwatchImage(this, false);
}

void CTMToolPropertyDlg::onDeleteToolImage() {
  NyTcUiDeleteImage(tool_);
  // If the deletion leaves the list empty and not marked as holding user images, the refresh
  // generates the material's own picture.
  updateToolSwatchImage(this, false);
}

// The lock is taken before the dialog ends: a change that cannot be made is told, and the dialog
// stays open with the tool as it was.
void CTMToolPropertyDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (name_.IsEmpty()) {
    AfxMessageBox(resourceString(kStrEmptyName).c_str());
    return;
  }
  const CComPtr<IXMLDOMNode> data = toolDataOf(tool_);
  // A failed write returns before the name and description are set. A tool without data or without
  // an imported material skips this step.
  if (data != nullptr && !materialId_.isNull() && !writeMaterialIntoTool(data)) return;
  if (tool_ != nullptr) {
    tool_->SetName(name_.str());
    tool_->SetDescription(description_.str());
  }
  EndDialog(IDOK);
}

// Moves the editor's material into the side database, exports it as XML and puts that into the
// tool's data. The guard is held to the end, and each failure shows a message and returns false,
// which keeps the dialog open.
bool CTMToolPropertyDlg::writeMaterialIntoTool(IXMLDOMNode* toolData) {
  const MaterialOperationGuard guard;
  if (!guard.locked()) {
    AfxMessageBox(resourceString(kStrNotLocked).c_str());
    return false;
  }
  if (IAssetInstance* asset = editor_ != nullptr ? editor_->GetMaterial() : nullptr) {
    // The asset is renamed before it is stored, so the export carries the name and description
    // just typed.
    asset->setName(name_.str(), assetLanguage());
    asset->setDescription(description_.str());
    // The material is open for writing within this block alone, so it is closed again before the
    // export reads it.
    NyDbObjectPointer<NyDbMaterial> material(materialId_, NyDb::kForWrite);
    if (material) {
      material->setTorvMaterialData(asset, true);
      material->setTorvMaterialFlags(2);
    }
  }
  BSTR exported = nullptr;
  if (exportMaterialXmlById(materialId_, &exported) != 1) {
    SysFreeString(exported);
    AfxMessageBox(resourceString(kStrNotWritten).c_str());
    return false;
  }
  // The text is copied into a string of its own, which allows the exported one to be freed
  // straight after.
  const std::wstring text = replaceOpeningNamePlaceholder(exported, openingName_.str());
  SysFreeString(exported);
  if (writeToolXml(toolData, SysAllocString(text.c_str())) != 1) {
    AfxMessageBox(resourceString(kStrNotWritten).c_str());
    return false;
  }
  return true;
}

// The texture editor is created on the first call and handed to the dialog, whose destructor
// deletes it. Later calls reuse it and just place, show or hide it.
void showTextureEditorForToolDialog(CTMToolPropertyDlg* dialog, bool show) {
  if (dialog == nullptr) return;
  if (dialog->textureEditorPaletteSet() == nullptr) {
    if (materialPalettesCommand != nullptr && materialPalettesCommand->editorPalette() != nullptr) {
      // The materials palette gives up its own texture editor before the dialog's is created.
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
  // Worked out anew on each call from the dialog's current rectangle, so the editor follows a
  // dialog that was moved.
  const RECT place = textureEditorPlace(owner, GetSystemMetrics(SM_CXSCREEN), dialog->m_hWnd);
  dialog->textureEditorPaletteSet()->RestoreControlBar(static_cast<UINT>(-1), &place);
  // The frame is asked for a change just when the visibility differs from the one wanted.
  if (visible(dialog->textureEditorPaletteSet()) != show) {
    frame->ShowControlBar(dialog->textureEditorPaletteSet(), show ? TRUE : FALSE, FALSE);
  }
}

// Answers 1 when the tool has a picture to show and 0 otherwise. A picture is generated when none
// exists or when force is set.
int updateToolSwatchImage(CTMToolPropertyDlg* dialog, bool force) {
  NyTcTool* tool = toolOf(dialog);
  if (tool == nullptr) return 0;
  NyTcImageList* images = tool->GetImageList();
  if (images == nullptr) return 0;
  // Pictures supplied by the user are kept even under force. With two generated pictures and no
  // force the list is left alone; with an empty list one is generated.
  if ((images->GetOption() & NyTcImageList::kUserImages) == 0 && (force || images->GetImageCount() == 0)) {
    NyDbObjectPointer<NyDbMaterial> material(dialog->materialId(), NyDb::kForRead);
    if (material) {
      NyDbHostApplicationServices* services = nydbHostApplicationServices();
      const workingDatabaseRestorer restore{services->workingDatabase(), false};
      // The generator is given the material's name rather than its id, so the side database is
      // made the working one for the call. The restorer puts the previous one back at the end of
      // the block.
      services->setWorkingDatabase(material->database());
      const std::int32_t swatchValue = materialXdataValue(material.object(), kXdataLegacyRoot, 1070, 3);
      NyMtGenerateImage(material->name().c_str(), swatchValue, images);
    }
  }
  // Counted again because the generation may have been skipped or have produced nothing.
  if (images->GetImageCount() == 0) return 0;
  const NyTcImage* shown = images->GetImageOfSize(kShownSwatchSize);
  if (shown == nullptr) shown = images->GetImage(0);
  if (shown != nullptr && dialog->swatchPicture().GetSafeHwnd() != nullptr) {
    // The control hands back the bitmap it showed before, which is deleted here so that repeated
    // refreshes do not pile up bitmaps.
    if (HBITMAP old = dialog->swatchPicture().SetBitmap(bitmapOf(*shown))) DeleteObject(old);
  }
  return 1;
}
