/*
 * Implements every kind of model object with one class whose behaviour comes from its table row.
 * An object's values lie in an array right behind it, one VARIANT per property in row order; a
 * call by name finds the index in the row and then reads, checks or replaces that value. Objects
 * own their sub-objects by reference count, so `PutProperty` and `Add` refuse anything that would
 * close a cycle. `fresh_` records that an object is still as made, which lets `Initialize` skip
 * the rebuild. Calls first ask the testkit for an armed result, which replaces the real work.
 */
#include "host/legacymtl/legacy_object.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string>

#include "host/testkit/com_failures.h"

namespace Korb::Legacy {
namespace {

// VT_EMPTY means the kind is no scalar; `reset` relies on that to tell the two groups apart.
VARTYPE scalarType(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Int:
      return VT_I4;
    case PropertyKind::Short:
      return VT_I2;
    case PropertyKind::Float:
      return VT_R4;
    case PropertyKind::Bool:
      return VT_BOOL;
    case PropertyKind::Text:
      return VT_BSTR;
    default:
      return VT_EMPTY;
  }
}

// The scalars a VARIANT holds by value, with nothing to free or share.
bool isPlainScalar(VARTYPE vt) {
  return vt == VT_I4 || vt == VT_I2 || vt == VT_R4 || vt == VT_BOOL;
}

// Checks the array itself as well as the VARIANT's tag: one dimension, and elements really of type
// VT_UI1.
bool isByteArray(const VARIANT& value) {
  VARTYPE element = VT_EMPTY;
  return value.vt == (VT_ARRAY | VT_UI1) && value.parray && SafeArrayGetDim(value.parray) == 1 &&
         SUCCEEDED(SafeArrayGetVartype(value.parray, &element)) && element == VT_UI1;
}

// The model object a VARIANT holds, or null.
LegacyObject* heldObject(const VARIANT& value) {
  if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) return nullptr;
  return LegacyObject::of(value.punkVal);
}

// Keeps exceptions from crossing the COM boundary by turning these two into HRESULTs. Any other
// exception ends the program, as the function is noexcept.
template <class Body>
HRESULT guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const _com_error& error) {
    return error.Error();
  }
}

// Asked for by `of`: the model object itself, an interface no caller outside the model can name. It is
// handed out without a new reference, as `of` hands it on under the caller's own.
constexpr IID kModelObjectIid{0x7A3E5CFF, 0x4C47, 0x4D54, {0x8A, 0x11, 0x4B, 0x4F, 0x52, 0x42, 0x00, 0xFF}};

// Ids compared as their sixteen bytes: interface queries are the model's most frequent call.
bool sameId(const GUID& a, const GUID& b) {
  static_assert(sizeof(GUID) == 2 * sizeof(std::uint64_t));
  // Copied out because a GUID need not be aligned for 64-bit reads.
  std::uint64_t left[2], right[2];
  std::memcpy(left, &a, sizeof left);
  std::memcpy(right, &b, sizeof right);
  return left[0] == right[0] && left[1] == right[1];
}

// No object: an empty VARIANT or a null one.
bool isNullObject(const VARIANT& value) {
  return value.vt == VT_EMPTY || ((value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && !value.punkVal);
}

}  // namespace

// `values` must already be constructed, since `reset` clears each VARIANT before filling it.
LegacyObject::LegacyObject(const InterfaceRow& row, CComVariant* values) : row_(row), values_(values) {
  if (row_.makeFacet) facet_ = row_.makeFacet(*this, facetStorage_);
  reset();
}

// The values and the facet live in raw storage, so they are destroyed by hand; neither has memory
// of its own to free.
LegacyObject::~LegacyObject() {
  std::destroy_n(values_, row_.properties.size());
  if (facet_) facet_->~FacetBase();
}

// Allocates the object and its values as one block: a row with four properties gets the object
// followed by four VARIANTs. The assertion ensures the array behind the object is aligned.
LegacyObject* LegacyObject::make(const InterfaceRow& row) {
  static_assert(sizeof(LegacyObject) % alignof(CComVariant) == 0);
  const std::size_t count = row.properties.size();
  void* block = ::operator new(sizeof(LegacyObject) + count * sizeof(CComVariant));
  auto* values = reinterpret_cast<CComVariant*>(static_cast<unsigned char*>(block) + sizeof(LegacyObject));
  std::uninitialized_default_construct_n(values, count);
  try {
    return ::new (block) LegacyObject(row, values);
  } catch (...) {
    std::destroy_n(values, count);
    ::operator delete(block);
    throw;
  }
}

// An armed result is returned as it is, with `*object` left null.
HRESULT LegacyObject::create(const InterfaceRow& row, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (Testkit::comFailuresArmed()) {
    if (const auto failure =
            Testkit::takeComFailure(L"CoCreateInstance:" + std::wstring(row.interfaceName))) {
      return *failure;
    }
  }
  return guarded([&] {
    CComPtr<ILegacyObject> made(make(row));
    return made->QueryInterface(iid, object);
  });
}

// The result carries no reference, so it is valid only while the caller holds `object`. Objects
// from outside the model do not know the id and give null.
LegacyObject* LegacyObject::of(IUnknown* object) {
  if (!object) return nullptr;
  void* found = nullptr;
  if (FAILED(object->QueryInterface(kModelObjectIid, &found))) return nullptr;
  return static_cast<LegacyObject*>(found);
}

// Gives scalars zero, false or a null string and builds new Object and Held parts. Bytes, Any,
// Optional and Slot values stay empty.
void LegacyObject::reset() {
  fresh_ = true;
  items_.clear();
  for (std::size_t i = 0; i < row_.properties.size(); ++i) {
    const PropertyRow& property = row_.properties[i];
    VARIANT& value = values_[i];
    VariantClear(&value);
    if (const VARTYPE vt = scalarType(property.kind); vt != VT_EMPTY) {
      value.vt = vt;
      switch (vt) {
        case VT_I4:
          value.lVal = 0;
          break;
        case VT_I2:
          value.iVal = 0;
          break;
        case VT_R4:
          value.fltVal = 0.0f;
          break;
        case VT_BOOL:
          value.boolVal = VARIANT_FALSE;
          break;
        default:
          value.bstrVal = nullptr;
      }
    } else if (property.kind == PropertyKind::Object || property.kind == PropertyKind::Held) {
      Korb::checkHResult(makeSubObject(i));
    }
  }
}

// Recursive through `make`, whose constructor calls `reset` and so builds the parts of the part.
// The new object is made before the old value is cleared, so a failed allocation leaves the old
// one in place.
HRESULT LegacyObject::makeSubObject(std::size_t index) {
  const InterfaceRow* subRow = row_.properties[index].objectRow;
  if (!subRow) return E_UNEXPECTED;
  CComPtr<ILegacyObject> made(make(*subRow));
  VARIANT& value = values_[index];
  VariantClear(&value);
  value.vt = VT_DISPATCH;
  // Hands the pointer's reference to the VARIANT, which releases it when cleared.
  value.pdispVal = made.Detach();
  return S_OK;
}

// Builds the operation's name, for example `ILegacyColor::get_Red` or
// `ILegacyMaterial::CreateBlob`.
std::optional<HRESULT> LegacyObject::takeArmedFailure(const wchar_t* prefix, const wchar_t* name) const {
  std::wstring operation(row_.interfaceName);
  operation += L"::";
  operation += prefix;
  operation += name;
  return Testkit::takeComFailure(operation);
}

int LegacyObject::propertyIndex(const wchar_t* name) const {
  // Rows are short, but names in a row often share a beginning ("Glossiness", "GlossinessLow"): a name
  // is compared only with the properties of its length and first letter, found in the row's keys.
  const std::size_t length = std::wcslen(name);
  const std::uint64_t key = propertyKey(std::wstring_view(name, length));
  for (std::size_t i = 0; i < row_.keys.size(); ++i) {
    // Equal keys mean equal lengths, so the comparison cannot run past the end of the stored name.
    if (row_.keys[i] == key && std::wmemcmp(row_.properties[i].name.data(), name, length) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

// Searches depth first through properties and items, counting the object itself. It ends because
// no cycle is ever let in.
bool LegacyObject::holds(const LegacyObject* other) const {
  if (other == this) return true;
  const auto below = [&](const CComVariant& value) {
    const LegacyObject* held = heldObject(value);
    return held && held->holds(other);
  };
  for (const CComVariant& value : std::span<const CComVariant>(values_, row_.properties.size())) {
    if (below(value)) return true;
  }
  for (const CComVariant& item : items_) {
    if (below(item)) return true;
  }
  return false;
}

HRESULT LegacyObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // The typed interface is asked for most, then the model object by `of`.
  if (facet_ && sameId(iid, *row_.iid)) {
    *object = facet_->pointer();
    AddRef();
    return S_OK;
  }
  // Hands out the object without `AddRef`, which is what `of` expects.
  if (sameId(iid, kModelObjectIid)) {
    *object = this;
    return S_OK;
  }
  if (sameId(iid, ILegacyObject::iid) || sameId(iid, IUnknown::iid) || sameId(iid, IDispatch::iid)) {
    *object = static_cast<ILegacyObject*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT LegacyObject::Initialize() {
  if (const auto failure = armedFailure(L"", L"Initialize")) return *failure;
  return guarded([&] {
    // A newly made object is already in its initial state, so building its sub-objects again would
    // be wasted work.
    if (!fresh_) reset();
    return S_OK;
  });
}

HRESULT LegacyObject::GetProperty(LPCOLESTR name, VARIANT* value) {
  if (!name || !value) return E_POINTER;
  VariantInit(value);
  const int index = propertyIndex(name);
  if (index < 0) return DISP_E_MEMBERNOTFOUND;
  if (const auto failure = armedFailure(L"get_", name)) {
    return SUCCEEDED(*failure) ? S_OK : *failure;  // a getter armed with success gives no object
  }
  // A sub-object handed out may be changed through its own interface: this object is no longer
  // as made.
  const VARIANT& held = values_[static_cast<std::size_t>(index)];
  // Checking VT_DISPATCH is enough: an object held as VT_UNKNOWN came by a put, which has already
  // cleared the flag.
  if (held.vt == VT_DISPATCH) fresh_ = false;
  // A number or truth value holds nothing to share: handed out as it is.
  if (isPlainScalar(held.vt)) {
    *value = held;
    return S_OK;
  }
  // Strings and byte arrays are copied, and objects get one more reference.
  return VariantCopy(value, &held);
}

HRESULT LegacyObject::PutProperty(LPCOLESTR name, const VARIANT* value) {
  if (!name || !value) return E_POINTER;
  const int index = propertyIndex(name);
  if (index < 0) return DISP_E_MEMBERNOTFOUND;
  // An armed result ends the call before anything is stored, even when it is a success code.
  if (const auto failure = armedFailure(L"put_", name)) return *failure;
  const PropertyRow& property = row_.properties[static_cast<std::size_t>(index)];
  switch (property.kind) {
    case PropertyKind::Object:
    case PropertyKind::Optional:
      // A fixed part cannot be swapped; an Optional one is made by `CreateProperty`.
      return E_ACCESSDENIED;
    case PropertyKind::Bytes:
      if (!isByteArray(*value)) return DISP_E_TYPEMISMATCH;
      break;
    case PropertyKind::Any:
    case PropertyKind::Held:
    case PropertyKind::Slot: {
      // Putting no object empties the property, a Held one included, until the next put,
      // `CreateProperty` or rebuild.
      if (isNullObject(*value)) {
        fresh_ = false;
        values_[static_cast<std::size_t>(index)] = CComVariant();
        return S_OK;
      }
      const LegacyObject* held = heldObject(*value);
      if (!held) return DISP_E_TYPEMISMATCH;
      if (property.kind != PropertyKind::Any && *held->row().iid != *property.objectInterface)
        return DISP_E_TYPEMISMATCH;
      // If the new value already contains this object, or is this object, storing it would close a
      // cycle whose reference counts never reach zero.
      if (held->holds(this)) return E_INVALIDARG;
      break;
    }
    default:
      // Types must match exactly: a VT_I2 put to an Int property is refused, not widened.
      if (value->vt != scalarType(property.kind)) return DISP_E_TYPEMISMATCH;
  }
  fresh_ = false;
  VARIANT& target = values_[static_cast<std::size_t>(index)];
  // The plain assignment is allowed only when the old value is a plain scalar too, so nothing is
  // left unreleased.
  if (isPlainScalar(value->vt) && target.vt == value->vt) {
    target = *value;
    return S_OK;
  }
  return VariantCopy(&target, value);
}

// Works for all four sub-object kinds and replaces an existing part with a new default one; a
// caller who still holds the old part keeps it, detached from this object.
HRESULT LegacyObject::CreateProperty(LPCOLESTR name) {
  if (!name) return E_POINTER;
  const int index = propertyIndex(name);
  if (index < 0) return DISP_E_MEMBERNOTFOUND;
  if (const auto failure = armedFailure(L"Create", name)) return *failure;
  const PropertyRow& property = row_.properties[static_cast<std::size_t>(index)];
  if (!isSubObject(property.kind)) return E_ACCESSDENIED;
  fresh_ = false;
  return guarded([&] { return makeSubObject(static_cast<std::size_t>(index)); });
}

HRESULT LegacyObject::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  if (!row_.collection) return E_NOTIMPL;
  if (const auto failure = armedFailure(L"get_", L"Count")) return *failure;
  *count = static_cast<LONG>(items_.size());
  return S_OK;
}

HRESULT LegacyObject::get_Item(LONG index, VARIANT* item) {
  if (!item) return E_POINTER;
  VariantInit(item);
  if (!row_.collection) return E_NOTIMPL;
  // A getter armed with success returns S_OK with the item left empty.
  if (const auto failure = armedFailure(L"get_", L"Item")) return SUCCEEDED(*failure) ? S_OK : *failure;
  // Indexes start at 0, so with three items the valid ones are 0 to 2.
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return DISP_E_BADINDEX;
  return VariantCopy(item, &items_[static_cast<std::size_t>(index)]);
}

HRESULT LegacyObject::Add(VARIANT item) {
  if (!row_.collection) return E_NOTIMPL;
  if (const auto failure = armedFailure(L"", L"Add")) return *failure;
  const LegacyObject* held = heldObject(item);
  if (!held) return DISP_E_TYPEMISMATCH;
  // The same cycle check as in `PutProperty`: a list cannot contain itself, directly or through an
  // item.
  if (held->holds(this)) return E_INVALIDARG;
  fresh_ = false;
  return guarded([&] {
    items_.emplace_back(item);
    return S_OK;
  });
}

}  // namespace Korb::Legacy
