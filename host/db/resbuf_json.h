#pragma once
// Result-buffer items in the drawing file: a list of [group code, value] pairs.
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/resbuf_item.h"

namespace Korb::Db {

NyDbJson itemsToJson(const NyDbResbufItems& items, NyDbDwgFiler& filer);
// Reports a malformed list through the filer under the key. With xdataOnly, only the codes of
// extended data are accepted.
Korb::ErrorStatus itemsFromJson(const NyDbJson& json, NyDbDwgFiler& filer, const char* key,
                                NyDbResbufItems& items, bool xdataOnly);
// How an item of the group code names an object.
NyDb::ReferenceType referenceTypeOf(int groupCode);

}  // namespace Korb::Db
