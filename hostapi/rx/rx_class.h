#pragma once
// Runtime classes: made by name and parent, looked up in the class dictionary, extended by protocol
// objects, and deleted again by the module that made them.
#include <map>
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class KORB_API NyRxClass : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyRxClass);

  NyRxClass(std::wstring name, std::wstring parentName, NyRxClass* parent, int dwgVersion, int maintenanceVersion, int proxyFlags,
            NyRxPseudoConstructor constructor, std::wstring dxfName, std::wstring appName);
  ~NyRxClass() override;

  const wchar_t* name() const { return name_.c_str(); }
  NyRxClass* myParent() const { return parent_; }
  const std::wstring& parentName() const { return parentName_; }
  int dwgVersion() const { return dwgVersion_; }
  int maintenanceVersion() const { return maintenanceVersion_; }
  int proxyFlags() const { return proxyFlags_; }
  const wchar_t* dxfName() const { return dxfName_.c_str(); }
  const wchar_t* appName() const { return appName_.c_str(); }
  NyRxPseudoConstructor constructor() const { return constructor_; }
  NyRxObject* create() const { return constructor_ != nullptr ? constructor_() : nullptr; }

  bool isDerivedFrom(const NyRxClass* other) const;

  // Protocol extensions: the object registered for a protocol class. addX answers the object it
  // replaced, delX the object it took off; neither deletes anything.
  NyRxObject* addX(NyRxClass* protocolClass, NyRxObject* extension);
  NyRxObject* delX(NyRxClass* protocolClass);
  NyRxObject* getX(const NyRxClass* protocolClass) const;
  NyRxObject* queryX(const NyRxClass* protocolClass) const;

  // Used by the host when the class hierarchy is rebuilt.
  void resolveParent(NyRxClass* parent) { parent_ = parent; }

 private:
  std::wstring name_;
  std::wstring parentName_;
  NyRxClass* parent_;
  int dwgVersion_;
  int maintenanceVersion_;
  int proxyFlags_;
  NyRxPseudoConstructor constructor_;
  std::wstring dxfName_;
  std::wstring appName_;
  std::map<const NyRxClass*, NyRxObject*> extensions_;
};

// Makes a class and enters it in the class dictionary under its name. The parent is found by name;
// the class is not usable as a child of it until the hierarchy is rebuilt when the parent is unknown.
KORB_API NyRxClass* newNyRxClass(const wchar_t* className, const wchar_t* parentClassName,
                                 int dwgVersion, int maintenanceVersion, int proxyFlags,
                                 NyRxPseudoConstructor constructor, const wchar_t* dxfName,
                                 const wchar_t* appName, void* userAppCallback = nullptr);
KORB_API NyRxClass* newNyRxClass(const wchar_t* className, const wchar_t* parentClassName,
                                 int proxyFlags, NyRxPseudoConstructor constructor = nullptr,
                                 const wchar_t* dxfName = nullptr, const wchar_t* appName = nullptr);
// Takes the class out of the class dictionary and deletes it.
KORB_API void deleteNyRxClass(NyRxClass* aClass);
// The class registered under the name, or null.
KORB_API NyRxClass* nyrxFindClass(const wchar_t* className);
// Links every class to its parent by name.
KORB_API void nyrxBuildClassHierarchy();

// The host's abort: a fatal error that stops the host. Tests replace the handler to observe it.
using NyRxAbortHandler = void (*)(const std::wstring& message);
[[noreturn]] KORB_API void nyrx_abort(const wchar_t* format, ...);
KORB_API NyRxAbortHandler nyrxSetAbortHandler(NyRxAbortHandler handler);
