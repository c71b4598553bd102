#pragma once
// The host's gizmo service: gizmo class factories registered by class id.
#include <map>
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

// The base of every gizmo the host's gizmo manager shows.
class KORB_API NyGzGizmo : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyGzGizmo);
};

class KORB_API NyGzClassFactory : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyGzClassFactory);
  virtual NyRxObject* createGizmo() = 0;
};

class KORB_API NyGzService : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyGzService);
  // The service from the system registry (entry "NyGzService"), or null when the host has none.
  static NyGzService* getService();
  // 0, 23 when the id is registered already, 3 for a missing id or factory.
  int registerClass(const wchar_t* classId, NyGzClassFactory* factory);
  // 0, 22 when the id is not registered.
  int unregisterClass(const wchar_t* classId);
  NyGzClassFactory* factory(const wchar_t* classId) const;
  size_t registeredCount() const { return factories_.size(); }

 private:
  std::map<std::wstring, NyGzClassFactory*> factories_;
};

inline constexpr const wchar_t* NYGZ_SERVICE_OBJ = L"NyGzService";
