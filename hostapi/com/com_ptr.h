#pragma once
// Owner of one interface reference. Calling through an empty pointer raises the COM error exception
// with E_POINTER instead of crashing.
#include <memory>
#include <utility>

#include "hostapi/com/co_create.h"
#include "hostapi/com/com_error.h"

template <class T>
class CComPtr {
 public:
  CComPtr() noexcept = default;
  CComPtr(T* p) noexcept : p_(p) {
    if (p_) p_->AddRef();
  }
  CComPtr(const CComPtr& other) noexcept : CComPtr(other.p_) {}
  CComPtr(CComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ~CComPtr() { Release(); }

  CComPtr& operator=(T* p) noexcept {
    if (p) p->AddRef();
    Release();
    p_ = p;
    return *this;
  }
  CComPtr& operator=(const CComPtr& other) noexcept { return *this = other.p_; }
  CComPtr& operator=(CComPtr&& other) noexcept {
    if (this != std::addressof(other)) {
      Release();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  operator T*() const noexcept { return p_; }
  T* get() const noexcept { return p_; }
  T& operator*() const { return *checked(); }
  T* operator->() const { return checked(); }
  bool operator!() const noexcept { return p_ == nullptr; }
  // The address to receive an out reference: a reference still held is released first.
  T** operator&() noexcept {
    Release();
    return &p_;
  }

  void Release() noexcept {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  // Takes over a reference without adding one.
  void Attach(T* p) noexcept {
    Release();
    p_ = p;
  }
  // Gives up the reference without releasing it.
  T* Detach() noexcept { return std::exchange(p_, nullptr); }
  HRESULT CopyTo(T** out) const noexcept {
    if (!out) return E_POINTER;
    *out = p_;
    if (p_) p_->AddRef();
    return S_OK;
  }

  template <class Q>
  HRESULT QueryInterface(Q** out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    return checked()->QueryInterface(Q::iid, reinterpret_cast<void**>(out));
  }

  HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) {
    Release();
    return ::CoCreateInstance(clsid, outer, context, T::iid, reinterpret_cast<void**>(&p_));
  }

 private:
  T* checked() const {
    if (!p_) _com_issue_error(E_POINTER);
    return p_;
  }

  T* p_ = nullptr;
};
