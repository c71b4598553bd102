#pragma once
// Keeps the host's database globals state while the module builds the drawing's own dictionaries,
// and puts it back when the scope ends, whatever the building did to it.
#include <cstdint>

#include "hostapi/db/database_globals.h"

class DatabaseGlobalsKeep {
 public:
  DatabaseGlobalsKeep() : kept_(nydbGlobals().state) {}
  ~DatabaseGlobalsKeep() { nydbGlobals().state = kept_; }
  DatabaseGlobalsKeep(const DatabaseGlobalsKeep&) = delete;
  DatabaseGlobalsKeep& operator=(const DatabaseGlobalsKeep&) = delete;

 private:
  std::int32_t kept_;
};
