#pragma once
// An xrecord: a chain of typed values kept in a dictionary. Ids in the chain (groups 330 to 369)
// are references; 350 to 369 own what they name.
#include "hostapi/db/object.h"
#include "hostapi/db/resbuf_item.h"
#include "hostapi/korb_api.h"

struct resbuf;

class KORB_API NyDbXrecord : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbXrecord);
  NyDbXrecord();
  ~NyDbXrecord() override;

  // A copy of the chain for the caller to free (nyutRelRb); null for an empty record.
  Korb::ErrorStatus rbChain(resbuf** chain) const;
  // Replaces the chain with a copy of the given one (null empties the record). eInvalidInput for a
  // code the host does not know or a null string; nothing changes then.
  Korb::ErrorStatus setFromRbChain(const resbuf* chain);
  const NyDbResbufItems& items() const { return items_; }

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyDbResbufItems items_;
};
