#pragma once
// An object of a class this host does not know (its module is not loaded). It keeps the fields it
// was read with and writes them back unchanged, so nothing of it is lost when the drawing is saved.
#include <string>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/object.h"
#include "hostapi/korb_api.h"

class KORB_API NyDbProxyObject : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbProxyObject);
  NyDbProxyObject();
  NyDbProxyObject(std::wstring originalClassName, NyDbJson fields);
  ~NyDbProxyObject() override;

  const std::wstring& originalClassName() const { return originalClassName_; }
  const NyDbJson& originalFields() const { return fields_; }

 private:
  std::wstring originalClassName_;
  NyDbJson fields_;
};
