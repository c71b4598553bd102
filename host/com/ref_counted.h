#pragma once
// The reference count of the stand-in's COM objects: an object starts without references and deletes
// itself when its last one is released. Objects implement one chain of interfaces.
#include <atomic>

#include "hostapi/com/unknown.h"

namespace Korb {

template <class Interface>
class RefCounted : public Interface {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

  // Hands out this object when `iid` names one of the interfaces it implements.
  HRESULT answerQuery(REFIID iid, void** object, std::initializer_list<IID> implemented) {
    if (!object) return E_POINTER;
    for (const IID& candidate : implemented) {
      if (candidate == iid) {
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
      }
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

 private:
  std::atomic<ULONG> references_{0};
};

}  // namespace Korb
