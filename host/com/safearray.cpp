/*
 * Implements one-dimensional safe arrays on the C heap: a descriptor with the element type hidden
 * in front of it, and a separate buffer for the elements. Creating builds both, and destroying
 * releases what the elements own before it frees both. Copying, getting and putting go through the
 * same element helpers, so strings, interfaces and variants are duplicated or referenced, not
 * shared unowned. Callers hold only the descriptor's address, from which the helpers step back to
 * the type. Accessing the data counts a lock, and an array with locks cannot be destroyed.
 */
#include "hostapi/com/safearray.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "hostapi/com/variant.h"

namespace {

// The element type is kept in front of the descriptor, as the platform keeps it.
struct ArrayBlock {
  VARTYPE vt;
  SAFEARRAY array;
};

constexpr USHORT kHasVartype = 0x80;

// Works only for a descriptor that sits inside an ArrayBlock, as SafeArrayCreate makes it; for any
// other descriptor it would point at memory that is no block.
ArrayBlock* blockOf(SAFEARRAY* array) {
  return reinterpret_cast<ArrayBlock*>(reinterpret_cast<char*>(array) - offsetof(ArrayBlock, array));
}

VARTYPE elementType(SAFEARRAY* array) {
  return blockOf(array)->vt;
}

// Zero stands for a type that arrays cannot hold, and SafeArrayCreate answers it with null.
ULONG elementSize(VARTYPE vt) {
  switch (vt) {
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_R4:
      return 4;
    case VT_R8:
      return 8;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return sizeof(void*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

bool holdsInterfaces(VARTYPE vt) {
  return vt == VT_DISPATCH || vt == VT_UNKNOWN;
}

// The index counts from zero, not from the lower bound; offsetOf does that translation for
// callers' indices.
void* elementAt(SAFEARRAY* array, ULONG index) {
  return static_cast<char*>(array->pvData) + static_cast<std::size_t>(index) * array->cbElements;
}

// Index of the element inside the buffer, or false outside the bounds.
bool offsetOf(SAFEARRAY* array, const LONG* indices, ULONG& index) {
  // Computed in 64 bits, so that far-apart bounds cannot wrap. With lower bound 5 and 3 elements,
  // index 7 gives offset 2, while 8 gives 3 and is refused.
  const long long offset = static_cast<long long>(indices[0]) - array->rgsabound[0].lLbound;
  if (offset < 0 || offset >= static_cast<long long>(array->rgsabound[0].cElements)) return false;
  index = static_cast<ULONG>(offset);
  return true;
}

// Drops what the element owns but leaves a stale pointer in a string or interface slot, so the
// caller must overwrite or free the slot afterwards.
void releaseElement(VARTYPE vt, void* element) {
  if (vt == VT_BSTR) {
    SysFreeString(*static_cast<BSTR*>(element));
  } else if (holdsInterfaces(vt)) {
    if (auto* object = *static_cast<IUnknown**>(element)) object->Release();
  } else if (vt == VT_VARIANT) {
    VariantClear(static_cast<VARIANT*>(element));
  }
}

// Copies one element value (as the array stores it) into `destination`, duplicating strings and adding
// references.
HRESULT copyElement(VARTYPE vt, const void* source, void* destination, ULONG size) {
  if (vt == VT_BSTR) {
    const BSTR text = *static_cast<const BSTR*>(source);
    // The length comes from the string itself, so embedded zeros survive the copy. A null string
    // stays null and is not taken for a failed allocation.
    BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
    if (text && !copy) return E_OUTOFMEMORY;
    *static_cast<BSTR*>(destination) = copy;
    return S_OK;
  }
  if (holdsInterfaces(vt)) {
    IUnknown* object = *static_cast<IUnknown* const*>(source);
    if (object) object->AddRef();
    *static_cast<IUnknown**>(destination) = object;
    return S_OK;
  }
  if (vt == VT_VARIANT) {
    auto* copy = static_cast<VARIANT*>(destination);
    // VariantCopy clears its destination first, and here that may be a caller's uninitialised
    // memory, so it has to become an empty variant before the call.
    VariantInit(copy);
    return VariantCopy(copy, static_cast<const VARIANT*>(source));
  }
  std::memcpy(destination, source, size);
  return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dimensions, SAFEARRAYBOUND* bounds) {
  const ULONG size = elementSize(vt);
  if (dimensions != 1 || !bounds || size == 0) return nullptr;
  auto* block = new (std::nothrow) ArrayBlock{};
  if (!block) return nullptr;
  block->vt = vt;
  SAFEARRAY& array = block->array;
  array.cDims = 1;
  array.fFeatures = kHasVartype;
  array.cbElements = size;
  array.rgsabound[0] = bounds[0];
  if (bounds[0].cElements > 0) {
    // Zeroed memory reads as null pointers and empty variants, so the array can be destroyed
    // before its elements are filled. An array without elements keeps a null buffer.
    array.pvData = std::calloc(bounds[0].cElements, size);
    if (!array.pvData) {
      delete block;
      return nullptr;
    }
  }
  return &array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count) {
  SAFEARRAYBOUND bound{count, lowerBound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  // Nothing has been released at this point, so the caller still owns a whole array and can try
  // again after the last unlock.
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  const VARTYPE vt = elementType(array);
  if (array->pvData) {
    for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) releaseElement(vt, elementAt(array, i));
    std::free(array->pvData);
  }
  delete blockOf(array);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy) {
  if (!copy) return E_INVALIDARG;
  *copy = nullptr;
  if (!array) return S_OK;
  const VARTYPE vt = elementType(array);
  // The bounds are taken over, lower bound included, but the copy starts with no locks even when
  // the source is locked.
  SAFEARRAY* result = SafeArrayCreate(vt, 1, array->rgsabound);
  if (!result) return E_OUTOFMEMORY;
  for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) {
    const HRESULT hr = copyElement(vt, elementAt(array, i), elementAt(result, i), array->cbElements);
    if (FAILED(hr)) {
      // Elements not reached yet are still zero, so this releases just the copies made so far.
      SafeArrayDestroy(result);
      return hr;
    }
  }
  *copy = result;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) {
  return array ? array->cDims : 0;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt) {
  if (!array || !vt) return E_INVALIDARG;
  *vt = elementType(array);
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

// The upper bound is inclusive: lower bound 1 with 3 elements gives 3. An empty array gives one
// less than its lower bound, so a loop from lower to upper runs zero times.
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  *bound = static_cast<LONG>(array->rgsabound[0].lLbound +
                             static_cast<long long>(array->rgsabound[0].cElements) - 1);
  return S_OK;
}

// The caller owns the copy it gets. What `element` held before is overwritten without being
// released.
HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* element) {
  if (!array || !indices || !element) return E_INVALIDARG;
  ULONG index = 0;
  if (!offsetOf(array, indices, index)) return DISP_E_BADINDEX;
  return copyElement(elementType(array), elementAt(array, index), element, array->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* element) {
  if (!array || !indices) return E_INVALIDARG;
  ULONG index = 0;
  if (!offsetOf(array, indices, index)) return DISP_E_BADINDEX;
  const VARTYPE vt = elementType(array);
  void* slot = elementAt(array, index);
  if (vt == VT_BSTR || holdsInterfaces(vt)) {
    // The caller hands the string or interface pointer itself, not its address.
    void* copy = nullptr;
    // copyElement reads the pointer through an address, hence `&element`. The copy is made before
    // the old value is released, because the caller may be putting back the very string or object
    // the slot holds.
    const HRESULT hr = copyElement(vt, &element, &copy, array->cbElements);
    if (FAILED(hr)) return hr;
    releaseElement(vt, slot);
    std::memcpy(slot, &copy, sizeof(copy));
    return S_OK;
  }
  // Null is a value for strings and interfaces, handled above; the other types are read through
  // the pointer and need one.
  if (!element) return E_INVALIDARG;
  if (vt == VT_VARIANT) return VariantCopy(static_cast<VARIANT*>(slot), static_cast<const VARIANT*>(element));
  std::memcpy(slot, element, array->cbElements);
  return S_OK;
}

// Each successful call must be paired with SafeArrayUnaccessData, even for an empty array, whose
// data pointer is null.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}
