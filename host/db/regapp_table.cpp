/*
 * Pairs a symbol table with its record type: recordClass() gives the table the class descriptor of
 * NyDbRegAppTableRecord. Both classes add only default construction and destruction.
 */
#include "hostapi/db/regapp_table.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbRegAppTableRecord, NyDbSymbolTableRecord)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbRegAppTable, NyDbSymbolTable)

NyDbRegAppTableRecord::NyDbRegAppTableRecord() = default;
NyDbRegAppTableRecord::~NyDbRegAppTableRecord() = default;

NyDbRegAppTable::NyDbRegAppTable() = default;
NyDbRegAppTable::~NyDbRegAppTable() = default;

const NyRxClass* NyDbRegAppTable::recordClass() const {
  return NyDbRegAppTableRecord::desc();
}
