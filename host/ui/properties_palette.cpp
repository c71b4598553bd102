// The properties palette: a palette set of the frame titled "PROPERTIES", made when first shown,
// showing the properties of the pick-first set's objects and following that set.
#include "hostapi/ui/properties_palette.h"

#include <map>
#include <vector>

#include "host/com/class_registry.h"
#include "host/com/ref_counted.h"
#include "host/ed/selection_sets.h"
#include "host/testkit/event_log.h"
#include "host/ui/object_properties.h"
#include "host/ui/palette_report.h"
#include "host/ui/properties_palette_view.h"
#include "host/ui/property_inspector_control.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/editor.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/ui/property_inspector.h"

namespace Korb {
namespace {

// A COM object registered for the palette's class id shows or hides a single palette set, which is
// built on the first request and then reused through thePalette. The set stacks a caption above a
// hosted property inspector control. When the pick-first set changes, an editor reactor calls
// fill, which writes the caption and hands the inspector a property manager, or clears it when the
// objects share no rows. Window destruction ends in PostNcDestroy, which unhooks the reactor, lets
// go of the inspector and deletes the object. The functions at the end give read access to the
// live palette.
constexpr int kCaptionHeight = 20;
constexpr const wchar_t* kTitle = L"PROPERTIES";

CComVariant emptyArray() {
  CComVariant empty;
  empty.vt = VT_ARRAY | VT_VARIANT;
  empty.parray = SafeArrayCreateVector(VT_VARIANT, 0, 0);
  return empty;
}

// The managers argument of the inspector: one array holding one array holding the manager.
CComVariant managersOf(IUnknown* manager) {
  // SafeArrayPutElement stores a copy of the VARIANT, so the locals free their own contents on
  // return while the outer array keeps its own reference to the manager.
  CComVariant element(manager);
  CComVariant inner;
  inner.vt = VT_ARRAY | VT_VARIANT;
  inner.parray = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  LONG first = 0;
  if (inner.parray != nullptr) SafeArrayPutElement(inner.parray, &first, &element);
  CComVariant outer;
  outer.vt = VT_ARRAY | VT_VARIANT;
  outer.parray = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  if (outer.parray != nullptr) SafeArrayPutElement(outer.parray, &first, &inner);
  return outer;
}

// "Light" for one kind of object, with the count when there are several; "All (n)" for mixed kinds.
std::wstring captionOf(const std::vector<NyDbObjectId>& objects) {
  if (objects.empty()) return L"No selection";
  std::map<std::wstring, int> kinds;
  for (const NyDbObjectId& id : objects) {
    // An object that can't be opened still counts, under the kind "Object", so the total matches
    // the selection.
    NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead);
    std::wstring kind = object.openStatus() == Korb::eOk ? object->isA()->name() : L"Object";
    // Class names lose their prefix here: NyDbLight becomes "Light". Two lights then give "Light
    // (2)", a light and a line give "All (2)".
    if (kind.rfind(L"NyDb", 0) == 0) kind.erase(0, 4);
    ++kinds[kind];
  }
  const std::wstring name = kinds.size() == 1 ? kinds.begin()->first : L"All";
  return objects.size() == 1 && kinds.size() == 1 ? name
                                                  : name + L" (" + std::to_wstring(objects.size()) + L")";
}

class PropertiesPaletteSet;
// Set by make once the content exists and reset in PostNcDestroy, so it doesn't outlive the object
// it points to.
PropertiesPaletteSet* thePalette = nullptr;

class PropertiesPaletteSet final : public CRyUiPaletteSet {
 public:
  // Made floating and hidden; the caller shows it.
  static PropertiesPaletteSet* make(CFrameWnd* frame) {
    auto* set = new PropertiesPaletteSet();
    if (!set->Create(kTitle, WS_POPUP, CRect(0, 0, 300, 500), frame, PSS_AUTO_ROLLUP | PSS_CLOSE_BUTTON) ||
        !set->makeContent()) {
      // With a window, DestroyWindow leads to PostNcDestroy, which deletes the object; a delete
      // here as well would free it twice. Without a window no such message comes, so the object is
      // deleted directly.
      if (set->m_hWnd != nullptr) {
        set->DestroyWindow();
      } else {
        delete set;
      }
      return nullptr;
    }
    set->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    thePalette = set;
    set->follower_.set_ = set;
    if (NyEditor* editor = nyedEditor()) editor->addReactor(&set->follower_);
    // Objects may have been picked before the palette existed, and the reactor reports only later
    // changes.
    set->fill();
    return set;
  }

  InspectorView* inspector() const {
    // The view is looked up by window: InspectorView::inWindow finds the live control whose window
    // is the host window or lies below it.
    return inspectorWindow_ != nullptr ? InspectorView::inWindow(inspectorWindow_->m_hWnd) : nullptr;
  }
  std::wstring caption() const {
    CString text;
    if (caption_ != nullptr) caption_->GetWindowText(text);
    return text.GetString();
  }

  // Shows the pick-first set's objects.
  void fill() {
    // No inspector means the content is not built yet or is already torn down.
    if (inspector_ == nullptr) return;
    const std::vector<NyDbObjectId> picked = pickFirstSelection();
    caption_->SetWindowText(captionOf(picked).c_str());
    // Properties are shown for objects of one class that has them.
    const std::vector<ObjectPropertyRow>* rows = sharedPropertyRows(picked);
    if (rows == nullptr) {
      inspector_->SetObjectsAndManagers(emptyArray(), emptyArray(), kNyPiClear);
      return;
    }
    // The manager is needed just for this call: the inspector takes the properties out of it and
    // holds references to those.
    CComPtr<IPropertyManager2> manager = makeObjectPropertyManager(*rows, picked);
    inspector_->SetObjectsAndManagers(emptyArray(), managersOf(manager.get()), kNyPiFill);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The base class handles the message first, since layOut then reads the client area of the
    // palette inside this set.
    const LRESULT result = CRyUiPaletteSet::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE) layOut();
    return result;
  }

  void PostNcDestroy() override {
    // The reactor goes first, so that no selection change can reach fill during the teardown. The
    // inspector is cleared before its reference is dropped, which disconnects its properties, and
    // the delete comes last because the base call still uses the object.
    if (NyEditor* editor = nyedEditor()) editor->removeReactor(&follower_);
    if (thePalette == this) thePalette = nullptr;
    if (inspector_ != nullptr) {
      inspector_->SetObjectsAndManagers(emptyArray(), emptyArray(), kNyPiClear);
      inspector_->Release();
      inspector_ = nullptr;
    }
    CRyUiPaletteSet::PostNcDestroy();
    delete this;
  }

 private:
  struct SelectionFollower : NyEditorReactor {
    void pickfirstModified() override {
      if (set_ != nullptr) set_->fill();
    }
    PropertiesPaletteSet* set_ = nullptr;
  };

  PropertiesPaletteSet() = default;
  // These pointers are owned here; those that makeContent did not get to are null, which delete
  // accepts.
  ~PropertiesPaletteSet() override {
    delete caption_;
    delete inspectorWindow_;
    delete palette_;
  }

  // On false the parts made so far stay in their members, and make disposes of them with the whole
  // set.
  bool makeContent() {
    palette_ = new CRyUiPalette();
    if (!palette_->Create(WS_VISIBLE, L"Properties", this, PS_THEME_PROPERTY_PALETTE, 1)) return false;
    AddPalette(palette_);
    caption_ = new PaletteCaption();
    if (!caption_->Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, kCaptionHeight), palette_,
                          1))
      return false;
    inspectorWindow_ = new CNyAxHostWnd();
    if (!inspectorWindow_->CreateControl(CLSID_NyPiPropertyInspector, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                         CRect(0, kCaptionHeight, 300, 500), palette_, 2)) {
      return false;
    }
    IUnknown* control = inspectorWindow_->GetControlUnknown();
    // A successful query gives inspector_ a reference of its own, which PostNcDestroy releases.
    if (control == nullptr ||
        FAILED(control->QueryInterface(INyPiPropertyInspector::iid, reinterpret_cast<void**>(&inspector_)))) {
      return false;
    }
    layOut();
    return true;
  }

  void layOut() {
    // Size messages can arrive while the windows are still being created, so the layout waits
    // until all three exist.
    if (palette_ == nullptr || palette_->m_hWnd == nullptr || caption_ == nullptr ||
        caption_->m_hWnd == nullptr || inspectorWindow_ == nullptr || inspectorWindow_->m_hWnd == nullptr) {
      return;
    }
    RECT client{};
    palette_->GetClientRect(&client);
    caption_->MoveWindow(0, 0, client.right, kCaptionHeight);
    // A client area 500 high leaves 480 for the inspector below the caption of 20; one only 10
    // high gives 0 instead of -10.
    inspectorWindow_->MoveWindow(0, kCaptionHeight, client.right,
                                 std::max<LONG>(0, client.bottom - kCaptionHeight));
  }

  CRyUiPalette* palette_ = nullptr;
  PaletteCaption* caption_ = nullptr;
  CNyAxHostWnd* inspectorWindow_ = nullptr;
  INyPiPropertyInspector* inspector_ = nullptr;
  SelectionFollower follower_;
};

CRyUiPaletteSet* propertiesBar() {
  if (thePalette != nullptr && thePalette->m_hWnd != nullptr) return thePalette;
  CFrameWnd* frame = nyedGetMainFrame();
  return frame != nullptr ? PropertiesPaletteSet::make(frame) : nullptr;
}

class PropertiesPalette : public RefCounted<INyPropertiesPalette> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return answerQuery(iid, object, {IUnknown::iid, INyPropertiesPalette::iid});
  }
  HRESULT ShowPropertiesPalette(VARIANT_BOOL show) override {
    // A request to hide also goes through propertiesBar, so it makes the palette if there is none
    // yet.
    CRyUiPaletteSet* bar = propertiesBar();
    if (bar == nullptr) return E_FAIL;
    nyedGetMainFrame()->ShowControlBar(bar, show != VARIANT_FALSE, FALSE);
    Testkit::recordEvent(show != VARIANT_FALSE ? L"properties.shown" : L"properties.hidden");
    return S_OK;
  }
};

HRESULT createPropertiesPalette(REFIID iid, void** object) {
  auto* palette = new PropertiesPalette();
  palette->AddRef();
  const HRESULT hr = palette->QueryInterface(iid, object);
  palette->Release();
  return hr;
}

// The registration runs as a side effect of initialising this constant when the module loads; the
// comma expression just supplies the value true.
[[maybe_unused]] const bool registered =
    (registerComClass(CLSID_NyPropertiesPalette, createPropertiesPalette), true);

}  // namespace

CRyUiPaletteSet* propertiesPaletteSet() {
  // A hidden palette is returned too: what counts is that its window exists, not that it is
  // visible.
  return thePalette != nullptr && thePalette->m_hWnd != nullptr ? thePalette : nullptr;
}

InspectorView* propertiesPaletteInspector() {
  return thePalette != nullptr ? thePalette->inspector() : nullptr;
}

std::wstring propertiesPaletteCaption() {
  return thePalette != nullptr ? thePalette->caption() : std::wstring();
}

}  // namespace Korb
