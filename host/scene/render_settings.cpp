/*
 * Stores what render presets have in common: a name, a description, a predefined flag and a
 * display index. Setters obtain write access before they change a member and pass on the status if
 * it is denied. The filing methods let the base class go first, then handle the same four keys in
 * the same order.
 */
#include "hostapi/scene/render_settings.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS(NyDbRenderSettings, NyDbObject)

NyDbRenderSettings::NyDbRenderSettings() = default;
NyDbRenderSettings::~NyDbRenderSettings() = default;

Korb::ErrorStatus NyDbRenderSettings::setName(const wchar_t* name) {
  // A null name is an error rather than a way to clear it; an empty string does that.
  if (name == nullptr) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  name_ = name;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderSettings::setDescription(const wchar_t* description) {
  if (description == nullptr) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  description_ = description;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderSettings::setIsPredefined(bool predefined) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  predefined_ = predefined;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderSettings::setDisplayIndex(int index) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  // The index is taken as given, negative or repeated values included.
  displayIndex_ = index;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderSettings::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbRenderSettings::desc());
  filer->writeString("name", name_);
  filer->writeString("description", description_);
  filer->writeBool("predefined", predefined_);
  filer->writeInt("displayIndex", displayIndex_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderSettings::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbRenderSettings::desc());
  // The four reads have run before the first status is looked at, so a failure does not stop the
  // reads after it; the earliest failure in the list is the one returned.
  for (const Korb::ErrorStatus es :
       {filer->readString("name", name_), filer->readString("description", description_),
        filer->readBool("predefined", predefined_), filer->readInt("displayIndex", displayIndex_)}) {
    if (es != Korb::eOk) return es;
  }
  return Korb::eOk;
}
