#pragma once
// The host's gizmo service: gizmo class factories registered by class id.
#include <map>
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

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
  bool registerClass(const wchar_t* classId, NyGzClassFactory* factory);
  bool unregisterClass(const wchar_t* classId);
  NyGzClassFactory* factory(const wchar_t* classId) const;
  size_t registeredCount() const { return factories_.size(); }

 private:
  std::map<std::wstring, NyGzClassFactory*> factories_;
};

inline constexpr const wchar_t* NYGZ_SERVICE_OBJ = L"NyGzService";
