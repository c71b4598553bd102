/*
 * Shows the sun inspector over the preview service's private database and re-renders the sky
 * preview as the sun changes. OnInitDialog sets the preview record's background, creates the
 * inspector, restores its layout and only then registers the page as the sun's reactor. A closed
 * sun comes back through objectClosed to propertyChanged, which enables the apply button and
 * rebuilds the image. The container answers the inspector from the page's mode and from the
 * service, which it looks up at each call. The layout is saved in OnDestroy, while OnOK or the
 * destructor, whichever comes first, detaches the page.
 */
#include "lighting/background/sun_sky_property_panel.h"

#include <string>

#include "core/host_helpers.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/persist_stream.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/document.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/scene/sun.h"
#include "hostapi/win/cursor.h"
#include "hostapi/win/text.h"
#include "lighting/background/background_preview_by_gs.h"
#include "lighting/background/image_ctrl.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/lighting_resources.h"
#include "lighting/working_database_scope.h"

namespace {

constexpr const wchar_t* kDialogName = L"RenSunSkyPropertyDlg";
constexpr const wchar_t* kStateKey = L"RenSunSkyPropertyPIState";
constexpr const wchar_t* kStateNode = L"RenSunSkyPropertyPIState";
constexpr unsigned kStrTitle = 2970;
constexpr UINT kApplyPreviewSun = 5;
constexpr double kTopToWholeRatio = 0.58;
constexpr BYTE kDialogStyle = 0;

// Whether the user's view is a perspective one: the drawing's, also while the properties read their
// values with the preview database as the working one.
bool inPerspective() {
  NyApDocManager* documents = nyDocManagerPtr();
  NyApDocument* document = documents == nullptr                        ? nullptr
                           : documents->mdiActiveDocument() != nullptr ? documents->mdiActiveDocument()
                                                                       : curDoc();
  NyDbDatabase* drawing = document != nullptr ? document->database() : nullptr;
  if (drawing == nullptr) return getIntSysVar(L"PERSPECTIVE") != 0;
  // The variable is read for the working database, so the drawing's is made the working one until
  // the return; otherwise the preview database's view could answer instead.
  const WorkingDatabaseScope working(drawing);
  return getIntSysVar(L"PERSPECTIVE") != 0;
}

CComPtr<IXMLDOMDocument> newDocument() {
  CComPtr<IXMLDOMDocument> document;
  if (FAILED(document.CoCreateInstance(CLSID_DOMDocument60))) return {};
  return document;
}

// The document's text as the memory stream it was saved into holds it; false on any failure.
bool savedText(IXMLDOMDocument* document, std::wstring& text) {
  CComPtr<IPersistStreamInit> persist;
  CComPtr<IStream> stream;
  if (FAILED(document->QueryInterface(&persist)) || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
      FAILED(persist->Save(stream, TRUE))) {
    return false;
  }
  // A seek of zero bytes from the current position moves nothing but returns the position, which
  // right after the save is the number of bytes written.
  std::uint64_t length = 0;
  HGLOBAL block = nullptr;
  // Global memory may be rounded up, so the block's size is only a lower check and the text's
  // length comes from the stream.
  if (FAILED(stream->Seek(0, STREAM_SEEK_CUR, &length)) || FAILED(GetHGlobalFromStream(stream, &block)) ||
      GlobalSize(block) < length) {
    return false;
  }
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  if (bytes == nullptr) return false;
  // Copied before the unlock, since the pointer holds only while the block is locked. The stream
  // was created to free the block on its release, so nothing is freed here.
  std::string narrow(bytes, static_cast<std::size_t>(length));
  GlobalUnlock(block);
  text = Korb::fromUtf8(narrow);
  return true;
}

}  // namespace

// The container.

bool NySunSkyPropertyPanel::CInspectorImp::isPhotometric() {
  const int units = getIntSysVar(L"LIGHTINGUNITS");
  return units == 1 || units == 2;
}

void NySunSkyPropertyPanel::CInspectorImp::propertyChanged() {
  NySunSkyPropertyPanel& page = page_;
  CWnd* parent = page.GetSafeHwnd() != nullptr ? page.GetParent() : nullptr;
  if (parent != nullptr) {
    // Enabled before the test of the active window, so a change that does not re-render at once
    // can still be applied.
    if (CWnd* apply = parent->GetDlgItem(kApplyPreviewSun); apply != nullptr) apply->EnableWindow(TRUE);
  }
  // Only the user's own page re-renders: a change made while another window is active waits.
  const HWND active = ::GetActiveWindow();
  if (active == nullptr ||
      (active != page.GetSafeHwnd() && (parent == nullptr || active != parent->GetSafeHwnd())))
    return;
  if (page.preview_ != nullptr) page.preview_->rebuildPreview();
  if (CLightGroupCtrl* group = page.inspector_.locationGroup(); group != nullptr) RefreshLocationText(*group);
}

// The service's database goes early when the lights' editor reactor releases it; the page then
// answers none rather than keep a pointer into it.
NyDbDatabase* NySunSkyPropertyPanel::CInspectorImp::database() {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::existing();
  // The page's pointer serves only as a flag, which OnDestroy clears; the address returned is the
  // one the service gives now.
  return page_.database_ != nullptr && service != nullptr ? service->privateDatabase() : nullptr;
}

int NySunSkyPropertyPanel::CInspectorImp::sunId(NyDbObjectId& id) {
  id = page_.sunId();
  return 0;
}

int NySunSkyPropertyPanel::CInspectorImp::openSun(NyDbObjectPointer<NyDbSun>& sun) {
  // A pointer that already holds an object counts as success, so a caller may pass the same one
  // again without a second open.
  if (sun.object() != nullptr) return 0;
  return sun.open(page_.sunId(), NyDb::kForRead);
}

bool NySunSkyPropertyPanel::CInspectorImp::backgroundType(unsigned& type) {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  return service != nullptr && service->previewBackgroundType(type);
}

// Works on the current viewport record of the preview database, not on the drawing's. Any type but
// the sky sets a null background, and so does a sky that cannot be made. Each path stores its
// outcome for lastBackgroundStatus, as the method itself returns nothing.
void NySunSkyPropertyPanel::CInspectorImp::setBackgroundType(unsigned type) {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  NyDbDatabase* database = service != nullptr ? service->privateDatabase() : nullptr;
  if (database == nullptr) {
    lastBackgroundStatus_ = Korb::eNoDatabase;
    return;
  }
  NyDbObjectPointer<NyDbViewportTableRecord> record(database->currentViewportTableRecordId(),
                                                    NyDb::kForWrite);
  if (!record) {
    lastBackgroundStatus_ = record.openStatus();
    return;
  }
  NyDbObjectId background;
  if (type == kSkyBackgroundType) {
    if (service->previewSkyBackgroundId().isNull() && service->ensureSkyBackground() != Korb::eOk) {
      background = NyDbObjectId::kNull;
    } else {
      background = service->previewSkyBackgroundId();
    }
  }
  lastBackgroundStatus_ = record->setBackground(background);
}

// Outside the sun and sky only mode the preview record gets the sky whatever the viewport shows;
// in that mode it follows the viewport's type.
void NySunSkyPropertyPanel::CInspectorImp::syncBackgroundType() {
  if (!sunAndSkyOnly()) {
    setBackgroundType(kSkyBackgroundType);
    return;
  }
  unsigned type = 0;
  GetViewportBackgroundType(type);
  setBackgroundType(type);
}

// In the sun and sky only mode the entries are 0 for no sky, 1 for the sky and 2 for the sky with
// illumination, and outside a perspective view just the first is left. In the other mode there is
// no entry for no sky, which leaves two.
unsigned NySunSkyPropertyPanel::CInspectorImp::skyStatusCount() {
  if (sunAndSkyOnly()) return inPerspective() ? 3 : 1;
  return 2;
}

bool NySunSkyPropertyPanel::CInspectorImp::isSkyStatusReadOnly() {
  return sunAndSkyOnly() && !inPerspective();
}

// The counterpart of typeFromSkyStatusIndex. A sky with illumination is index 2 in the sun and sky
// only mode with a perspective view, and index 1 in the other mode. There a type other than the
// sky has no entry, and -1 as an unsigned marks that.
unsigned NySunSkyPropertyPanel::CInspectorImp::skyStatusIndexFromType(int type, bool illumination) {
  const bool sky = type == static_cast<int>(kSkyBackgroundType);
  if (sunAndSkyOnly()) {
    if (!inPerspective() || !sky) return 0;
    return illumination ? 2 : 1;
  }
  return sky ? (illumination ? 1 : 0) : static_cast<unsigned>(-1);
}

// In the sun and sky only mode first is 1, so index 2 gives the sky with illumination set; in the
// other mode index 1 does. An index beyond the list leaves both outputs as the caller set them,
// and the entry for no sky leaves the illumination alone.
void NySunSkyPropertyPanel::CInspectorImp::typeFromSkyStatusIndex(int index, unsigned& type,
                                                                  bool& illumination) {
  const int first = sunAndSkyOnly() ? 1 : 0;  // the index of "sky background"
  if (sunAndSkyOnly() && index == 0) {
    type = 0;
  } else if (index == first || index == first + 1) {
    type = kSkyBackgroundType;
    illumination = index == first + 1;
  }
}

// The page.

BEGIN_MESSAGE_MAP(NySunSkyPropertyPanel, CNyUiDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

NySunSkyPropertyPanel::NySunSkyPropertyPanel()
    : CNyUiDialog(kTemplateId), container_(*this), inspector_(kDialogStyle) {}

// Covers a page that goes without OnOK; after OnOK the service pointer is null and the call does
// nothing.
NySunSkyPropertyPanel::~NySunSkyPropertyPanel() {
  detachFromService();
}

void NySunSkyPropertyPanel::detachFromService() {
  if (service_ == nullptr) return;
  // The kept pointer is compared with the existing service before it is used, as the service may
  // have gone since OnInitDialog. The mode changes only when setSunReactorAttached answers true,
  // the same test that guards the switch to preview mode.
  if (NySkyBgPreviewSrv::existing() == service_ && service_->setSunReactorAttached(0))
    service_->setMode(NyDovraneDbService::kDocumentMode);
  service_ = nullptr;
}

BOOL NySunSkyPropertyPanel::OnInitDialog() {
  const CWaitCursor wait;
  SetDialogName(kDialogName);
  CNyUiDialog::OnInitDialog();
  SetWindowText(lightingString(kStrTitle).c_str());
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  database_ = service != nullptr ? service->privateDatabase() : nullptr;
  // Done before the inspector is created, so its properties find the preview record's background
  // already set.
  container_.syncBackgroundType();
  if (service != nullptr) {
    if (service->previewSkyBackgroundId().isNull() && service->ensureSkyBackground() != Korb::eOk) {
      skyId_ = NyDbObjectId::kNull;
    } else {
      skyId_ = service->previewSkyBackgroundId();
    }
  }
  if (preview_ != nullptr) ResetImageCtrlImage(preview_);
  inspector_.Create(this, &container_, CRect(10, 10, 100, 100), kTopToWholeRatio);
  loadState();
  layOut();
  // Sizes that arrive before this point are ignored by OnSize, because the inspector it would lay
  // out may not exist yet.
  initialised_ = true;
  if (service != nullptr) {
    service->setSunReactor(this);
    service_ = service;
    if (service->setSunReactorAttached(1)) service->setMode(NyDovraneDbService::kPreviewMode);
  }
  // The image is rebuilt only when the preview accepted the background, which it tells with 0.
  if (preview_ != nullptr && preview_->setBackgroundId(skyId_) == 0) preview_->rebuildPreview();
  return TRUE;
}

NyDbObjectId NySunSkyPropertyPanel::sunId() const {
  NyDbObjectId id;
  if (NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::existing(); service != nullptr)
    service->previewSunId(id);
  return id;
}

void NySunSkyPropertyPanel::layOut() {
  CRect client;
  GetClientRect(&client);
  // The top is carried over from the previous rectangle while the other edges follow the client
  // area; the group below fills what lies under that top.
  pageRect_ = {0, pageRect_.top, client.Width(), client.Height()};
  CRyUiCoupledGroupCtrl* group = inspector_.coupledGroup();
  if (group == nullptr || group->GetSafeHwnd() == nullptr) return;
  group->SetWindowPos(nullptr, 0, pageRect_.top, client.Width(), client.Height() - pageRect_.top,
                      SWP_NOZORDER);
}

void NySunSkyPropertyPanel::OnSize(UINT type, int width, int height) {
  CNyUiDialog::OnSize(type, width, height);
  if (initialised_) layOut();
}

void NySunSkyPropertyPanel::loadState() {
  INyPiPropertyInspector* control = inspector_.inspector();
  if (control == nullptr) return;
  CString text;
  if (GetDialogData(kStateKey, text)) {
    CComPtr<IXMLDOMDocument> document = newDocument();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    CComPtr<IXMLDOMNode> node;
    // Success codes alone are not enough: loadXML tells a parse failure through its flag, and
    // selectSingleNode returns S_FALSE, which is a success code, when nothing matches.
    if (document && SUCCEEDED(document->loadXML(CComBSTR(text.GetString()), &loaded)) &&
        loaded == VARIANT_TRUE && document->selectSingleNode(CComBSTR(kStateNode), &node) == S_OK && node) {
      control->LoadOptions(node);
      return;  // a node found counts as loaded, whatever the control made of it
    }
  }
  LoadDefaultInspectorOptions(inspector_);
}

// The control writes its options into a node of a fresh empty document, which is then stored as
// text. Storing comes last, so a failure at any earlier step leaves the previously kept state in
// place.
void NySunSkyPropertyPanel::saveState() {
  INyPiPropertyInspector* control = inspector_.inspector();
  if (control == nullptr) return;
  CComPtr<IXMLDOMDocument> document = newDocument();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  CComPtr<IXMLDOMNode> node;
  if (!document || FAILED(document->loadXML(CComBSTR(Korb::fromUtf8(kSunSkyPanelEmptyState)), &loaded)) ||
      loaded != VARIANT_TRUE || document->selectSingleNode(CComBSTR(kStateNode), &node) != S_OK || !node ||
      FAILED(control->SaveOptions(node))) {
    return;
  }
  std::wstring text;
  if (savedText(document, text)) SetDialogData(kStateKey, text.c_str());
}

void NySunSkyPropertyPanel::OnDestroy() {
  // Saved first, while the inspector control still exists to write its options.
  saveState();
  if (preview_ != nullptr) preview_->releasePreview();
  database_ = nullptr;
  CNyUiDialog::OnDestroy();
}

void NySunSkyPropertyPanel::OnOK() {
  // Detached before Enter is passed on, so the page no longer reacts to the sun while the dialog
  // handles the key.
  detachFromService();
  // Ending the page would only hide it inside the background dialog: Enter confirms the dialog.
  if (GetParent() != nullptr) {
    passOkKeyToDialog(*this);
    return;
  }
  CNyUiDialog::OnOK();
}

void NySunSkyPropertyPanel::objectGoodbye(const NyDbObject* object) {
  // The cast gives null for an object that is not a sun, and such a goodbye is ignored.
  if (NyDbSun* sun = NyDbSun::cast(object); sun != nullptr) sun->removeReactor(this);
}

void NySunSkyPropertyPanel::objectClosed(const NyDbObjectId& /*objectId*/) {
  container_.propertyChanged();
}
