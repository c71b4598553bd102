/*
 * Keeps an xrecord's data as a list of resbuf items and converts it at the edges: to and from
 * resbuf chains for callers, and to and from JSON when the object is filed. Both filing methods
 * run the base class first, stop at its error, and then use the same class marker and the same
 * "items" key, so the two must change together.
 */
#include "hostapi/db/xrecord.h"

#include "host/db/resbuf_json.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbXrecord, NyDbObject)

NyDbXrecord::NyDbXrecord() = default;
NyDbXrecord::~NyDbXrecord() = default;

Korb::ErrorStatus NyDbXrecord::rbChain(resbuf** chain) const {
  if (chain == nullptr) {
    return Korb::eNullPtr;
  }
  *chain = nydbChainFromItems(items_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbXrecord::setFromRbChain(const resbuf* chain) {
  if (!isWriteEnabled()) {
    return Korb::eNotOpenForWrite;
  }
  // Converting into a local list first leaves items_ untouched when the chain is refused.
  NyDbResbufItems items;
  if (nydbItemsFromChain(chain, items) != Korb::eOk) {
    return Korb::eInvalidInput;
  }
  requireWriteEnabled();
  items_ = std::move(items);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbXrecord::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) {
    return es;
  }
  filer->beginClass(NyDbXrecord::desc());
  filer->writeJson("items", Korb::Db::itemsToJson(items_, *filer));
  return Korb::eOk;
}

Korb::ErrorStatus NyDbXrecord::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) {
    return es;
  }
  filer->beginClass(NyDbXrecord::desc());
  NyDbJson items;
  filer->readJson("items", items);
  // A null value counts as success and leaves items_ as it stands.
  if (items.is_null()) {
    return Korb::eOk;
  }
  return Korb::Db::itemsFromJson(items, *filer, "items", items_, false);
}
