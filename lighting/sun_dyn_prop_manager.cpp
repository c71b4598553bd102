/*
 * Keeps a list of property objects, each held by one reference, and serves it through two
 * interface faces that share this object. The faces differ in which interfaces they accept on add.
 * Objects are matched by COM identity, not by the pointer passed in, so the same object reached
 * through another interface is recognised. Pointers handed out by at and byName carry a reference
 * that the caller must release.
 */
#include "lighting/sun_dyn_prop_manager.h"

#include <algorithm>

#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"

namespace {

// The object's identity: the IUnknown it answers.
IUnknown* identityOf(IUnknown* object) {
  IUnknown* identity = nullptr;
  if (object == nullptr ||
      FAILED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) {
    return nullptr;
  }
  // The reference is dropped at once, so the result is borrowed: it serves for comparing while the
  // caller keeps the object alive.
  identity->Release();
  return identity;
}

// Whether the object answers one of the interfaces the face looks properties up through.
bool answersDynamicProperty(IUnknown* object, bool acceptsSecondKind) {
  for (const IID& iid : {IPropertyManager::iid, IDynamicProperty2::iid}) {
    if (!acceptsSecondKind && iid == IDynamicProperty2::iid) continue;
    IUnknown* found = nullptr;
    if (SUCCEEDED(object->QueryInterface(iid, reinterpret_cast<void**>(&found))) && found != nullptr) {
      // The query only asks whether the interface is there, so its reference is given back
      // immediately.
      found->Release();
      return true;
    }
  }
  return false;
}

}  // namespace

CNySunDynPropManager::CNySunDynPropManager() : first_(*this, false), second_(*this, true) {}

CNySunDynPropManager::~CNySunDynPropManager() {
  clear();
}

void CNySunDynPropManager::clear() {
  std::vector<IUnknown*> dropped;
  // The list is emptied before the releases, so a property that calls back while being released
  // finds no half-cleared list.
  dropped.swap(properties_);
  for (IUnknown* property : dropped) property->Release();
}

HRESULT CNySunDynPropManager::queryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IPropertyManager::iid) {
    *object = static_cast<IPropertyManager*>(&first_);
  } else if (iid == IPropertyManager2::iid) {
    *object = static_cast<IPropertyManager2*>(&second_);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Counted on the manager itself, whichever face was handed out.
  addRef();
  return S_OK;
}

ULONG CNySunDynPropManager::release() {
  // Reaching zero deletes nothing, and the count does not go below it; the manager's lifetime is
  // its owner's matter.
  return references_ > 0 ? --references_ : 0;
}

HRESULT CNySunDynPropManager::add(IUnknown* property, bool acceptsSecondKind) {
  // An object without an accepted interface gets the same E_POINTER as a null one.
  if (property == nullptr || !answersDynamicProperty(property, acceptsSecondKind)) return E_POINTER;
  IUnknown* identity = identityOf(property);
  const bool known = std::any_of(properties_.begin(), properties_.end(),
                                 [&](IUnknown* held) { return identityOf(held) == identity; });
  // Adding a held object again succeeds without a second entry or reference, so one remove is
  // enough to drop it.
  if (known) return S_OK;
  property->AddRef();
  properties_.push_back(property);
  return S_OK;
}

HRESULT CNySunDynPropManager::remove(IUnknown* property) {
  IUnknown* identity = identityOf(property);
  const auto found = std::find_if(properties_.begin(), properties_.end(),
                                  [&](IUnknown* held) { return identityOf(held) == identity; });
  // The identity is checked too, since null or an object that answers none must not count as a
  // match.
  if (identity == nullptr || found == properties_.end()) return E_FAIL;
  IUnknown* held = *found;
  // The entry leaves the list before its reference is released, as the release may destroy the
  // object.
  properties_.erase(found);
  held->Release();
  return S_OK;
}

HRESULT CNySunDynPropManager::at(LONG index, IUnknown** property) {
  if (property == nullptr) return E_POINTER;
  *property = nullptr;
  // Valid indexes run from 0 to the count less one; outside them the caller gets null and E_FAIL.
  if (index < 0 || index >= static_cast<LONG>(properties_.size())) return E_FAIL;
  *property = properties_[static_cast<std::size_t>(index)];
  (*property)->AddRef();
  return S_OK;
}

HRESULT CNySunDynPropManager::count(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(properties_.size());
  return S_OK;
}

HRESULT CNySunDynPropManager::byName(BSTR name, IUnknown** property) {
  if (property == nullptr) return E_POINTER;
  *property = nullptr;
  // A null BSTR is an empty name, for which SysStringLen gives 0; the explicit length keeps
  // embedded null characters in the comparison.
  const std::wstring wanted(name != nullptr ? name : L"", SysStringLen(name));
  for (IUnknown* held : properties_) {
    CComPtr<IDynamicProperty2> dynamic;
    CComBSTR shown;
    // An object that lacks IDynamicProperty2 or fails to give its display name is passed over, not
    // reported.
    if (SUCCEEDED(held->QueryInterface(&dynamic)) && SUCCEEDED(dynamic->GetDisplayName(&shown)) &&
        shown.str() == wanted) {
      *property = held;  // the last match wins
    }
  }
  // The reference is taken after the loop, so an earlier match that was replaced holds none.
  // Finding nothing is still S_OK, and the caller has to test the pointer.
  if (*property != nullptr) (*property)->AddRef();
  return S_OK;
}
