/*
 * Shows materials beside layers and turns drags between the two lists into layer materials.
 * OnInitDialog builds the columns, then the image list, then the materials and last the layers,
 * each step using what the one before left: images_ and materialTable_ tie a material's name to
 * its swatch. A drag runs through OnBeginDrag, OnMouseMove and OnLButtonUp, which share
 * draggedRow_, hoverRow_ and dragging_, and ends in DropMaterialOnLayer, which changes only the
 * list. The database is written when OnApply has ApplyLayerMaterials read the rows back.
 */
#include "materials/mat_attach_dialog.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "core/doc_lock.h"
#include "core/dovrane.h"
#include "core/resource_handle_switch.h"
#include "core/resource_string.h"
#include "core/static_resource_library.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/reserved_strings.h"
#include "hostapi/ed/document.h"
#include "hostapi/mfc/pointer.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/atl_image.h"
#include "hostapi/win/gdiplus.h"
#include "hostapi/win/resource_bitmap.h"
#include "materials/mat_non_prop_change_observer.h"
#include "materials/swatch_image.h"

// A dictionary entry noted while the dictionary is open, so that the materials can be opened and
// rendered after it is let go. The name is the one to display, which for the global material is
// the localised one.
struct CMatAttachDlg::KeptMaterial {
  NyDbObjectId id;
  std::wstring name;
};

namespace {

constexpr unsigned kMaterialsHeading = 1215;
constexpr unsigned kLayerHeading = 1216;
constexpr unsigned kMaterialHeading = 1217;
constexpr UINT kDetachIconBitmap = 1175;
constexpr UINT kDragCursor = 20002;
constexpr DWORD kListExtendedStyles = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_INFOTIP;
constexpr UINT kHoverState = LVIS_FOCUSED | LVIS_SELECTED | LVIS_DROPHILITED | 0x20;

// The rules the host dialog resizes the controls by: the lists share the width, the buttons keep to
// the right half and the bottom.
constexpr NyUiResizeRule kResizeRules[] = {
    {1154, 16, 50}, {1154, 32, 100}, {1150, 1, 50},  {1150, 16, 50},  {1150, 32, 100}, {1152, 1, 50},
    {20003, 1, 50}, {20003, 2, 100}, {20004, 1, 50}, {20004, 2, 100}, {1153, 1, 50},   {1153, 2, 100},
};

// Falls back to the static resource library both when there is no application object and when its
// library has no handle.
HINSTANCE moduleResources() {
  Dovrane* app = dovraneApp();
  HINSTANCE instance = app != nullptr ? app->resourceLibrary().getResourceLibrary() : nullptr;
  return instance != nullptr ? instance : staticResourceLibrary().getResourceLibrary();
}

// The lists show this name, while the dictionary is searched by the unlocalised one;
// ApplyLayerMaterials translates back.
std::wstring localizedGlobal() {
  return nydbGetReservedString(NyDb::kGlobal, true);
}

// The sizes are compared first because std::equal is given no end for b and would run past a
// shorter string.
bool equalsNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(x) == std::towlower(y);
         });
}

// Goes by window class, so a list view outside this dialog passes too; callers that need a certain
// list must compare the handle as well.
bool isListControl(HWND window) {
  wchar_t name[64] = {};
  return window != nullptr && GetClassNameW(window, name, 64) > 0 && equalsNoCase(name, WC_LISTVIEW);
}

int clientWidth(const CWnd& window) {
  CRect client;
  window.GetClientRect(&client);
  return client.Width();
}

// A bitmap stretched to the size, or null.
HBITMAP stretched(HBITMAP source, SIZE size) {
  // The CImage takes over the source bitmap and deletes it on return, so the caller must not use
  // or free it afterwards. The stretched bitmap is detached and belongs to the caller.
  ATL::CImage picture;
  picture.Attach(source);
  ATL::CImage target;
  if (picture.IsNull() || !target.Create(size.cx, size.cy, 32)) return nullptr;
  HDC dc = target.GetDC();
  SetStretchBltMode(dc, HALFTONE);
  picture.StretchBlt(dc, 0, 0, size.cx, size.cy, 0, 0, picture.GetWidth(), picture.GetHeight());
  target.ReleaseDC();
  return target.Detach();
}

// A black picture of the size: the place of a swatch that could not be rendered, so that every
// material row keeps its own image index.
HBITMAP blankPicture(SIZE size) {
  ATL::CImage blank;
  return blank.Create(size.cx, size.cy, 32) ? blank.Detach() : nullptr;
}

// The key of the id in the material dictionary of the id's database, or empty.
std::wstring materialNameOf(const NyDbObjectId& id) {
  // Searches by id through all entries, since the dictionary is keyed by name. Empty stands for no
  // database, a dictionary that would not open, or an id that is not in it.
  NyDbDatabase* database = id.database();
  if (database == nullptr) return {};
  NyDbObjectPointer<NyDbDictionary> materials(database->materialDictionaryId(), NyDb::kForRead);
  if (materials.openStatus() != Korb::eOk) return {};
  for (auto entry = materials->newIterator(); !entry->done(); entry->next()) {
    if (entry->objectId() == id) return entry->name();
  }
  return {};
}

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CMatAttachDlg, CNyUiDialog)
  ON_BN_CLICKED(1153, &CMatAttachDlg::OnHelpButton)
  ON_BN_CLICKED(20004, &CMatAttachDlg::OnCancelButton)
  ON_BN_CLICKED(20003, &CMatAttachDlg::OnApply)
  ON_NOTIFY(LVN_BEGINDRAG, 1154, &CMatAttachDlg::OnBeginDrag)
  ON_MESSAGE(WM_MOUSEMOVE, &CMatAttachDlg::OnMouseMove)
  ON_MESSAGE(WM_LBUTTONUP, &CMatAttachDlg::OnLButtonUp)
  ON_WM_SIZE()
END_MESSAGE_MAP()
// clang-format on

CMatAttachDlg::CMatAttachDlg() : CNyUiDialog(kDialogId, nullptr) {}

CMatAttachDlg::~CMatAttachDlg() {
  // Each observer takes itself off its asset when destroyed. That has to happen while the image
  // list and list controls it points to still exist, or a later asset change would reach a dead
  // dialog.
  observers_.clear();
  sizeGripBitmap_.DeleteObject();
}

void CMatAttachDlg::DoDataExchange(CDataExchange* dx) {
  CNyUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kLayerListId, layerList_);
  DDX_Control(dx, kMaterialListId, materialList_);
  DDX_Control(dx, kStaticId, static_);
}

BOOL CMatAttachDlg::OnInitDialog() {
  SetDialogName(L"Material::MatAttachDialog");
  // The base call runs the data exchange that attaches the list controls to their windows;
  // columns, images and rows can be added only after it.
  CNyUiDialog::OnInitDialog();
  sizeGripBitmap_.Attach(LoadBitmap(nullptr, OBM_SIZE));
  sizeGripBitmap_.GetBitmap(&sizeGripSize_);
  if (sizeGrip_.Create(WC_STATIC, L"", WS_CHILD | WS_VISIBLE | SS_BITMAP,
                       CRect(0, 0, sizeGripSize_.bmWidth, sizeGripSize_.bmHeight), this, kSizeGripId)) {
    sizeGrip_.SetBitmap(sizeGripBitmap_);
    placeSizeGrip();
    sizeGrip_.ShowWindow(SW_SHOW);
    // Set only once the grip window exists, because OnSize may be called earlier and would
    // otherwise move a window that is not there.
    initialised_ = true;
  }
  {
    const ResourceHandleSwitch resources(moduleResources());
    for (const NyUiResizeRule& rule : kResizeRules) AddResizeRule(rule.controlId, rule.flags, rule.percent);
  }
  insertColumns();
  makeImageList();
  // Without a working database both lists stay empty. Materials go first because listLayers looks
  // up each layer's swatch in the table that listMaterials fills.
  if (nydbHostApplicationServices()->workingDatabase() != nullptr) {
    listMaterials();
    listLayers();
  }
  dragging_ = 0;
  draggedRow_ = -1;
  hoverRow_ = -1;
  for (CMaterialListCtrl* list : {&layerList_, &materialList_}) {
    list->SetExtendedStyle(list->GetExtendedStyle() | kListExtendedStyles);
    list->SetHoverTime(100);
    list->EnableToolTips(TRUE);
  }
  SetContextHelpPrefix(L"MTRL");
  SetHelpTag(L"MaterialAttachmentOptionsDialog");
  return TRUE;
}

// Keeps the grip in the bottom right corner of the client area; it runs once at start and again
// after each resize.
void CMatAttachDlg::placeSizeGrip() {
  CRect client;
  GetClientRect(&client);
  sizeGrip_.SetWindowPos(nullptr, client.right - sizeGripSize_.bmWidth,
                         client.bottom - sizeGripSize_.bmHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CMatAttachDlg::insertColumns() {
  const int layerWidth = clientWidth(layerList_);
  // The last computed width takes up the rounding, so the four columns fill the list exactly: at
  // 400 pixels a sixth is 66 and the widths are 1, 198, 69 and 132.
  const int sixth = layerWidth / 6;
  layerList_.InsertColumn(0, L"", LVCFMT_LEFT, 1);
  layerList_.InsertColumn(1, resourceString(kMaterialHeading).c_str(), LVCFMT_LEFT, 3 * sixth);
  layerList_.InsertColumn(2, L"", LVCFMT_LEFT, layerWidth - 5 * sixth - 1);
  layerList_.InsertColumn(3, resourceString(kLayerHeading).c_str(), LVCFMT_LEFT, 2 * sixth);
  // Shown from left to right as layer, material, detach icon and the one-pixel column 0. Only the
  // display order changes; the code goes on addressing cells by the inserted numbers, 3 for the
  // layer and 1 for the material.
  int order[] = {3, 1, 2, 0};
  layerList_.SetColumnOrderArray(4, order);
  const int materialWidth = clientWidth(materialList_);
  const int fifth = materialWidth / 5;
  materialList_.InsertColumn(0, L"", LVCFMT_LEFT, fifth);
  materialList_.InsertColumn(1, resourceString(kMaterialsHeading).c_str(), LVCFMT_LEFT,
                             materialWidth - fifth);
}

// Must run before any material is listed: it sets iconSize_, which the swatches are rendered at,
// and fills image 0, the detach icon. At 144 DPI the scale is 1.5 and an icon is 48 pixels square.
void CMatAttachDlg::makeImageList() {
  const double scaleX = GetDpiForWindow(m_hWnd) / 96.0;
  const double scaleY = GetDpiForWindow(m_hWnd) / 96.0;
  iconSize_ = {LONG(std::lround(scaleX * 32)), LONG(std::lround(scaleY * 32))};
  images_.Create(iconSize_.cx, iconSize_.cy, ILC_COLOR32, 5, 5);
  if (HBITMAP icon = stretched(LoadBitmap(moduleResources(), kDetachIconBitmap), iconSize_)) {
    const std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromHBITMAP(icon, nullptr));
    HBITMAP opaque = nullptr;
    // Flattens the icon onto opaque black. The image list copies what it is given, so both bitmaps
    // are deleted here.
    if (picture->GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &opaque) == Gdiplus::Ok) {
      images_.Add(opaque, RGB(0, 0, 0));
      DeleteObject(opaque);
    }
    DeleteObject(icon);
  }
  // The swatch of material row i is image i + 1 whether or not the icon could be had.
  if (images_.GetImageCount() == 0) {
    HBITMAP blank = blankPicture(iconSize_);
    images_.Add(blank, RGB(0, 0, 0));
    DeleteObject(blank);
  }
  layerList_.SetImageList(&images_, LVSIL_SMALL);
  materialList_.SetImageList(&images_, LVSIL_SMALL);
}

// Fills the material list and materialTable_. ByLayer and ByBlock are left out, as they refer to a
// material elsewhere and are none themselves.
void CMatAttachDlg::listMaterials() {
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  std::vector<KeptMaterial> kept;
  {
    NyDbObjectPointer<NyDbDictionary> materials(database->materialDictionaryId(), NyDb::kForRead);
    if (materials.openStatus() != Korb::eOk) return;
    for (auto entry = materials->newIterator(); !entry->done(); entry->next()) {
      std::wstring name = entry->name();
      if (name.empty() || nydbIsReservedString(name.c_str(), NyDb::kByLayer) ||
          nydbIsReservedString(name.c_str(), NyDb::kByBlock)) {
        continue;
      }
      if (nydbIsReservedString(name.c_str(), NyDb::kGlobal)) name = localizedGlobal();
      kept.push_back({entry->objectId(), name});
    }
  }
  std::size_t longest = 0;
  int row = 0;
  for (const KeptMaterial& material : kept) {
    longest = std::max(longest, material.name.size());
    NyDbObjectPointer<NyDbMaterial> opened(material.id, NyDb::kForRead);
    // A material that will not open takes neither a row nor an image, so the numbering has no
    // gaps: if the third of four fails, the fourth gets row 2 and image 3.
    if (opened.openStatus() != Korb::eOk) continue;
    const int image = row + 1;
    addSwatch(material, image);
    if (material.id == database->globalMaterial()) {
      layerList_.setGlobalImageIndex(image);
      materialList_.setGlobalImageIndex(image);
    }
    // The table holds the displayed name, so later lookups must use the localised name for the
    // global material.
    materialTable_.emplace_back(material.name, image);
    // The row data is also read through the item's pointer on a drop, so each row needs its own
    // MaterialRowData.
    materialList_.InsertItem(LVIF_IMAGE | LVIF_PARAM, row, nullptr, 0, 0, image,
                             reinterpret_cast<LPARAM>(new MaterialRowData{material.name, L""}));
    materialList_.SetItemText(row, 1, material.name.c_str());
    ++row;
  }
  // A longest name of 20 characters asks for 196 pixels. The column is only widened, never
  // narrowed below its share of the list.
  const int wanted = int(8 * longest + 36);
  if (materialList_.GetColumnWidth(1) < wanted) materialList_.SetColumnWidth(1, wanted);
}

// Adds exactly one image whatever happens, a blank one if no swatch came out; a missing image
// would shift the swatches of all later rows. The index must be the one the new image will get,
// because the observer later replaces the picture there.
void CMatAttachDlg::addSwatch(const KeptMaterial& material, int index) {
  NyDbObjectPointer<NyDbMaterial> opened(material.id, NyDb::kForRead);
  ATL::CImage swatch;
  if (Dovrane* app = dovraneApp(); app != nullptr && app->getSwatchRenderer() != nullptr) {
    if (auto* asset = opened->getTorvMaterialData()) {
      observers_.push_back(
          std::make_unique<MatNonPropChangeObserver>(asset, &images_, &layerList_, &materialList_, index));
    }
    renderAssetSwatch(nullptr, opened->lookAsset(), std::uint32_t(iconSize_.cx), std::uint32_t(iconSize_.cy),
                      swatch);
  }
  HBITMAP picture = swatch.IsNull() ? blankPicture(iconSize_) : swatch.Detach();
  images_.Add(picture, nullptr);
  DeleteObject(picture);
}

// Lists the layers whose material has a name in the dictionary. Row numbers advance only for
// layers listed, so they stay without gaps when others are skipped.
void CMatAttachDlg::listLayers() {
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  NyDbObjectPointer<NyDbLayerTable> layers(database->layerTableId(), NyDb::kForRead);
  if (layers.openStatus() != Korb::eOk) return;
  int row = 0;
  for (auto entry = layers->newIterator(); !entry->done(); entry->step()) {
    NyDbObjectId layerId;
    entry->getRecordId(layerId);
    NyDbObjectPointer<NyDbLayerTableRecord> layer(layerId, NyDb::kForRead);
    if (layer.openStatus() != Korb::eOk || layer->name().empty()) continue;
    const NyDbObjectId materialId = layer->materialId();
    std::wstring material = materialNameOf(materialId);
    if (material.empty()) continue;
    const bool global = materialId == database->globalMaterial();
    // The name has to match the localised one in materialTable_, or the global material's swatch
    // would not be found below.
    if (global) material = localizedGlobal();
    layerList_.InsertItem(LVIF_PARAM, row, nullptr, 0, 0, -1,
                          reinterpret_cast<LPARAM>(new MaterialRowData{material, layer->name()}));
    layerList_.SetItemText(row, 3, layer->name().c_str());
    const auto listed = std::find_if(materialTable_.begin(), materialTable_.end(),
                                     [&](const auto& entry) { return entry.first == material; });
    // A layer whose material has no row in the material list keeps an empty material cell; it is
    // still listed.
    if (listed != materialTable_.end()) {
      layerList_.SetItem(row, 1, LVIF_TEXT | LVIF_IMAGE, material.c_str(), listed->second, 0, 0, 0);
    }
    if (!global) showDetachIcon(row);
    ++row;
  }
}

// The row must already be inserted, since the zone is measured from its cell. Image 0 is the
// detach icon, and the zone is handed to the list control together with the row it belongs to.
void CMatAttachDlg::showDetachIcon(int row) {
  layerList_.SetItem(row, CMaterialListCtrl::kDetachColumn, LVIF_IMAGE, nullptr, 0, 0, 0, 0);
  CRect cell;
  layerList_.GetSubItemRect(row, CMaterialListCtrl::kDetachColumn, LVIR_BOUNDS, cell);
  layerList_.addDetachZone(cell, row);
}

// Starts a drag from the material list. Old highlights are cleared so that just the dragged row is
// marked, and the mouse is captured so that moves and the release come to the dialog even over its
// child lists.
void CMatAttachDlg::OnBeginDrag(NMHDR* notice, LRESULT* result) {
  *result = 0;
  draggedRow_ = reinterpret_cast<NMLISTVIEW*>(notice)->iItem;
  dragging_ = 1;
  hoverRow_ = -1;
  dragSource_ = &materialList_;
  dragTarget_ = &layerList_;
  for (int row = 0; row < materialList_.GetItemCount(); ++row)
    materialList_.SetItemState(row, 0, LVIS_DROPHILITED);
  materialList_.SetItemState(draggedRow_, LVIS_DROPHILITED, LVIS_DROPHILITED);
  materialList_.RedrawItems(draggedRow_, draggedRow_);
  ::SetCapture(m_hWnd);
}

LRESULT CMatAttachDlg::OnMouseMove(WPARAM keys, LPARAM point) {
  if (dragging_ != 0) {
    POINT cursor;
    // The window under the pointer is looked up from the screen position, because with the mouse
    // captured the messages no longer tell which window that is.
    GetCursorPos(&cursor);
    HWND under = WindowFromPoint(cursor);
    if (isListControl(under)) {
      SetCursor(LoadCursorW(moduleResources(), MAKEINTRESOURCEW(kDragCursor)));
      if (under == layerList_.m_hWnd) {
        // The old row loses its highlight before the new hit test. Over empty space the test gives
        // -1, and a release there drops nothing.
        if (hoverRow_ >= 0) {
          layerList_.SetItemState(hoverRow_, 0, LVIS_DROPHILITED);
          layerList_.RedrawItems(hoverRow_, hoverRow_);
        }
        POINT client = cursor;
        ::ScreenToClient(layerList_.m_hWnd, &client);
        hoverRow_ = layerList_.HitTest(CPoint(client.x, client.y));
        if (hoverRow_ >= 0) {
          layerList_.SetItemState(hoverRow_, kHoverState, kHoverState);
          layerList_.RedrawItems(hoverRow_, hoverRow_);
        }
      }
    } else {
      SetCursor(LoadCursorW(nullptr, IDC_NO));
    }
  }
  return DefWindowProcW(m_hWnd, WM_MOUSEMOVE, keys, point);
}

// Ends a drag, and clears the drop highlights in both lists on any button release the dialog gets.
LRESULT CMatAttachDlg::OnLButtonUp(WPARAM keys, LPARAM point) {
  for (CMaterialListCtrl* list : {&layerList_, &materialList_}) {
    for (int row = 0; row < list->GetItemCount(); ++row) list->SetItemState(row, 0, LVIS_DROPHILITED);
    // An empty list would give a last row of -1, hence the lower bound of 0.
    list->RedrawItems(0, std::max(0, list->GetItemCount() - 1));
  }
  POINT cursor;
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  if (dragging_ != 0) {
    ReleaseCapture();
    dragging_ = 0;
    // hoverRow_ keeps its last value after the pointer leaves the layer list. A release over any
    // other list view therefore picks the material list as target, which DropMaterialOnLayer turns
    // away as being the source itself.
    if (isListControl(under) && hoverRow_ != -1) {
      dragTarget_ = under == layerList_.m_hWnd ? &layerList_ : &materialList_;
      DropMaterialOnLayer(&materialList_, dragTarget_);
    }
  }
  if (under != nullptr) ::SetFocus(under);
  return DefWindowProcW(m_hWnd, WM_LBUTTONUP, keys, point);
}

// Puts the dragged material into the row under the pointer, in the list only; the layer itself
// changes on Apply. It needs a single selected row in the source.
void CMatAttachDlg::DropMaterialOnLayer(CMaterialListCtrl* source, CMaterialListCtrl* target) {
  if (source->GetSelectedCount() != 1 || draggedRow_ < 0) return;
  const std::wstring name = source->GetItemText(draggedRow_, 1).GetString();
  if (source == target) return;
  const auto listed = std::find_if(materialTable_.begin(), materialTable_.end(),
                                   [&](const auto& entry) { return entry.first == name; });
  if (listed != materialTable_.end()) {
    target->SetItem(hoverRow_, 1, LVIF_TEXT | LVIF_IMAGE, name.c_str(), listed->second, 0, 0, 0);
    // The row's data has to follow the text, so that both name the same material.
    if (auto* data = reinterpret_cast<MaterialRowData*>(target->GetItemData(hoverRow_))) data->first = name;
  }
  // The global material has no detach icon, as in listLayers, so its row gets no new zone.
  if (equalsNoCase(name, localizedGlobal())) {
    target->SetItem(hoverRow_, CMaterialListCtrl::kDetachColumn, LVIF_IMAGE, nullptr, -1, 0, 0, 0);
    return;
  }
  target->SetItem(hoverRow_, CMaterialListCtrl::kDetachColumn, LVIF_IMAGE, nullptr, 0, 0, 0, 0);
  CRect cell;
  target->GetSubItemRect(hoverRow_, CMaterialListCtrl::kDetachColumn, LVIR_BOUNDS, cell);
  target->addDetachZone(cell, hoverRow_);
}

void CMatAttachDlg::OnApply() {
  ApplyLayerMaterials();
  CNyUiDialog::OnOK();
}

// Writes the listed material of each row to its layer, under a write lock on the document; without
// the lock nothing is written. Rows are first copied to name pairs, then each pair is resolved to
// ids. A pair whose material or layer is not found is passed over and the rest still go through.
void CMatAttachDlg::ApplyLayerMaterials() {
  NyApDocument* document = nyDocManagerPtr()->curDocument();
  NyDbDatabase* database = document != nullptr ? document->database() : nullptr;
  if (database == nullptr) return;
  DocLock lock;
  if (lock.lock(document, NyAp::kWrite, nullptr, nullptr) != Korb::eOk) return;
  for (int row = 0; row < layerList_.GetItemCount(); ++row) {
    std::wstring material = layerList_.GetItemText(row, 1).GetString();
    // The dictionary is searched by the unlocalised name, so the displayed one is swapped back
    // before the lookup.
    if (equalsNoCase(material, localizedGlobal())) material = nydbGetReservedString(NyDb::kGlobal, false);
    pendingLayerMaterials_.emplace_back(layerList_.GetItemText(row, 3).GetString(), material);
  }
  for (const auto& [layerName, materialName] : pendingLayerMaterials_) {
    NyDbObjectId materialId;
    NyDbObjectId layerId;
    {
      NyDbObjectPointer<NyDbDictionary> materials(database->materialDictionaryId(), NyDb::kForRead);
      if (materials.openStatus() != Korb::eOk ||
          materials->getAt(materialName.c_str(), materialId) != Korb::eOk) {
        continue;
      }
    }
    {
      NyDbObjectPointer<NyDbLayerTable> layers(database->layerTableId(), NyDb::kForRead);
      if (layers.openStatus() != Korb::eOk || layers->getAt(layerName.c_str(), layerId) != Korb::eOk)
        continue;
    }
    // By now the blocks above have released the dictionary and the layer table; only the one layer
    // record is open for writing.
    NyDbObjectPointer<NyDbLayerTableRecord> layer(layerId, NyDb::kForWrite);
    if (layer.openStatus() == Korb::eOk) layer->setMaterialId(materialId);
  }
}

void CMatAttachDlg::OnSize(UINT type, int width, int height) {
  CNyUiDialog::OnSize(type, width, height);
  if (initialised_) placeSizeGrip();
}

// Changes made in the lists are simply dropped, as nothing reaches the database before Apply.
void CMatAttachDlg::OnCancelButton() {
  OnCancel();
}

void CMatAttachDlg::OnHelpButton() {
  OnDialogHelp();
}
