#pragma once
// The registered applications: the names under which objects may carry extended data. Every
// drawing made with defaults registers "KORB".
#include "hostapi/db/symbol_table.h"

class KORB_API NyDbRegAppTableRecord : public NyDbSymbolTableRecord {
 public:
  NYRX_DECLARE_MEMBERS(NyDbRegAppTableRecord);
  NyDbRegAppTableRecord();
  ~NyDbRegAppTableRecord() override;
};

class KORB_API NyDbRegAppTable : public NyDbSymbolTable {
 public:
  NYRX_DECLARE_MEMBERS(NyDbRegAppTable);
  NyDbRegAppTable();
  ~NyDbRegAppTable() override;

 protected:
  const NyRxClass* recordClass() const override;
};
