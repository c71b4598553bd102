/*
 * Turns a table of property rows and a set of objects into COM properties that a property
 * inspector can list, read and change. makeObjectPropertyManager filters the rows, numbers their
 * categories and fills a PropertyList with one RowProperty for each row left. A RowProperty holds
 * object ids, not open objects: every read or write opens the objects anew, and a successful
 * change is reported to the connected sink. It refers to its row in place, so the table must
 * outlive the properties. Both classes start with no references and live by the CComPtr that first
 * takes them.
 */
#include "host/ui/object_properties.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>

#include "host/ui/property_inspector_control.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/ui/color_object.h"

namespace Korb {
namespace {

// Answered by GetCurrentValueName for colour rows; rows of other kinds answer E_NOTIMPL there.
constexpr const wchar_t* kColorValueName = L"KORB_COLORSTATIC";

// What two values are compared by: a colour by its parts, anything else by its text.
std::wstring comparable(const VARIANT& value) {
  // A colour object is recognized by its interface, not by the row's kind. Its key joins method,
  // index and the three parts, so method 2, index 0 and parts 255, 0, 0 give "2:0:255,0,0". Two
  // separate colour objects with equal parts thus compare equal, which their pointers would not.
  CComPtr<INyCmColorObject> colour;
  if ((value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && value.punkVal != nullptr &&
      SUCCEEDED(value.punkVal->QueryInterface(&colour))) {
    long method = 0, index = 0, red = 0, green = 0, blue = 0;
    colour->get_ColorMethod(&method), colour->get_ColorIndex(&index);
    colour->get_Red(&red), colour->get_Green(&green), colour->get_Blue(&blue);
    return std::to_wstring(method) + L":" + std::to_wstring(index) + L":" + std::to_wstring(red) + L"," +
           std::to_wstring(green) + L"," + std::to_wstring(blue);
  }
  CComVariant text;
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)) || text.bstrVal == nullptr) return {};
  // The variant type goes in front, so a number and a text that read alike stay different: a VT_I4
  // of 5 gives "3:5", a VT_BSTR of 5 gives "8:5".
  return std::to_wstring(value.vt) + L":" + std::wstring(text.bstrVal, SysStringLen(text.bstrVal));
}

// The caller receives a string of its own and frees it with SysFreeString.
HRESULT copyText(const wchar_t* text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  return CComBSTR(text).CopyTo(out);
}

// One row of a class's table for the objects shown.
class RowProperty final : public IDynamicProperty2,
                          public IDynamicEnumProperty,
                          public INyPiCategorizeProperties,
                          public IKorbObjectDialogProperty {
 public:
  // The row is kept by reference and the ids by value: the caller's id list may go away
  // afterwards, the table may not. The category is the number given by makeObjectPropertyManager,
  // counted from 1.
  RowProperty(const ObjectPropertyRow& row, LONG category, std::vector<NyDbObjectId> objects)
      : row_(row), category_(category), objects_(std::move(objects)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // The interfaces on offer depend on the row, so a caller learns from the query whether there
    // is a list of choices or a dialog. IUnknown goes through IDynamicProperty2 because each base
    // brings its own IUnknown, and COM requires one and the same pointer for every IUnknown query.
    if (iid == IID_IUnknown || iid == IDynamicProperty2::iid) {
      *object = static_cast<IDynamicProperty2*>(this);
    } else if (iid == IDynamicEnumProperty::iid && row_.kind == PropertyRowKind::Choice) {
      *object = static_cast<IDynamicEnumProperty*>(this);
    } else if (iid == INyPiCategorizeProperties::iid) {
      *object = static_cast<INyPiCategorizeProperties*>(this);
    } else if (iid == IKorbObjectDialogProperty::iid && row_.dialog != nullptr) {
      *object = static_cast<IKorbObjectDialogProperty*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // The count is kept in a local because the object, and its counter with it, is gone after the
    // delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDynamicProperty2
  HRESULT GetGUID(GUID*) override { return E_NOTIMPL; }
  HRESULT GetDisplayName(BSTR* name) override { return copyText(row_.name, name); }
  HRESULT IsPropertyEnabled(IUnknown*, BOOL* enabled) override {
    if (enabled == nullptr) return E_POINTER;
    *enabled = TRUE;
    return S_OK;
  }
  HRESULT IsPropertyReadOnly(BOOL* readOnly) override {
    if (readOnly == nullptr) return E_POINTER;
    *readOnly = row_.write == nullptr && row_.dialog == nullptr ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetDescription(BSTR* description) override { return copyText(L"", description); }
  HRESULT GetCurrentValueName(BSTR* name) override {
    if (row_.kind != PropertyRowKind::Color) return E_NOTIMPL;
    return copyText(kColorValueName, name);
  }
  HRESULT GetCurrentValueType(VARTYPE* type) override {
    if (type == nullptr) return E_POINTER;
    *type = valueType();
    return S_OK;
  }
  HRESULT GetCurrentValueData(IUnknown*, VARIANT* value) override {
    if (value == nullptr) return E_POINTER;
    // The value may be the text kVariesText whatever type GetCurrentValueType reports, so a number
    // row can hand out a VT_BSTR. Detach passes ownership to the caller without a copy.
    std::optional<CComVariant> shown = commonValue();
    if (!shown) return E_FAIL;
    return shown->Detach(value);
  }
  HRESULT SetCurrentValueData(IUnknown*, const VARIANT value) override {
    if (row_.write == nullptr || objects_.empty()) return E_FAIL;
    // The lock is taken on the database of the first object, so the ids are expected to belong to
    // one document. It is declared ahead of the loop and therefore outlasts every object opened
    // for writing in it.
    NyAxDocLock lock(objects_.front().database());
    if (lock.lockStatus() != 0) return E_FAIL;
    int written = 0;
    for (const NyDbObjectId& id : objects_) {
      NyDbObjectPointer<NyDbObject> object(id, NyDb::kForWrite);
      // An object that cannot be opened is passed over; the call fails for that reason only when
      // not a single object was written.
      if (object.openStatus() != Korb::eOk) continue;
      if (row_.write(*object.object(), value) != Korb::eOk) return E_FAIL;
      ++written;
    }
    if (written == 0) return E_FAIL;
    changed();
    return S_OK;
  }
  HRESULT Connect(IDynamicPropertyNotify2* sink) override {
    // One sink is held at a time; a second Connect replaces the first.
    sink_ = sink;
    return S_OK;
  }
  HRESULT Disconnect() override {
    sink_.Release();
    return S_OK;
  }

  // IDynamicEnumProperty
  HRESULT GetNumPropertyValues(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = static_cast<LONG>(row_.choices.size());
    return S_OK;
  }
  HRESULT GetPropValueName(LONG index, BSTR* name) override {
    // The index is a position in the row's choices, not the value stored in the object;
    // GetPropValueData translates one into the other.
    if (index < 0 || index >= static_cast<LONG>(row_.choices.size())) return E_INVALIDARG;
    return copyText(row_.choices[static_cast<std::size_t>(index)].name, name);
  }
  HRESULT GetPropValueData(LONG index, VARIANT* value) override {
    if (value == nullptr) return E_POINTER;
    if (index < 0 || index >= static_cast<LONG>(row_.choices.size())) return E_INVALIDARG;
    // Narrowed to 32 bits to match VT_I4, the type valueType gives for choice rows.
    return CComVariant(static_cast<std::int32_t>(row_.choices[static_cast<std::size_t>(index)].value))
        .Detach(value);
  }

  // INyPiCategorizeProperties
  HRESULT GetCategory(LONG* category) override {
    if (category == nullptr) return E_POINTER;
    *category = category_;
    return S_OK;
  }
  HRESULT GetCategoryName(LONG, BSTR* name) override { return copyText(row_.category, name); }
  HRESULT GetCategoryDescription(LONG, BSTR* description) override { return copyText(L"", description); }
  HRESULT GetCategoryWeight(LONG category, LONG* weight) override {
    // The category number doubles as its weight, so weights rise in the order in which the
    // categories first appear in the table.
    if (weight == nullptr) return E_POINTER;
    *weight = category;
    return S_OK;
  }
  HRESULT GetParentCategory(LONG, LONG* parent) override {
    // Categories are numbered from 1, so 0 stands for no parent and the list is flat.
    if (parent == nullptr) return E_POINTER;
    *parent = 0;
    return S_OK;
  }
  HRESULT GetUniqueID(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCommandButtons(LONG, VARIANT*) override { return E_FAIL; }
  HRESULT GetResourceInstance(HINSTANCE*) override { return E_NOTIMPL; }

  // IKorbObjectDialogProperty
  HRESULT RunDialog() override {
    if (row_.dialog == nullptr || !row_.dialog(objects_)) return E_FAIL;
    // Reported whenever the dialog was shown, since its result does not tell whether a value was
    // changed.
    changed();
    return S_OK;
  }

 private:
  ~RowProperty() = default;

  VARTYPE valueType() const {
    switch (row_.kind) {
      case PropertyRowKind::Number:
        return VT_R8;
      case PropertyRowKind::Choice:
        return VT_I4;
      case PropertyRowKind::Color:
        return VT_DISPATCH;
      case PropertyRowKind::Text:
      case PropertyRowKind::Dialog:
        break;
    }
    return VT_BSTR;
  }

  // The objects' one value, "*VARIES*" where they differ; none when no object opens.
  std::optional<CComVariant> commonValue() const {
    // Reading stops at the first difference. Three objects with the numbers 2, 2 and 3 give the
    // keys "5:2", "5:2" and "5:3", so the third one ends the loop with kVariesText. Objects that
    // do not open have no say.
    std::optional<CComVariant> first;
    std::wstring firstKey;
    for (const NyDbObjectId& id : objects_) {
      NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead);
      if (object.openStatus() != Korb::eOk) continue;
      CComVariant value = row_.read(*object.object());
      if (!first) {
        // The key has to be made before the value is moved from on the next line.
        firstKey = comparable(value);
        first = std::move(value);
      } else if (comparable(value) != firstKey) {
        return CComVariant(kVariesText);
      }
    }
    return first;
  }

  void changed() {
    if (sink_) sink_->OnChanged(this);
  }

  const ObjectPropertyRow& row_;
  const LONG category_;
  const std::vector<NyDbObjectId> objects_;
  CComPtr<IDynamicPropertyNotify2> sink_;
  std::atomic<ULONG> references_{0};
};

// Keeps a reference to each property added until it is removed or the list itself goes. Properties
// are found by position, by pointer or by display name.
class PropertyList final : public IPropertyManager2 {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IPropertyManager2::iid) return E_NOINTERFACE;
    *object = static_cast<IPropertyManager2*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT AddProperty(IUnknown* property) override {
    if (property == nullptr) return E_POINTER;
    properties_.emplace_back(property);
    return S_OK;
  }
  HRESULT RemoveProperty(IUnknown* property) override {
    // Compares plain pointers, so the caller must pass the same interface pointer that was added;
    // another interface of the same object is not found.
    const auto found = std::find_if(properties_.begin(), properties_.end(),
                                    [&](const CComPtr<IUnknown>& held) { return held.get() == property; });
    if (found == properties_.end()) return E_INVALIDARG;
    properties_.erase(found);
    return S_OK;
  }
  HRESULT GetDynamicProperty(LONG index, IUnknown** property) override {
    if (property == nullptr) return E_POINTER;
    if (index < 0 || index >= static_cast<LONG>(properties_.size())) return E_INVALIDARG;
    *property = properties_[static_cast<std::size_t>(index)].get();
    (*property)->AddRef();
    return S_OK;
  }
  HRESULT GetDynamicPropertyCountEx(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = static_cast<LONG>(properties_.size());
    return S_OK;
  }
  HRESULT GetDynamicPropertyByName(BSTR name, IUnknown** property) override {
    if (property == nullptr) return E_POINTER;
    *property = nullptr;
    // The first property whose display name matches exactly, case included, is returned with a
    // reference for the caller. Entries that do not offer IDynamicProperty2 are passed over, and a
    // null name is searched for as an empty one.
    for (const CComPtr<IUnknown>& held : properties_) {
      CComPtr<IDynamicProperty2> candidate;
      CComBSTR shown;
      if (SUCCEEDED(held->QueryInterface(&candidate)) && SUCCEEDED(candidate->GetDisplayName(&shown)) &&
          shown.str() == std::wstring(name != nullptr ? name : L"", SysStringLen(name))) {
        *property = held.get();
        held->AddRef();
        return S_OK;
      }
    }
    return E_INVALIDARG;
  }

 private:
  ~PropertyList() = default;
  std::vector<CComPtr<IUnknown>> properties_;
  std::atomic<ULONG> references_{0};
};

bool appliesToEvery(const ObjectPropertyRow& row, const std::vector<NyDbObjectId>& objects) {
  if (row.appliesTo == nullptr) return true;
  for (const NyDbObjectId& id : objects) {
    NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead);
    // An object that does not open does not rule the row out, just as commonValue ignores it when
    // reading.
    if (object.openStatus() == Korb::eOk && !row.appliesTo(*object.object())) return false;
  }
  return true;
}

const std::vector<ObjectPropertyRow>* rowsOf(const NyDbObjectId& id) {
  NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead);
  if (object.openStatus() != Korb::eOk) return nullptr;
  // The table is reached through the class's protocol extension and not through the object's own
  // data, so the returned pointer is used after the object has been closed.
  const auto* extension = NyObjectPropertyRowsPE::cast(object->queryX(NyObjectPropertyRowsPE::desc()));
  return extension != nullptr ? &extension->rows() : nullptr;
}

}  // namespace

NYRX_DEFINE_MEMBERS(NyObjectPropertyRowsPE, NyRxObject)

const std::vector<ObjectPropertyRow>* sharedPropertyRows(const std::vector<NyDbObjectId>& objects) {
  const std::vector<ObjectPropertyRow>* shared = nullptr;
  for (const NyDbObjectId& id : objects) {
    const std::vector<ObjectPropertyRow>* rows = rowsOf(id);
    // Tables are compared by address, so two classes with equal but separate tables do not share
    // one. A single object without a table, or one that does not open, makes the whole answer
    // null.
    if (rows == nullptr || (shared != nullptr && rows != shared)) return nullptr;
    shared = rows;
  }
  return shared;
}

CComPtr<IPropertyManager2> makeObjectPropertyManager(const std::vector<ObjectPropertyRow>& rows,
                                                     const std::vector<NyDbObjectId>& objects) {
  CComPtr<IPropertyManager2> list(new PropertyList());
  std::vector<const wchar_t*> categories;
  for (const ObjectPropertyRow& row : rows) {
    // Skipped before its category is looked up, so a category whose rows all drop out gets no
    // number and leaves no gap.
    if (!appliesToEvery(row, objects)) continue;
    auto known = std::find_if(categories.begin(), categories.end(),
                              [&](const wchar_t* name) { return std::wstring_view(name) == row.category; });
    if (known == categories.end()) known = categories.insert(categories.end(), row.category);
    // Numbers follow first appearance: rows in the categories A, B, A get 1, 2, 1. Names are
    // compared by content, so equal literals at different addresses count as one category. After
    // an insertion, known is the iterator returned by insert, because the old ones may have been
    // invalidated.
    const LONG category = static_cast<LONG>(known - categories.begin()) + 1;
    // The cast picks one of the several IUnknown bases, without which the conversion would be
    // ambiguous. The list takes its own reference, and this one ends with the loop pass.
    CComPtr<IUnknown> property(static_cast<IDynamicProperty2*>(new RowProperty(row, category, objects)));
    list->AddProperty(property.get());
  }
  return list;
}

}  // namespace Korb
