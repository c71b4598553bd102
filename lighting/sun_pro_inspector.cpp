/*
 * Builds and feeds the sun properties composite. Create makes the coupled group first, then the
 * inspector control inside it, fills the control from the property manager, and adds the location
 * group as the lower pane. The inspector takes its objects and managers as nested VARIANT arrays,
 * which are kept so that refresh can hand over the same ones again. The free functions fill and
 * empty the manager and apply the default options.
 */
#include "lighting/sun_pro_inspector.h"

#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/mfc/module_state.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/win/resource_library.h"
#include "hostapi/win/text.h"
#include "lighting/sun_dyn_property.h"

namespace {

constexpr unsigned kDefaultOptionsResource = 2268;

// A one-element array of VARIANT whose element is a one-element array of VARIANT holding `object`.
CComVariant nestedArrayOf(IUnknown* object) {
  // SafeArrayPutElement stores a copy of what it is given, so each local variant still owns its
  // own content and frees it on return. The outer array therefore ends up with a copy of the inner
  // one.
  CComVariant inner;
  inner.vt = VT_ARRAY | VT_VARIANT;
  inner.parray = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  CComVariant element;
  element.vt = VT_UNKNOWN;
  element.punkVal = object;
  // The variant releases its pointer when it is destroyed, so it needs a reference of its own;
  // without this the caller's reference would be used up.
  if (object != nullptr) object->AddRef();
  LONG first = 0;
  if (inner.parray != nullptr) SafeArrayPutElement(inner.parray, &first, &element);
  CComVariant outer;
  outer.vt = VT_ARRAY | VT_VARIANT;
  outer.parray = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  if (outer.parray != nullptr) SafeArrayPutElement(outer.parray, &first, &inner);
  return outer;
}

CComVariant emptyArray() {
  CComVariant empty;
  empty.vt = VT_ARRAY | VT_VARIANT;
  empty.parray = SafeArrayCreateVector(VT_VARIANT, 0, 0);
  return empty;
}

}  // namespace

// The inspector is given empty arrays before the manager and the stored variants are cleared, so
// it lets go of them first. Its interface pointer is released last.
CSunProInspector::~CSunProInspector() {
  delete coupledGroup_;
  if (inspector_ != nullptr) inspector_->SetObjectsAndManagers(emptyArray(), emptyArray(), kNyPiClear);
  delete inspectorWindow_;
  delete locationGroup_;
  manager_.clear();
  objects_.Clear();
  managers_.Clear();
  if (inspector_ != nullptr) inspector_->Release();
}

// The container is asked for its values through the properties, so it must outlive them. An early
// return leaves the parts made so far in the members, where the destructor finds them.
int CSunProInspector::Create(CWnd* parent, CSunProInspectorContainerBase* container, const RECT& rect,
                             double topToWholeRatio) {
  coupledGroup_ = new CRyUiCoupledGroupCtrl;
  if (!coupledGroup_->Create(WS_CHILD | WS_VISIBLE, rect, parent, 0)) return -1;
  coupledGroup_->SetKeepBottomHeight(TRUE);
  inspectorWindow_ = new CNyAxHostWnd;
  if (!inspectorWindow_->CreateControl(CLSID_NyPiPropertyInspector, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                       RECT{}, coupledGroup_, kSunInspectorControlId)) {
    return -1;
  }
  IUnknown* control = inspectorWindow_->GetControlUnknown();
  if (control == nullptr ||
      FAILED(control->QueryInterface(INyPiPropertyInspector::iid, reinterpret_cast<void**>(&inspector_)))) {
    return -1;
  }
  LONG flags = 0;
  inspector_->get_OptionFlags(&flags);
  // Clears just the description bit and keeps the other option flags as the control reported them.
  inspector_->put_OptionFlags(flags & ~kNyPiShowDescription);
  CRyUiTheme* theme = CRyUiThemeManager::GetTheme(themeName());
  CComPtr<INyPiThemedControl> themed;
  if (theme != nullptr && SUCCEEDED(control->QueryInterface(&themed))) {
    themed->SetThemeName(CComBSTR(theme->GetName().GetString()));
  }
  // From here on a failure must also give back the theme reference; the success path does so at
  // its end.
  const auto fail = [&] {
    if (theme != nullptr) theme->Release();
    return -1;
  };
  if (CreateSunProperties(*this, container) == 0) return fail();
  inspector_->SetObjectsAndManagers(objects_, managers_, kNyPiFill);
  locationGroup_ = new CLightGroupCtrl(paletteStyle_);
  if (!locationGroup_->Create(WS_CHILD | WS_VISIBLE, RECT{}, coupledGroup_, kSunLocationGroupId)) {
    // A group without a window is dropped at once, so refresh and the palette's handlers see null.
    delete locationGroup_;
    locationGroup_ = nullptr;
    return fail();
  }
  // The flags are read again after the fill so that the location group's chevron sits on the same
  // side as the inspector's.
  inspector_->get_OptionFlags(&flags);
  locationGroup_->setChevronOnRight((flags & kNyPiChevronRight) != 0);
  CreateLocationGroup(*locationGroup_, container);
  coupledGroup_->SetTheme(theme);
  coupledGroup_->SetTopPane(inspectorWindow_);
  coupledGroup_->SetBottomPane(locationGroup_);
  coupledGroup_->SetTopToWholeRatio(topToWholeRatio);
  if (theme != nullptr) theme->Release();
  return 0;
}

void CSunProInspector::refresh() {
  if (inspector_ != nullptr) inspector_->SetObjectsAndManagers(objects_, managers_, kNyPiRefresh);
  if (locationGroup_ != nullptr) RefreshLocationText(*locationGroup_);
}

int CreateSunProperties(CSunProInspector& composite, CSunProInspectorContainerBase* container) {
  if (container == nullptr) return 0;
  for (const SunPropertyRow& row : SunPropertyTable) {
    CNySunDynProperty* property = CNySunDynProperty::create();
    if (property == nullptr) {
      // Properties added by earlier rows are taken out again, so a failure leaves the manager
      // empty.
      RemoveSunProperties(composite);
      return 0;
    }
    property->setRow(row);
    property->setContainer(container);
    composite.manager_.secondFace()->AddProperty(static_cast<IDynamicProperty2*>(property));
    property->Release();  // the manager holds it
  }
  // The object slot holds a null pointer; the manager in the matching slot is what supplies the
  // properties.
  composite.objects_ = nestedArrayOf(nullptr);
  composite.managers_ = nestedArrayOf(composite.manager_.firstFace());
  return 1;
}

int RemoveSunProperties(CSunProInspector& composite) {
  IPropertyManager2* list = composite.manager_.secondFace();
  LONG count = 0;
  list->GetDynamicPropertyCountEx(&count);
  // Goes from the last index down, because a removal would shift the entries behind it. With 19
  // properties it visits 18 to 0.
  for (LONG i = count - 1; i >= 0; --i) {
    CComPtr<IUnknown> property;
    if (SUCCEEDED(list->GetDynamicProperty(i, &property))) list->RemoveProperty(property);
  }
  return 1;
}

// Reads from the current MFC resource handle, so the caller must have switched to the lighting
// resources first, as makePaletteSet does.
int LoadDefaultInspectorOptions(CSunProInspector& composite) {
  if (composite.inspector_ == nullptr) return 0;
  std::string bytes;
  if (!NyRxResourceInstance(AfxGetResourceHandle()).loadData(L"RCDATA", kDefaultOptionsResource, bytes))
    return 0;
  CComPtr<IXMLDOMDocument> document;
  if (FAILED(document.CoCreateInstance(CLSID_DOMDocument60))) return 0;
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (FAILED(document->loadXML(CComBSTR(Korb::fromUtf8(bytes)), &loaded)) || loaded == VARIANT_FALSE)
    return 0;
  CComPtr<IXMLDOMNode> options;
  // A missing node is reported as S_FALSE, which SUCCEEDED would accept, so the result is compared
  // with S_OK.
  if (document->selectSingleNode(CComBSTR(L"sunpropesw_options/rpref"), &options) != S_OK || !options)
    return 0;
  return SUCCEEDED(composite.inspector_->LoadOptions(options)) ? 1 : 0;
}
