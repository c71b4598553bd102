#pragma once
// The one generic object of the legacy material model: a property bag shaped by its row of the
// interface table, seen through that row's typed interface (a facet) and the generic interface.
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "host/com/ref_counted.h"
#include "host/legacymtl/legacy_interfaces.h"
#include "host/testkit/com_failures.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"

namespace Korb::Legacy {

// The typed interface of an object: a view that forwards everything to its owner.
class FacetBase {
 public:
  virtual ~FacetBase() = default;
  virtual void* pointer() = 0;
};

class LegacyObject final : public RefCounted<ILegacyObject> {
 public:
  // A fresh object of the row, without references yet: one block holds the object and its values.
  static LegacyObject* make(const InterfaceRow& row);
  // Makes a fresh object of the row and hands out the interface asked for.
  static HRESULT create(const InterfaceRow& row, REFIID iid, void** object);
  static void operator delete(void* block) { ::operator delete(block); }
  // The model object behind an interface pointer, or null for anything else.
  static LegacyObject* of(IUnknown* object);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT Initialize() override;
  HRESULT GetProperty(LPCOLESTR name, VARIANT* value) override;
  HRESULT PutProperty(LPCOLESTR name, const VARIANT* value) override;
  HRESULT CreateProperty(LPCOLESTR name) override;
  HRESULT get_Count(LONG* count) override;
  HRESULT get_Item(LONG index, VARIANT* item) override;
  HRESULT Add(VARIANT item) override;

  // For the serializer: the values in the order of the row's properties, and the items.
  const InterfaceRow& row() const { return row_; }
  std::span<CComVariant> values() { return {values_, row_.properties.size()}; }
  std::vector<CComVariant>& items() { return items_; }
  // The property's index in the row, or -1.
  int propertyIndex(const wchar_t* name) const;
  // Whether `other` is this object or lies anywhere below it.
  bool holds(const LegacyObject* other) const;
  // Gives a sub-object property a fresh object of its interface.
  HRESULT makeSubObject(std::size_t index);

  // Every typed view is the same size: two table pointers and the owner.
  static constexpr std::size_t kFacetSize = 3 * sizeof(void*);

 private:
  explicit LegacyObject(const InterfaceRow& row, CComVariant* values);
  ~LegacyObject() override;

  void reset();
  // The failure a test armed for the call, with "no object" for a getter as S_FALSE. The check that
  // nothing is armed stays inline: it comes with every call of the model.
  std::optional<HRESULT> armedFailure(const wchar_t* prefix, const wchar_t* name) const {
    if (!Testkit::comFailuresArmed()) return std::nullopt;
    return takeArmedFailure(prefix, name);
  }
  std::optional<HRESULT> takeArmedFailure(const wchar_t* prefix, const wchar_t* name) const;

  const InterfaceRow& row_;
  // Still as made: Initialize has nothing to do then.
  bool fresh_ = false;
  CComVariant* values_;  // in the object's block, after the object
  std::vector<CComVariant> items_;
  alignas(void*) unsigned char facetStorage_[kFacetSize];
  FacetBase* facet_ = nullptr;
};

template <class I>
class LegacyFacet final : public FacetBase, public I {
 public:
  explicit LegacyFacet(LegacyObject& owner) : owner_(owner) {}
  static FacetBase* make(LegacyObject& owner, void* storage) {
    static_assert(sizeof(LegacyFacet) <= LegacyObject::kFacetSize && alignof(LegacyFacet) <= alignof(void*));
    return new (storage) LegacyFacet(owner);
  }

  void* pointer() override { return static_cast<I*>(this); }
  HRESULT QueryInterface(REFIID iid, void** object) override { return owner_.QueryInterface(iid, object); }
  ULONG AddRef() override { return owner_.AddRef(); }
  ULONG Release() override { return owner_.Release(); }
  HRESULT Initialize() override { return owner_.Initialize(); }
  HRESULT GetProperty(LPCOLESTR name, VARIANT* value) override { return owner_.GetProperty(name, value); }
  HRESULT PutProperty(LPCOLESTR name, const VARIANT* value) override {
    return owner_.PutProperty(name, value);
  }
  HRESULT CreateProperty(LPCOLESTR name) override { return owner_.CreateProperty(name); }
  HRESULT get_Count(LONG* count) override { return owner_.get_Count(count); }
  HRESULT get_Item(LONG index, VARIANT* item) override { return owner_.get_Item(index, item); }
  HRESULT Add(VARIANT item) override { return owner_.Add(item); }

 private:
  LegacyObject& owner_;
};

}  // namespace Korb::Legacy
