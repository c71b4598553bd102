// The host's property inspector control: dynamic properties by category, read through their
// interfaces whenever they are shown, and edited as a user edits them.
#include "host/ui/property_inspector_control.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cwchar>
#include <map>
#include <optional>

#include "host/com/class_registry.h"
#include "host/com/com_call.h"
#include "host/mfc/window.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/ui/color_object.h"
#include "hostapi/ui/dynamic_property.h"
#include "hostapi/ui/opm_categories.h"
#include "hostapi/ui/property_inspector.h"
#include "hostapi/ui/true_color_dialog.h"
#include "hostapi/win/text.h"

namespace Korb {
namespace {

// A COM control takes arrays of property managers, connects to their dynamic properties and keeps
// references to them. Nothing read from a property is cached: categories and the lookups by name
// call gather, which asks the properties for their grouping afresh, and values are read as they
// are described. Edits pass through editable, are converted from text, choice or colour to a
// VARIANT and end in store. The control draws nothing and adopts its container's window. A static
// list of live controls, ordered by last use, lets InspectorView find one by window or by
// visibility.
constexpr LONG kDefaultOptionFlags = kNyPiShowDescription | kNyPiChevronRight;
constexpr const wchar_t* kColorValueName = L"KORB_COLORSTATIC";

std::wstring numberText(double value) {
  // Six significant digits are kept, so 0.1234567 shows as 0.123457 and 1234567 as 1.23457e+06;
  // the text is for display and need not give back the exact value.
  wchar_t text[64];
  std::swprintf(text, 64, L"%.6g", value);
  return text;
}

std::wstring colorText(IUnknown* object) {
  CComPtr<INyCmColorObject> color;
  if (object == nullptr || FAILED(object->QueryInterface(&color))) return {};
  long method = kNyCmColorMethodNone, index = 0, red = 0, green = 0, blue = 0;
  color->get_ColorMethod(&method);
  CComBSTR book, name;
  color->get_BookName(&book);
  color->get_ColorName(&name);
  // A colour with both a book and a colour name is shown by these, whatever its method says;
  // otherwise index 3 gives "Index 3" and pure red gives "255,0,0".
  if (!book.empty() && !name.empty()) return book.str() + L"$" + name.str();
  if (method == kNyCmColorMethodByIndex) {
    color->get_ColorIndex(&index);
    return L"Index " + std::to_wstring(index);
  }
  if (method != kNyCmColorMethodByRGB) return L"None";
  color->get_Red(&red), color->get_Green(&green), color->get_Blue(&blue);
  return std::to_wstring(red) + L"," + std::to_wstring(green) + L"," + std::to_wstring(blue);
}

bool isShownOnScreen(HWND window) {
  // The climb ends at the first window that is not a child, so an owner's visibility does not
  // matter, but a hidden or dead window anywhere on the way makes the answer false.
  for (HWND w = window; w != nullptr; w = w->isChild() ? w->parent : nullptr) {
    if (!isLiveWindow(w) || (w->style & WS_VISIBLE) == 0) return false;
  }
  return window != nullptr;
}

bool isWithin(HWND window, HWND ancestor) {
  // Unlike isShownOnScreen this follows the parent of non-child windows too. A window counts as
  // within itself.
  for (HWND w = window; w != nullptr && isLiveWindow(w); w = w->parent) {
    if (w == ancestor) return true;
  }
  return false;
}

std::optional<double> readNumber(const std::wstring& text) {
  const std::string bytes = toUtf8(text);
  if (bytes.empty()) return std::nullopt;
  char* end = nullptr;
  // The pointer to the first unread character tells whether the whole text was a number: "12 "
  // gives 12 after the trailing spaces are skipped, "12a" stops at the letter and gives nothing,
  // and "1e999" overflows to infinity, which is refused as well.
  const double value = std::strtod(bytes.c_str(), &end);
  while (end != nullptr && *end == ' ') ++end;
  if (end == bytes.c_str() || *end != 0 || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The working record that gather fills for one category id. The describer is the first property
// found that can tell about categories; it supplies the name, weight and parent, and is asked
// again about a parent that has no properties of its own. A parent of 0 marks a top category.
struct CategoryInfo {
  std::wstring name;
  LONG weight = 0;
  LONG parent = 0;
  std::vector<std::wstring> buttons;
  std::vector<CComPtr<IDynamicProperty2>> properties;
  CComPtr<INyPiCategorizeProperties> describer;
};

// Properties hold a link back to this object through Connect, so the link has to be ended with
// Disconnect before the control goes. The count starts at 0, which obliges the creator to take the
// first reference.
class PropertyInspectorControl final : public INyPiPropertyInspector,
                                       public INyPiThemedControl,
                                       public INyAxControl,
                                       public IDynamicPropertyNotify2,
                                       public InspectorView {
 public:
  // The list holds plain pointers without references, so a control must take itself out before it
  // dies. Later entries were filled or given a window more recently.
  static std::vector<PropertyInspectorControl*>& live() {
    static std::vector<PropertyInspectorControl*> controls;
    return controls;
  }

  ~PropertyInspectorControl() override {
    clear();
    forget();
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // COM expects one and the same pointer for IUnknown on every query, so one of the several
    // bases has to stand for it. The casts matter because each base lies at its own address within
    // the object.
    if (iid == IID_IUnknown || iid == INyPiPropertyInspector::iid) {
      *object = static_cast<INyPiPropertyInspector*>(this);
    } else if (iid == INyPiThemedControl::iid) {
      *object = static_cast<INyPiThemedControl*>(this);
    } else if (iid == INyAxControl::iid) {
      *object = static_cast<INyAxControl*>(this);
    } else if (iid == IDynamicPropertyNotify2::iid) {
      *object = static_cast<IDynamicPropertyNotify2*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // The count is kept in a local because the members are gone after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT get_OptionFlags(LONG* flags) override {
    if (flags == nullptr) return E_POINTER;
    *flags = optionFlags_;
    return S_OK;
  }
  HRESULT put_OptionFlags(LONG flags) override {
    optionFlags_ = flags;
    return S_OK;
  }

  HRESULT SetObjectsAndManagers(VARIANT /*objects*/, VARIANT managers, LONG mode) override {
    return guardedComCall(L"INyPiPropertyInspector::SetObjectsAndManagers", [&]() -> HRESULT {
      if (mode == kNyPiClear) {
        clear();
        return S_OK;
      }
      if (mode == kNyPiRefresh) {
        // Nothing needs reloading, since values are read from the properties whenever they are
        // shown; the call is just counted.
        ++refreshes_;
        return S_OK;
      }
      if (mode != kNyPiFill) return E_INVALIDARG;
      // The old properties are disconnected before the new ones connect, so a fill replaces the
      // content and does not add to it.
      clear();
      collectProperties(managers);
      touch();
      return S_OK;
    });
  }

  HRESULT LoadOptions(IXMLDOMNode* node) override {
    return guardedComCall(L"INyPiPropertyInspector::LoadOptions", [&]() -> HRESULT {
      CComPtr<IXMLDOMElement> element;
      if (node == nullptr || FAILED(node->QueryInterface(&element))) return E_INVALIDARG;
      CComVariant flags;
      // A missing or non-text attribute gives S_FALSE and leaves the current flags as they are.
      if (element->getAttribute(CComBSTR(L"OptionFlags"), &flags) != S_OK || flags.vt != VT_BSTR)
        return S_FALSE;
      const auto number = readNumber(std::wstring(flags.bstrVal, SysStringLen(flags.bstrVal)));
      // The range is checked before the cast because converting a double that doesn't fit in a
      // LONG is undefined. "2.5", "-1" and "4294967296" all leave the flags alone.
      if (!number || *number != std::floor(*number) || *number < 0 || *number > 0x7FFFFFFF) return S_FALSE;
      optionFlags_ = static_cast<LONG>(*number);
      return S_OK;
    });
  }
  HRESULT SaveOptions(IXMLDOMNode* node) override {
    return guardedComCall(L"INyPiPropertyInspector::SaveOptions", [&]() -> HRESULT {
      CComPtr<IXMLDOMElement> element;
      if (node == nullptr || FAILED(node->QueryInterface(&element))) return E_INVALIDARG;
      return element->setAttribute(CComBSTR(L"OptionFlags"),
                                   CComVariant(static_cast<std::int32_t>(optionFlags_)));
    });
  }

  HRESULT SetThemeName(BSTR name) override {
    // A null BSTR is a valid empty string: SysStringLen gives 0 for it, and the literal stands in
    // for the pointer.
    theme_.assign(name != nullptr ? name : L"", SysStringLen(name));
    return S_OK;
  }

  HRESULT CreateControlWindow(HWND container) override {
    if (!isLiveWindow(container)) return E_INVALIDARG;
    // No window of its own is made. The container's handle is what inWindow and shown later
    // compare and test, and the parent for the colour dialog.
    window_ = container;
    touch();
    return S_OK;
  }
  HRESULT DestroyControlWindow() override {
    // The container belongs to the caller, so its window is left alone; the control only drops its
    // properties and leaves the live list.
    clear();
    forget();
    window_ = nullptr;
    return S_OK;
  }

  HRESULT OnChanged(IDynamicProperty2*) override {
    // A notification needs no further work, because the next call to categories or describe reads
    // the new value.
    ++changes_;
    return S_OK;
  }

  HWND window() const override { return window_; }
  int refreshCount() const override { return refreshes_; }
  const std::wstring& themeName() const { return theme_; }

  std::vector<InspectorCategory> categories() override {
    std::map<LONG, CategoryInfo> known = gather();
    std::vector<InspectorCategory> shown;
    // A category also counts as top when it names itself as parent or names one that isn't known,
    // so that it doesn't vanish from the list for want of a parent to stand under.
    const auto isTop = [&](LONG id, const CategoryInfo& info) {
      return info.parent == 0 || info.parent == id || known.count(info.parent) == 0;
    };
    std::vector<LONG> tops;
    for (const auto& [id, info] : known) {
      if (isTop(id, info)) tops.push_back(id);
    }
    const auto byWeight = [&](LONG a, LONG b) { return known[a].weight < known[b].weight; };
    // The sort is stable and the ids come from the map in rising order, so equal weights stay
    // ordered by id: ids 3, 5 and 7 with weights 10, 0 and 10 come out as 5, 3, 7.
    std::stable_sort(tops.begin(), tops.end(), byWeight);
    for (LONG top : tops) {
      shown.push_back(describe(known[top], 0));
      std::vector<LONG> children;
      for (const auto& [id, info] : known) {
        if (!isTop(id, info) && info.parent == top) children.push_back(id);
      }
      std::stable_sort(children.begin(), children.end(), byWeight);
      for (LONG child : children) shown.push_back(describe(known[child], 1));
    }
    return shown;
  }

  bool setText(const std::wstring& name, const std::wstring& text, std::wstring& why) override {
    CComPtr<IDynamicProperty2> property = editable(name, why);
    if (!property) return false;
    CComPtr<IDynamicEnumProperty> enumerated;
    // A property with named values accepts only those names, whatever its type. One that offers
    // the interface but lists no values is treated as plain text, number or colour below.
    if (SUCCEEDED(property->QueryInterface(&enumerated)) && choiceNames(enumerated).size() > 0) {
      return choose(name, text, why);
    }
    VARTYPE type = VT_EMPTY;
    property->GetCurrentValueType(&type);
    CComVariant value;
    // Colours are tested before the types because their value is an object, which the text branch
    // at the end could not express.
    if (isColor(property)) {
      return setColorText(property, text, why);
    }
    if (type == VT_BOOL) {
      if (!equalsNoCase(text, L"Yes") && !equalsNoCase(text, L"No"))
        return refuse(why, L"it takes Yes or No");
      value = CComVariant(equalsNoCase(text, L"Yes"));
    } else if (type == VT_R8 || type == VT_R4 || type == VT_I4 || type == VT_I2) {
      const auto number = readNumber(text);
      if (!number) return refuse(why, L"\"" + text + L"\" is no number");
      // The number goes over as a double for the integer types too, so the property receives 3.0
      // for "3".
      value = CComVariant(*number);
    } else {
      value = CComVariant(std::wstring_view(text));
    }
    return store(property, value, why);
  }

  bool choose(const std::wstring& name, const std::wstring& choice, std::wstring& why) override {
    CComPtr<IDynamicProperty2> property = editable(name, why);
    if (!property) return false;
    CComPtr<IDynamicEnumProperty> enumerated;
    const std::vector<std::wstring> names = SUCCEEDED(property->QueryInterface(&enumerated))
                                                ? choiceNames(enumerated)
                                                : std::vector<std::wstring>();
    if (names.empty()) {
      VARTYPE type = VT_EMPTY;
      property->GetCurrentValueType(&type);
      // This can't loop: setText comes back here only for a property with a non-empty list of
      // names, and here the list is empty.
      if (type == VT_BOOL) return setText(name, choice, why);  // Yes and No
      return refuse(why, L"it has no list of values");
    }
    for (LONG i = 0; i < static_cast<LONG>(names.size()); ++i) {
      // Letter case is ignored and the first matching name wins; its position, not its text, picks
      // the value to store.
      if (equalsNoCase(names[static_cast<std::size_t>(i)], choice))
        return storeChoice(property, enumerated, i, why);
    }
    return refuse(why, L"\"" + choice + L"\" is none of its values");
  }

  bool chooseIndex(const std::wstring& name, int index, std::wstring& why) override {
    CComPtr<IDynamicProperty2> property = editable(name, why);
    if (!property) return false;
    CComPtr<IDynamicEnumProperty> enumerated;
    if (FAILED(property->QueryInterface(&enumerated))) return refuse(why, L"it has no list of values");
    // Indexes count from 0, so three names allow 0 to 2.
    if (index < 0 || index >= static_cast<int>(choiceNames(enumerated).size())) {
      return refuse(why, L"it has no value " + std::to_wstring(index));
    }
    return storeChoice(property, enumerated, index, why);
  }

  bool describe(const std::wstring& name, InspectorProperty& shown) override {
    CComPtr<IDynamicProperty2> property = named(name);
    if (!property) return false;
    shown = describeProperty(property);
    return true;
  }

  // True means that a dialog was run, even if the user cancelled it. A colour gets the host's
  // colour dialog, then a property that runs its own dialog is tried, and last one that hands out
  // a dialog procedure.
  bool openDialog(const std::wstring& name, std::wstring& why) override {
    CComPtr<IDynamicProperty2> property = editable(name, why);
    if (!property) return false;
    if (isColor(property)) {
      CComVariant value;
      NyCmColor color = NyCmColor::fromRGB(0, 0, 0);
      // If the current value can't be read, the dialog starts from black.
      if (SUCCEEDED(property->GetCurrentValueData(nullptr, &value))) color = colorOfObject(value.punkVal);
      if (!nyedSetColorDialogTrueColor(color, window_)) return true;  // cancelled: nothing changes
      return storeColor(property, color, why);
    }
    if (CComPtr<IKorbObjectDialogProperty> ownDialog; SUCCEEDED(property->QueryInterface(&ownDialog))) {
      if (FAILED(ownDialog->RunDialog())) return refuse(why, L"its dialog could not be shown");
      return true;
    }
    CComPtr<IDynamicDialogProperty> dialog;
    NyOpmDialogProc procedure = nullptr;
    if (FAILED(property->QueryInterface(&dialog)) || FAILED(dialog->GetCustomDialogProc(&procedure)) ||
        procedure == nullptr) {
      return refuse(why, L"it has no dialog");
    }
    procedure();
    return true;
  }

  bool pressCommandButton(const std::wstring& category, std::wstring& why) override {
    for (auto& [id, info] : gather()) {
      if (!equalsNoCase(info.name, category)) continue;
      for (auto& property : info.properties) {
        CComPtr<INyPiCategorizeProperties> categorized;
        CComVariant buttons;
        // A property that offers no array of buttons is passed over, and the next one in the
        // category is asked.
        if (FAILED(property->QueryInterface(&categorized)) ||
            FAILED(categorized->GetCommandButtons(id, &buttons)) || buttons.vt != (VT_ARRAY | VT_UNKNOWN)) {
          continue;
        }
        LONG first = 0;
        IUnknown* element = nullptr;
        if (FAILED(SafeArrayGetElement(buttons.parray, &first, &element)) || element == nullptr) continue;
        CComPtr<INyPiCommandButton> button;
        element->QueryInterface(&button);
        // SafeArrayGetElement hands out interface pointers with a reference added, so this one is
        // released once the query has taken its own.
        element->Release();
        LONG result = 0;
        if (button) button->Press(&result);
        return true;
      }
      return refuse(why, L"the category has no command button");
    }
    return refuse(why, L"there is no category \"" + category + L"\"");
  }

 private:
  void touch() {
    // Leaving the list first avoids a second entry and moves the control to the end, where
    // InspectorView::shown starts its search.
    forget();
    live().push_back(this);
  }
  void forget() {
    auto& list = live();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }

  void clear() {
    // Disconnecting has to come before the references are dropped, since others may keep a
    // property alive and it would go on holding a link to this control.
    for (auto& property : properties_) property->Disconnect();
    properties_.clear();
  }

  void collectProperties(const VARIANT& managers) {
    for (IUnknown* manager : innermostUnknowns(managers)) {
      CComPtr<IPropertyManager2> list;
      // Managers and entries that lack the needed interface are skipped, so one unsuitable item
      // doesn't stop the rest from being shown.
      if (manager == nullptr || FAILED(manager->QueryInterface(&list))) continue;
      LONG count = 0;
      list->GetDynamicPropertyCountEx(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IUnknown> entry;
        CComPtr<IDynamicProperty2> property;
        if (FAILED(list->GetDynamicProperty(i, &entry)) || !entry || FAILED(entry->QueryInterface(&property)))
          continue;
        property->Connect(this);
        properties_.push_back(property);
      }
    }
  }

  // The IUnknowns of an array of arrays of VARIANTs; null entries stand for no object.
  static std::vector<IUnknown*> innermostUnknowns(const VARIANT& outer) {
    // The result holds borrowed pointers: the element copies made during the walk give up their
    // references, but the caller's array still holds its own, so the pointers are valid as long as
    // that array is.
    std::vector<IUnknown*> found;
    if (outer.vt != (VT_ARRAY | VT_VARIANT) || outer.parray == nullptr) return found;
    const auto each = [](SAFEARRAY* array, auto&& use) {
      // With these starting bounds the loop does not run if the calls for the real ones fail.
      LONG low = 0, high = -1;
      SafeArrayGetLBound(array, 1, &low);
      SafeArrayGetUBound(array, 1, &high);
      for (LONG i = low; i <= high; ++i) {
        CComVariant element;
        if (SUCCEEDED(SafeArrayGetElement(array, &i, &element))) use(element);
      }
    };
    each(outer.parray, [&](const VARIANT& middle) {
      if (middle.vt != (VT_ARRAY | VT_VARIANT) || middle.parray == nullptr) return;
      each(middle.parray, [&](const VARIANT& inner) {
        if (inner.vt == VT_UNKNOWN || inner.vt == VT_DISPATCH) found.push_back(inner.punkVal);
      });
    });
    return found;
  }

  // Three passes build the map: the first sorts the properties into categories, the second adds
  // parents that no property named as its own category, and the third collects the button texts.
  std::map<LONG, CategoryInfo> gather() {
    std::map<LONG, CategoryInfo> known;
    for (auto& property : properties_) {
      CComPtr<INyPiCategorizeProperties> categorized;
      LONG category = 0;
      if (FAILED(property->QueryInterface(&categorized)) || FAILED(categorized->GetCategory(&category))) {
        category = -1;
      }
      CategoryInfo& info = known[category];
      // The first property that can describe the category settles its name, weight and parent;
      // later ones are just added to it.
      if (!info.describer && categorized) {
        info.describer = categorized;
        CComBSTR name;
        categorized->GetCategoryName(category, &name);
        info.name = category == -1 ? L"Misc" : name.str();
        categorized->GetCategoryWeight(category, &info.weight);
        categorized->GetParentCategory(category, &info.parent);
      }
      info.properties.push_back(property);
    }
    // A parent category is shown with its children even when none of its own properties is.
    for (auto& [id, info] : std::map<LONG, CategoryInfo>(known)) {
      // The loop walks a copy because it inserts into the map, so a parent added here is not
      // itself visited. If its own parent is unknown, categories treats it as top.
      if (info.parent == 0 || info.parent == id || known.count(info.parent) != 0 || !info.describer) continue;
      CategoryInfo& parent = known[info.parent];
      CComBSTR name;
      info.describer->GetCategoryName(info.parent, &name);
      parent.name = name.str();
      info.describer->GetCategoryWeight(info.parent, &parent.weight);
      info.describer->GetParentCategory(info.parent, &parent.parent);
    }
    for (auto& [id, info] : known) {
      for (auto& property : info.properties) {
        CComPtr<INyPiCategorizeProperties> categorized;
        CComVariant buttons;
        if (FAILED(property->QueryInterface(&categorized)) ||
            FAILED(categorized->GetCommandButtons(id, &buttons)) || buttons.vt != (VT_ARRAY | VT_UNKNOWN)) {
          continue;
        }
        LONG low = 0, high = -1;
        SafeArrayGetLBound(buttons.parray, 1, &low);
        SafeArrayGetUBound(buttons.parray, 1, &high);
        for (LONG i = low; i <= high; ++i) {
          IUnknown* element = nullptr;
          CComPtr<INyPiCommandButton> button;
          if (FAILED(SafeArrayGetElement(buttons.parray, &i, &element)) || element == nullptr) continue;
          element->QueryInterface(&button);
          element->Release();
          CComBSTR text;
          if (button) button->GetText(&text);
          // A button without a text still gets an entry, an empty one, so the list keeps the order
          // and number of the array's usable elements.
          info.buttons.push_back(text.str());
        }
      }
    }
    return known;
  }

  InspectorCategory describe(CategoryInfo& info, int depth) {
    InspectorCategory category;
    category.name = info.name;
    category.depth = depth;
    category.commandButtons = info.buttons;
    for (auto& property : info.properties) category.properties.push_back(describeProperty(property));
    return category;
  }

  static std::vector<std::wstring> choiceNames(IDynamicEnumProperty* enumerated) {
    std::vector<std::wstring> names;
    LONG count = 0;
    // Just S_OK counts; any other answer, S_FALSE included, means there is no list.
    if (enumerated == nullptr || enumerated->GetNumPropertyValues(&count) != S_OK) return names;
    for (LONG i = 0; i < count; ++i) {
      CComBSTR name;
      enumerated->GetPropValueName(i, &name);
      // A name that can't be read is kept as an empty string, because callers use the position in
      // this list as the index for GetPropValueData.
      names.push_back(name.str());
    }
    return names;
  }

  static bool isColor(IDynamicProperty2* property) {
    CComBSTR valueName;
    // A property marks itself as a colour by the name of its current value, not by the value's
    // type.
    return SUCCEEDED(property->GetCurrentValueName(&valueName)) && valueName.str() == kColorValueName;
  }

  static NyCmColor colorOfObject(IUnknown* object) {
    CComPtr<INyCmColorObject> color;
    // A null object or one that is no colour gives the colour "none"; so does a method other than
    // index or RGB.
    if (object == nullptr || FAILED(object->QueryInterface(&color))) return NyCmColor::none();
    long method = kNyCmColorMethodNone, index = 0, red = 0, green = 0, blue = 0;
    color->get_ColorMethod(&method), color->get_ColorIndex(&index);
    color->get_Red(&red), color->get_Green(&green), color->get_Blue(&blue);
    if (method == kNyCmColorMethodByIndex) return NyCmColor::fromIndex(static_cast<int>(index));
    if (method != kNyCmColorMethodByRGB) return NyCmColor::none();
    return NyCmColor::fromRGB(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                              static_cast<std::uint8_t>(blue));
  }

  InspectorProperty describeProperty(IDynamicProperty2* property) {
    InspectorProperty shown;
    CComBSTR name;
    property->GetDisplayName(&name);
    shown.name = name.str();
    BOOL flag = FALSE;
    // A failed query is read as "not read-only" here but as "disabled" below; editable decides the
    // same way, so what is shown agrees with what can be edited.
    shown.readOnly = SUCCEEDED(property->IsPropertyReadOnly(&flag)) && flag != FALSE;
    flag = FALSE;
    shown.enabled = SUCCEEDED(property->IsPropertyEnabled(nullptr, &flag)) && flag != FALSE;
    CComPtr<IDynamicEnumProperty> enumerated;
    if (SUCCEEDED(property->QueryInterface(&enumerated))) shown.choices = choiceNames(enumerated);
    CComPtr<IDynamicDialogProperty> dialog;
    NyOpmDialogProc procedure = nullptr;
    CComPtr<IKorbObjectDialogProperty> ownDialog;
    shown.hasDialog = isColor(property) || SUCCEEDED(property->QueryInterface(&ownDialog)) ||
                      (SUCCEEDED(property->QueryInterface(&dialog)) &&
                       SUCCEEDED(dialog->GetCustomDialogProc(&procedure)) && procedure != nullptr);
    CComVariant value;
    // The name, flags and choices are already filled in, so a property whose value can't be read
    // is still listed, with an empty value.
    if (FAILED(property->GetCurrentValueData(nullptr, &value))) return shown;
    shown.value = valueText(value, enumerated, shown.choices);
    return shown;
  }

  static std::wstring valueText(const VARIANT& value, IDynamicEnumProperty* enumerated,
                                const std::vector<std::wstring>& choices) {
    // The value is matched against each choice's data, not its position: with "Off" as 0 and "On"
    // as 5, the value 5 shows as "On" and 1, which matches neither, shows as "1".
    if (!choices.empty() && value.vt == VT_I4) {
      for (LONG i = 0; i < static_cast<LONG>(choices.size()); ++i) {
        CComVariant data;
        if (SUCCEEDED(enumerated->GetPropValueData(i, &data)) && data.vt == VT_I4 &&
            data.lVal == value.lVal) {
          return choices[static_cast<std::size_t>(i)];
        }
      }
      return std::to_wstring(value.lVal);  // a value with no name shows as its number
    }
    switch (value.vt) {
      case VT_BOOL:
        return value.boolVal != 0 ? L"Yes" : L"No";
      case VT_R8:
        return numberText(value.dblVal);
      case VT_R4:
        return numberText(value.fltVal);
      case VT_I4:
        return std::to_wstring(value.lVal);
      case VT_I2:
        return std::to_wstring(value.iVal);
      case VT_BSTR:
        return std::wstring(value.bstrVal != nullptr ? value.bstrVal : L"", SysStringLen(value.bstrVal));
      case VT_DISPATCH:
      case VT_UNKNOWN:
        return colorText(value.punkVal);
      default:
        return {};
    }
  }

  // A property by its shown name, or "Category/Name" where two share a name.
  CComPtr<IDynamicProperty2> named(const std::wstring& name) {
    // The text is split at the first slash: "Shadow/Color" looks for Color within Shadow only.
    // Without a slash the first match in order of category id is taken.
    const auto slash = name.find(L'/');
    const std::wstring category = slash == std::wstring::npos ? L"" : name.substr(0, slash);
    const std::wstring property = slash == std::wstring::npos ? name : name.substr(slash + 1);
    for (auto& [id, info] : gather()) {
      if (!category.empty() && !equalsNoCase(info.name, category)) continue;
      for (auto& candidate : info.properties) {
        CComBSTR shown;
        candidate->GetDisplayName(&shown);
        if (equalsNoCase(shown.str(), property)) return candidate;
      }
    }
    return {};
  }

  // The common gate for edits: it returns null with the reason in why, and callers stop there. The
  // state is asked anew for each edit, since a change to one property may enable or disable
  // another.
  CComPtr<IDynamicProperty2> editable(const std::wstring& name, std::wstring& why) {
    CComPtr<IDynamicProperty2> property = named(name);
    if (!property) {
      refuse(why, L"there is no property \"" + name + L"\"");
      return {};
    }
    BOOL flag = FALSE;
    if (!SUCCEEDED(property->IsPropertyEnabled(nullptr, &flag)) || flag == FALSE) {
      refuse(why, L"it is disabled");
      return {};
    }
    flag = FALSE;
    if (SUCCEEDED(property->IsPropertyReadOnly(&flag)) && flag != FALSE) {
      refuse(why, L"it is read-only");
      return {};
    }
    return property;
  }

  static bool refuse(std::wstring& why, const std::wstring& reason) {
    // It returns false so that a caller can set the reason and fail in one statement.
    why = reason;
    return false;
  }

  bool store(IDynamicProperty2* property, const VARIANT& value, std::wstring& why) {
    if (FAILED(property->SetCurrentValueData(nullptr, value))) return refuse(why, L"the value was refused");
    return true;
  }

  bool storeChoice(IDynamicProperty2* property, IDynamicEnumProperty* enumerated, LONG index,
                   std::wstring& why) {
    CComVariant data;
    // What is stored is the data behind the choice: with data 10 and 20, index 1 stores 20.
    if (FAILED(enumerated->GetPropValueData(index, &data))) return refuse(why, L"the value was refused");
    return store(property, data, why);
  }

  bool storeColor(IDynamicProperty2* property, const NyCmColor& color, std::wstring& why) {
    CComPtr<INyCmColorObject> object;
    if (FAILED(object.CoCreateInstance(CLSID_NyCmColorObject))) return refuse(why, L"no colour object");
    // An indexed colour is passed on as an index, so it isn't flattened to its red, green and blue
    // parts.
    if (color.isByACI()) {
      object->put_ColorIndex(color.colorIndex());
    } else {
      object->SetRGB(color.red(), color.green(), color.blue());
    }
    return store(property, CComVariant(static_cast<IDispatch*>(object.get())), why);
  }

  bool setColorText(IDynamicProperty2* property, const std::wstring& text, std::wstring& why) {
    int red = 0, green = 0, blue = 0;
    wchar_t rest = 0;
    // The fourth field catches anything after the last number: "10,20,30" fills three fields and
    // passes, "10,20,30x" fills four and "10,20" two, and both are refused. The range check
    // protects the casts to bytes below, where 256 would become 0.
    if (std::swscanf(text.c_str(), L"%d,%d,%d%lc", &red, &green, &blue, &rest) != 3 || red < 0 || red > 255 ||
        green < 0 || green > 255 || blue < 0 || blue > 255) {
      return refuse(why, L"a colour is written red,green,blue (each 0 to 255)");
    }
    return storeColor(property,
                      NyCmColor::fromRGB(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                         static_cast<std::uint8_t>(blue)),
                      why);
  }

  std::atomic<ULONG> references_{0};
  HWND window_ = nullptr;
  LONG optionFlags_ = kDefaultOptionFlags;
  std::wstring theme_;
  std::vector<CComPtr<IDynamicProperty2>> properties_;
  int refreshes_ = 0;
  int changes_ = 0;
};

HRESULT createInspector(REFIID iid, void** object) {
  auto* made = new PropertyInspectorControl();
  // The count goes to 1 here and to 2 on a successful query, so the Release leaves the caller's
  // reference. If the query fails, the same Release brings it to 0 and deletes the object.
  made->AddRef();
  const HRESULT hr = made->QueryInterface(iid, object);
  made->Release();
  return hr;
}

[[maybe_unused]] const bool registered =
    (registerComClass(CLSID_NyPiPropertyInspector, createInspector), true);

}  // namespace

InspectorView* InspectorView::inWindow(HWND window) {
  for (auto* control : PropertyInspectorControl::live()) {
    // The given window may be the control's own or one further up, so a palette's handle finds the
    // inspector inside it. A null window matches none.
    if (isWithin(control->window(), window)) return control;
  }
  return nullptr;
}

InspectorView* InspectorView::shown() {
  auto& list = PropertyInspectorControl::live();
  // The search runs from the back, so of several visible inspectors the one last filled or given a
  // window is returned.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (isShownOnScreen((*it)->window())) return *it;
  }
  return nullptr;
}

std::wstring describeProperty(const InspectorProperty& property) {
  // A colour that can't be edited reads, for example, "Color: 255,0,0 [...] (read-only)".
  std::wstring line = property.name + L": " + property.value;
  if (property.hasDialog) line += L" [...]";
  if (property.readOnly) line += L" (read-only)";
  if (!property.enabled) line += L" (disabled)";
  return line;
}

std::vector<std::wstring> describeInspector(InspectorView& inspector) {
  std::vector<std::wstring> lines;
  for (const InspectorCategory& category : inspector.categories()) {
    // Two spaces per level: a category of depth 1 with a button gives "  [Shadow] <Edit>", and its
    // properties follow with four spaces.
    const std::wstring indent(static_cast<std::size_t>(category.depth) * 2, L' ');
    std::wstring title = indent + L"[" + category.name + L"]";
    for (const std::wstring& button : category.commandButtons) title += L" <" + button + L">";
    lines.push_back(title);
    for (const InspectorProperty& property : category.properties) {
      lines.push_back(indent + L"  " + describeProperty(property));
    }
  }
  return lines;
}

}  // namespace Korb
