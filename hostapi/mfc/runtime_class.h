/*
 * A class that uses these macros has one static CRuntimeClass record linked to its base's record,
 * and IsKindOf answers by walking that chain from the object's own record. The DECLARE macros go
 * in the class body and the matching IMPLEMENT macros in one source file, where they define the
 * record and the virtual that returns it.
 */
#pragma once
// MFC's run-time class information: every CObject class can tell its class and its parents, and a
// class declared with dynamic creation can make an object of itself by name.
#include "hostapi/korb_api.h"

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName = nullptr;
  const CRuntimeClass* m_pBaseClass = nullptr;
  CObject* (*m_pfnCreateObject)() = nullptr;

  // Compares record addresses, not names, starting with this record: a class counts as derived
  // from itself, and a null base gives false.
  bool IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
      if (c == base) {
        return true;
      }
    }
    return false;
  }
  // A new object of the class, or null when the class has no dynamic creation.
  CObject* CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }
};

class KORB_API CObject {
 public:
  virtual ~CObject();
  static const CRuntimeClass* GetThisClass();
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
  }

 protected:
  CObject() = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Leaves the access at public, so members after it are public until the next specifier.
#define DECLARE_DYNAMIC(class_name)           \
 public:                                      \
  static const CRuntimeClass* GetThisClass(); \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

// The local static is built on the first call, which first asks the base for its record, so the
// chain is complete whatever the order of static initialisation across source files.
#define KORB_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, create)                           \
  const CRuntimeClass* class_name::GetThisClass() {                                                \
    static const CRuntimeClass runtimeClass{#class_name, base_class_name::GetThisClass(), create}; \
    return &runtimeClass;                                                                          \
  }                                                                                                \
  const CRuntimeClass* class_name::GetRuntimeClass() const {                                       \
    return GetThisClass();                                                                         \
  }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  KORB_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

// The class needs a default constructor; the caller owns the new object.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
  CObject* class_name::CreateObject() {                  \
    return new class_name;                               \
  }                                                      \
  KORB_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &class_name::CreateObject)
