#pragma once
// The host application services of the database library: which database is the working one (the
// one commands and services work on when they are given none), the database globals, and the host
// program's product name.
#include <string>

#include "hostapi/db/database_globals.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class NyDbDatabase;
class NyDbEntity;
class NyGeMatrix3d;

// A host's own way of fitting a mapping frame to an entity where the module's fitting has none.
class KORB_API NyDbMapperFrameProvider {
 public:
  virtual ~NyDbMapperFrameProvider();
  // True with the frame when it could give one.
  virtual bool fitFrame(const NyDbEntity* entity, NyGeMatrix3d& frame) = 0;
};

// The host program's locale as its product presents it (a Windows locale id).
struct NyLocale {
  unsigned lcid = 1033;
};

struct KORB_API NyLocaleService {
  static unsigned getWinLCIDFromLocaleClass(const NyLocale& locale) { return locale.lcid; }
};

class KORB_API NyDbHostApplicationServices : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbHostApplicationServices);
  NyDbDatabase* workingDatabase() const { return workingDatabase_; }
  void setWorkingDatabase(NyDbDatabase* database) { workingDatabase_ = database; }
  // The name under which the host program presents itself to its user.
  const wchar_t* product() const;
  NyDbGlobals& databaseGlobals() { return databaseGlobals_; }
  const NyLocale& getProductLocale() const { return productLocale_; }
  void setProductLocale(const NyLocale& locale) { productLocale_ = locale; }
  // The product's key below HKEY_CURRENT_USER, without a leading or trailing "\".
  const wchar_t* getUserRegistryProductRootKey() const;
  // The folder query: the user's own folder of the host (the profile folder), ending in "\";
  // false, with the folder unchanged, when there is none.
  bool getUserDataFolder(std::wstring& folder) const;
  // The folder query: the root of the user's roamable folders (its "Support\" folder holds what the
  // user's programs make for them), ending in "\"; false, with the folder unchanged, when there is
  // none. The profile folder in this host.
  bool getRoamableRootFolder(std::wstring& folder) const;
  // The host's fallback for fitting mapping frames; this host has none (null).
  NyDbMapperFrameProvider* mapperFrameProvider() const { return nullptr; }

 private:
  NyDbDatabase* workingDatabase_ = nullptr;
  NyDbGlobals databaseGlobals_;
  NyLocale productLocale_;
};

KORB_API NyDbHostApplicationServices* nydbHostApplicationServices();
