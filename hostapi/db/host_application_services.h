#pragma once
// The host application services of the database library: which database is the working one (the
// one commands and services work on when they are given none), the database globals, and the host
// program's product name.
#include "hostapi/db/database_globals.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class NyDbDatabase;

class KORB_API NyDbHostApplicationServices : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbHostApplicationServices);
  NyDbDatabase* workingDatabase() const { return workingDatabase_; }
  void setWorkingDatabase(NyDbDatabase* database) { workingDatabase_ = database; }
  // The name under which the host program presents itself to its user.
  const wchar_t* product() const;
  NyDbGlobals& databaseGlobals() { return databaseGlobals_; }

 private:
  NyDbDatabase* workingDatabase_ = nullptr;
  NyDbGlobals databaseGlobals_;
};

KORB_API NyDbHostApplicationServices* nydbHostApplicationServices();
