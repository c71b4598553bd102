#pragma once
// A database made the working one for a scope, the earlier one put back however the scope ends.
#include "hostapi/db/host_application_services.h"

class WorkingDatabaseScope {
 public:
  explicit WorkingDatabaseScope(NyDbDatabase* database)
      : kept_(nydbHostApplicationServices()->workingDatabase()) {
    nydbHostApplicationServices()->setWorkingDatabase(database);
  }
  ~WorkingDatabaseScope() { nydbHostApplicationServices()->setWorkingDatabase(kept_); }
  WorkingDatabaseScope(const WorkingDatabaseScope&) = delete;
  WorkingDatabaseScope& operator=(const WorkingDatabaseScope&) = delete;

 private:
  NyDbDatabase* kept_;
};
