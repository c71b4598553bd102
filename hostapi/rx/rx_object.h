#pragma once
// The host's runtime objects and classes: every host and module class that the host creates by name,
// keeps in its registries or extends with protocols derives from NyRxObject.
#include <string>

#include "hostapi/korb_api.h"

class NyRxClass;

class KORB_API NyRxObject {
 public:
  virtual ~NyRxObject();
  static NyRxClass* desc();
  static NyRxObject* cast(const NyRxObject* object) { return const_cast<NyRxObject*>(object); }
  virtual NyRxClass* isA() const;
  bool isKindOf(const NyRxClass* aClass) const;
  // The protocol-extension object registered for this object's class (or a parent's), or null.
  NyRxObject* queryX(const NyRxClass* protocolClass) const;
};

// Declares the runtime-class members of a class: its class object, a checked cast and isA.
#define NYRX_DECLARE_MEMBERS(CLASS)                                                      \
 public:                                                                                 \
  static NyRxClass* desc();                                                              \
  static CLASS* cast(const NyRxObject* object) {                                         \
    return (object != nullptr && object->isKindOf(CLASS::desc())) ? const_cast<CLASS*>( \
                                                                       static_cast<const CLASS*>(object)) \
                                                                 : nullptr;              \
  }                                                                                      \
  NyRxClass* isA() const override

// Defines them for a class whose class object the host makes on first use under its own name.
#define NYRX_DEFINE_MEMBERS(CLASS, PARENT)                                           \
  NyRxClass* CLASS::desc() {                                                         \
    static NyRxClass* const theClass = nyrxHostClass(L## #CLASS, PARENT::desc());     \
    return theClass;                                                                 \
  }                                                                                  \
  NyRxClass* CLASS::isA() const { return CLASS::desc(); }

// The same for a class that can be made by the host from its name (the database's objects).
#define NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(CLASS, PARENT)                                    \
  NyRxClass* CLASS::desc() {                                                                   \
    static NyRxClass* const theClass =                                                         \
        nyrxHostClass(L## #CLASS, PARENT::desc(), []() -> NyRxObject* { return new CLASS(); }); \
    return theClass;                                                                           \
  }                                                                                            \
  NyRxClass* CLASS::isA() const { return CLASS::desc(); }

using NyRxPseudoConstructor = NyRxObject* (*)();

// The class object of a class known to the host: made and entered in the class dictionary on the
// first call, returned from it afterwards.
KORB_API NyRxClass* nyrxHostClass(const wchar_t* name, NyRxClass* parent,
                                  NyRxPseudoConstructor constructor = nullptr);
