#include "hostapi/db/material.h"

#include "host/db/object_access.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbMaterial, NyDbObject)

NyDbMaterial::NyDbMaterial() = default;
NyDbMaterial::~NyDbMaterial() = default;

// Material names are the keys of the material dictionary, so the key follows the name.
Korb::ErrorStatus NyDbMaterial::setName(const wchar_t* name) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (name == nullptr || *name == 0) return Korb::eInvalidInput;
  if (auto* dictionary = NyDbDictionary::cast(NyDbObjectAccess::findLive(ownerId()))) {
    std::wstring key;
    if (dictionary->nameAt(objectId(), key) == Korb::eOk && key != name) {
      if (const Korb::ErrorStatus es = NyDbObjectAccess::renameEntry(dictionary, objectId(), name);
          es != Korb::eOk) {
        return es;
      }
    }
  }
  requireWriteEnabled();
  name_ = name;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setDescription(const wchar_t* description) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  description_ = description != nullptr ? description : L"";
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setDiffuseColor(const NyCmEntityColor& color) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  diffuse_ = color;
  return Korb::eOk;
}

const NyDbJson* NyDbMaterial::property(const char* key) const {
  if (key == nullptr) return nullptr;
  auto it = properties_.find(key);
  return it != properties_.end() ? &*it : nullptr;
}

Korb::ErrorStatus NyDbMaterial::setProperty(const char* key, NyDbJson value) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (key == nullptr || *key == 0) return Korb::eInvalidInput;
  requireWriteEnabled();
  properties_[key] = std::move(value);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::removeProperty(const char* key) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (key == nullptr || properties_.erase(key) == 0) return Korb::eKeyNotFound;
  requireWriteEnabled();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbMaterial::desc());
  filer->writeString("name", name_);
  filer->writeString("description", description_);
  NyDbJson diffuse = {{"method", static_cast<int>(diffuse_.colorMethod())}};
  if (diffuse_.isByColor()) {
    diffuse["rgb"] = NyDbJson::array({diffuse_.red(), diffuse_.green(), diffuse_.blue()});
  }
  filer->writeJson("diffuse", std::move(diffuse));
  filer->writeJson("properties", properties_);
  return Korb::eOk;
}

namespace {

bool isByte(const NyDbJson& value) {
  return value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 255;
}

Korb::ErrorStatus readColor(NyDbDwgFiler& filer, const NyDbJson& json, NyCmEntityColor& color) {
  if (!json.is_object() || !json.contains("method") || !isByte(json["method"])) {
    return filer.fail("diffuse", L"a colour with its method was expected");
  }
  const int method = json["method"].get<int>();
  if (method != NyCmEntityColor::kByColor) {
    color = NyCmEntityColor();
    return Korb::eOk;
  }
  const NyDbJson& rgb = json.contains("rgb") ? json["rgb"] : NyDbJson();
  if (!rgb.is_array() || rgb.size() != 3 || !isByte(rgb[0]) || !isByte(rgb[1]) || !isByte(rgb[2])) {
    return filer.fail("diffuse", L"red, green and blue from 0 to 255 were expected");
  }
  color.setRGB(rgb[0].get<std::uint8_t>(), rgb[1].get<std::uint8_t>(), rgb[2].get<std::uint8_t>());
  return Korb::eOk;
}

}  // namespace

Korb::ErrorStatus NyDbMaterial::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbMaterial::desc());
  for (auto es : {filer->readString("name", name_), filer->readString("description", description_)}) {
    if (es != Korb::eOk) return es;
  }
  NyDbJson diffuse;
  filer->readJson("diffuse", diffuse);
  if (!diffuse.is_null()) {
    NyCmEntityColor color;
    if (const Korb::ErrorStatus es = readColor(*filer, diffuse, color); es != Korb::eOk) return es;
    diffuse_ = color;
  }
  NyDbJson properties;
  filer->readJson("properties", properties);
  if (!properties.is_null()) {
    if (!properties.is_object()) return filer->fail("properties", L"an object of properties was expected");
    properties_ = std::move(properties);
  }
  return Korb::eOk;
}
