/*
 * Gives the host its own run-time class system: class objects, registered by name in the class
 * dictionary, with a parent link and a table of extensions. Type tests and extension lookups start
 * at an object's class and walk up the parent links. Parents are also kept by name, so classes may
 * be registered in any order and linked later by nyrxBuildClassHierarchy. The abort function at
 * the end is the common exit for fatal errors.
 */
#include "hostapi/rx/rx_class.h"

#include "host/testkit/event_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/win/text.h"

NyRxObject::~NyRxObject() = default;

NyRxClass* NyRxObject::desc() {
  // The class is made and registered on the first call. It has no parent, so every upward walk
  // that reaches it ends here.
  static NyRxClass* const theClass = nyrxHostClass(L"NyRxObject", nullptr);
  return theClass;
}

NyRxClass* NyRxObject::isA() const { return NyRxObject::desc(); }

bool NyRxObject::isKindOf(const NyRxClass* aClass) const {
  const NyRxClass* mine = isA();
  return mine != nullptr && mine->isDerivedFrom(aClass);
}

NyRxObject* NyRxObject::queryX(const NyRxClass* protocolClass) const {
  const NyRxClass* mine = isA();
  return mine != nullptr ? mine->queryX(protocolClass) : nullptr;
}

NYRX_DEFINE_MEMBERS(NyRxClass, NyRxObject)

NyRxClass::NyRxClass(std::wstring name, std::wstring parentName, NyRxClass* parent, int dwgVersion,
                     int maintenanceVersion,
                     int proxyFlags, NyRxPseudoConstructor constructor, std::wstring dxfName,
                     std::wstring appName)
    : name_(std::move(name)),
      parentName_(std::move(parentName)),
      parent_(parent),
      dwgVersion_(dwgVersion),
      maintenanceVersion_(maintenanceVersion),
      proxyFlags_(proxyFlags),
      constructor_(constructor),
      dxfName_(std::move(dxfName)),
      appName_(std::move(appName)) {}

NyRxClass::~NyRxClass() = default;

// A class counts as derived from itself. A null argument gives false, because the walk stops at
// null before comparing.
bool NyRxClass::isDerivedFrom(const NyRxClass* other) const {
  for (const NyRxClass* c = this; c != nullptr; c = c->parent_) {
    if (c == other) {
      return true;
    }
  }
  return false;
}

// Each class holds one extension per protocol class. The displaced one goes back to the caller and
// is not deleted here; a first entry returns null.
NyRxObject* NyRxClass::addX(NyRxClass* protocolClass, NyRxObject* extension) {
  Korb::Testkit::recordEvent(L"addX:" + name_);
  NyRxObject*& slot = extensions_[protocolClass];
  NyRxObject* previous = slot;
  slot = extension;
  return previous;
}

NyRxObject* NyRxClass::delX(NyRxClass* protocolClass) {
  Korb::Testkit::recordEvent(L"delX:" + name_);
  auto it = extensions_.find(protocolClass);
  if (it == extensions_.end()) {
    return nullptr;
  }
  // The extension is handed back alive; only the table entry goes.
  NyRxObject* removed = it->second;
  extensions_.erase(it);
  return removed;
}

NyRxObject* NyRxClass::getX(const NyRxClass* protocolClass) const {
  auto it = extensions_.find(protocolClass);
  return it != extensions_.end() ? it->second : nullptr;
}

// The nearest class wins: an extension on the class itself hides one its parent has for the same
// protocol. A null entry counts as none, and the walk goes on.
NyRxObject* NyRxClass::queryX(const NyRxClass* protocolClass) const {
  for (const NyRxClass* c = this; c != nullptr; c = c->parent_) {
    if (NyRxObject* x = c->getX(protocolClass)) {
      return x;
    }
  }
  return nullptr;
}

// Gives the class already registered under the name, if there is one, and then ignores the parent
// and constructor passed in. Calling it again is therefore harmless and yields the same object.
NyRxClass* nyrxHostClass(const wchar_t* name, NyRxClass* parent, NyRxPseudoConstructor constructor) {
  NyRxDictionary* classes = nyrxClassDictionary();
  if (auto* existing = dynamic_cast<NyRxClass*>(classes->at(name))) {
    return existing;
  }
  auto* made = new NyRxClass(name, parent != nullptr ? parent->name() : L"", parent, 0, 0, 0, constructor, L"", L"");
  classes->atPut(name, made);
  return made;
}

NyRxClass* newNyRxClass(const wchar_t* className, const wchar_t* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags, NyRxPseudoConstructor constructor,
                        const wchar_t* dxfName, const wchar_t* appName, void* /*userAppCallback*/) {
  if (className == nullptr || *className == 0) {
    return nullptr;
  }
  // A parent that is not registered yet gives null here, but its name is kept in the new class for
  // nyrxBuildClassHierarchy to resolve.
  NyRxClass* parent = parentClassName != nullptr ? nyrxFindClass(parentClassName) : nullptr;
  auto* made = new NyRxClass(className, parentClassName != nullptr ? parentClassName : L"", parent, dwgVersion, maintenanceVersion, proxyFlags, constructor,
                             dxfName != nullptr ? dxfName : L"", appName != nullptr ? appName : L"");
  Korb::Testkit::recordEvent(std::wstring(L"newClass:") + className);
  NyRxObject* replaced = nyrxClassDictionary()->atPut(className, made);
  delete replaced;
  return made;
}

NyRxClass* newNyRxClass(const wchar_t* className, const wchar_t* parentClassName, int proxyFlags,
                        NyRxPseudoConstructor constructor, const wchar_t* dxfName, const wchar_t* appName) {
  // The short form registers the class with both version numbers 0.
  return newNyRxClass(className, parentClassName, 0, 0, proxyFlags, constructor, dxfName, appName);
}

void deleteNyRxClass(NyRxClass* aClass) {
  if (aClass == nullptr) {
    return;
  }
  Korb::Testkit::recordEvent(std::wstring(L"deleteClass:") + aClass->name());
  NyRxDictionary* classes = nyrxClassDictionary();
  // The entry is removed only if it still points to this class; another class that has since taken
  // the name stays registered.
  if (classes->at(aClass->name()) == aClass) {
    classes->remove(aClass->name());
  }
  // Children keep no dangling parent.
  for (const auto& [name, object] : classes->entries()) {
    if (auto* child = dynamic_cast<NyRxClass*>(object); child != nullptr && child->myParent() == aClass) {
      child->resolveParent(nullptr);
    }
  }
  // The deletion comes last, since the steps above still read the class's name and compare its
  // address.
  delete aClass;
}

NyRxClass* nyrxFindClass(const wchar_t* className) {
  // A name that is unknown, null or bound to something other than a class gives null.
  return className != nullptr ? dynamic_cast<NyRxClass*>(nyrxClassDictionary()->at(className)) : nullptr;
}

// Links each class to the parent it names, looked up afresh. If B names A as parent but was
// registered before A, B has no parent until this runs, and isDerivedFrom and queryX stop at B. A
// parent still missing is set to null; classes that name none are left as they are.
void nyrxBuildClassHierarchy() {
  Korb::Testkit::recordEvent(L"buildClassHierarchy");
  for (const auto& [name, object] : nyrxClassDictionary()->entries()) {
    auto* aClass = dynamic_cast<NyRxClass*>(object);
    if (aClass != nullptr && !aClass->parentName().empty()) {
      aClass->resolveParent(nyrxFindClass(aClass->parentName().c_str()));
    }
  }
}

namespace {
NyRxAbortHandler& abortHandler() {
  static NyRxAbortHandler handler = nullptr;
  return handler;
}
}  // namespace

// The former handler is returned so that a caller can put it back. Null restores the plain abort.
NyRxAbortHandler nyrxSetAbortHandler(NyRxAbortHandler handler) {
  NyRxAbortHandler previous = abortHandler();
  abortHandler() = handler;
  return previous;
}

void nyrx_abort(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  // The text is built before the handler is chosen, so the handler and the error output get the
  // same message.
  const std::wstring message = Korb::formatTextV(format, args);
  va_end(args);
  if (NyRxAbortHandler handler = abortHandler()) {
    handler(message);  // a test's handler leaves by an exception
  }
  std::fprintf(stderr, "korb: fatal error: %s\n", Korb::toUtf8(message).c_str());
  // Reached with no handler and also when a handler returns, so this function never goes back to
  // its caller.
  std::abort();
}
