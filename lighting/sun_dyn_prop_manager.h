#pragma once
// The property manager the sun properties are handed to the inspector in: a list of properties with
// a reference each, on two faces. The first face keeps objects of the older dynamic-property
// interface, the second also those of IDynamicProperty2.
#include <vector>

#include "hostapi/ui/dynamic_property.h"

class CNySunDynPropManager {
 public:
  CNySunDynPropManager();
  ~CNySunDynPropManager();
  CNySunDynPropManager(const CNySunDynPropManager&) = delete;
  CNySunDynPropManager& operator=(const CNySunDynPropManager&) = delete;

  IPropertyManager* firstFace() { return &first_; }
  IPropertyManager2* secondFace() { return &second_; }
  // Drops every property and its reference.
  void clear();

 private:
  template <class Face>
  struct FaceOf : Face {
    explicit FaceOf(CNySunDynPropManager& owner, bool acceptsSecondKind)
        : owner_(owner), second_(acceptsSecondKind) {}
    HRESULT QueryInterface(REFIID iid, void** object) override { return owner_.queryInterface(iid, object); }
    ULONG AddRef() override { return owner_.addRef(); }
    ULONG Release() override { return owner_.release(); }
    HRESULT AddProperty(IUnknown* property) override { return owner_.add(property, second_); }
    HRESULT RemoveProperty(IUnknown* property) override { return owner_.remove(property); }
    HRESULT GetDynamicProperty(LONG index, IUnknown** property) override {
      return owner_.at(index, property);
    }
    HRESULT GetDynamicPropertyCountEx(LONG* count) override { return owner_.count(count); }
    HRESULT GetDynamicPropertyByName(BSTR name, IUnknown** property) override {
      return owner_.byName(name, property);
    }

    CNySunDynPropManager& owner_;
    bool second_;
  };

  HRESULT queryInterface(REFIID iid, void** object);
  ULONG addRef() { return ++references_; }
  ULONG release();
  HRESULT add(IUnknown* property, bool acceptsSecondKind);
  HRESULT remove(IUnknown* property);
  HRESULT at(LONG index, IUnknown** property);
  HRESULT count(LONG* count);
  HRESULT byName(BSTR name, IUnknown** property);

  std::vector<IUnknown*> properties_;
  FaceOf<IPropertyManager> first_;
  FaceOf<IPropertyManager2> second_;
  // Counted on the main thread only; the last release does not delete a manager embedded in its
  // inspector, whose owner ends it.
  ULONG references_ = 0;
};
