#pragma once
// The scene object enabler's render settings: the part every renderer's preset shares (a name, a
// description, whether the preset is one of the host's own and where it stands among them).
#include <string>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/object.h"
#include "hostapi/korb_api.h"

class KORB_API NyDbRenderSettings : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbRenderSettings);
  NyDbRenderSettings();
  ~NyDbRenderSettings() override;

  const std::wstring& name() const { return name_; }
  // eInvalidInput for a null name.
  Korb::ErrorStatus setName(const wchar_t* name);
  const std::wstring& description() const { return description_; }
  // eInvalidInput for a null description.
  Korb::ErrorStatus setDescription(const wchar_t* description);
  bool isPredefined() const { return predefined_; }
  Korb::ErrorStatus setIsPredefined(bool predefined);
  int displayIndex() const { return displayIndex_; }
  Korb::ErrorStatus setDisplayIndex(int index);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  std::wstring name_;
  std::wstring description_;
  bool predefined_ = false;
  int displayIndex_ = 0;
};
