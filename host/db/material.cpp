/*
 * Holds a drawing material as channel values with an optional asset, and carries both to and from
 * the drawing file. The asset handed out is the material's own if it has one; otherwise it may be
 * one converted from the channels, made on first request and brought up to date on later ones. A
 * static map leads from an asset back to its material, so whatever replaces or destroys an asset
 * must update that map. Reading takes earlier record forms first and the current channels after
 * them, which lets the current form win.
 */
#include "hostapi/db/material.h"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "host/db/gi_json.h"
#include "host/db/material_channel_record.h"
#include "host/db/object_access.h"
#include "host/win/base64.h"
#include "host/win/bounded_json.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/text.h"

using torvelin::platform::assets::IAssetInstance;

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbMaterial, NyDbObject)

namespace {

// The asset version this host writes; a drawing material whose asset data is of a later one keeps
// it as future data.
constexpr std::int16_t kCurrentAssetVersion = 3;

// Which material holds which asset, for the way back from an asset to its material.
std::unordered_map<const IAssetInstance*, NyDbMaterial*>& assetHolders() {
  // The keys are plain addresses and own nothing. An entry left behind after its asset or material
  // is gone would lead to a dead material.
  static std::unordered_map<const IAssetInstance*, NyDbMaterial*> holders;
  return holders;
}

}  // namespace

NyDbMaterial::NyDbMaterial() = default;

NyDbMaterial::~NyDbMaterial() {
  // Both assets go through the helpers rather than the members' own destructors, because only the
  // helpers remove the map entries.
  takeAsset(nullptr);
  dropConverted();
}

void NyDbMaterial::dropConverted() const {
  if (!converted_) return;
  // After the reset the address serves only as the key to erase.
  const IAssetInstance* gone = converted_.get();
  converted_.reset();  // says goodbye while it is still known as this material's
  assetHolders().erase(gone);
}

IAssetInstance* NyDbMaterial::getTorvMaterialData() const {
  // The material's own asset wins. Without one, a material that gives no converted asset returns
  // null here. The material keeps ownership of what it returns.
  if (asset_ || !givesConvertedAsset()) return asset_.get();
  return convertedAsset();
}

// A drawing's material of channels alone is what drawings from before assets hold: the host converts
// it as it converts a legacy kind. The three reserved materials stand for others and stay without.
bool NyDbMaterial::givesConvertedAsset() const {
  // A legacy kind converts even outside a database; a material of channels alone must have an id
  // in one.
  if (legacyKind_) return true;
  const NyDbDatabase* owner = database();
  if (owner == nullptr || objectId().isNull()) return false;
  const NyDbObjectId id = objectId();
  return id != owner->byBlockMaterial() && id != owner->byLayerMaterial() && id != owner->globalMaterial();
}

int NyDbMaterial::getTorvMaterialFlags() const {
  // With an asset or a legacy kind the stored flags are the answer, since the setters keep bit 1
  // up to date there. Otherwise the bit is added to the result only: stored flags of 4 are
  // reported as 5 and written to the file as 4.
  if (asset_ || legacyKind_ || !givesConvertedAsset()) return assetFlags_;
  return assetFlags_ | 1;
}

// Updated in place, so that whoever holds the asset keeps a live one and its observers hear of a change.
IAssetInstance* NyDbMaterial::convertedAsset() const {
  if (!converted_) {
    converted_ = std::make_unique<IAssetInstance>();
    // The method is const because the converted asset is only a cache, but the map needs a pointer
    // that can be changed.
    assetHolders()[converted_.get()] = const_cast<NyDbMaterial*>(this);
    // Forgets the channels of an earlier converted asset, so the comparison below cannot take the
    // new, still empty one for up to date.
    convertedFrom_ = nullptr;
  }
  // Set only when different, so that merely looking at the material does not tell observers of a
  // change.
  if (converted_->name() != name_) converted_->setName(name_);
  if (converted_->description() != description_) converted_->setDescription(description_);
  // Remade only when the channels changed, so that an edit of the asset held (the editor's, before
  // it is written back) is not undone by the next look at the material.
  NyDbJson record = NyDbMaterialChannelRecord::of(*this);
  if (record == convertedFrom_) return converted_.get();
  const torvelin::platform::assets::Appearance look = NyDbMaterialChannelRecord::convertedAppearance(*this);
  // Different channels can still convert to the same appearance, and then no change is announced.
  if (!(converted_->appearance() == look)) converted_->setAppearance(look);
  convertedFrom_ = std::move(record);
  return converted_.get();
}

void NyDbMaterial::takeAsset(std::unique_ptr<IAssetInstance> asset) {
  // The old asset says goodbye while it is still known as this material's, so that whoever hears
  // the goodbye can tell which material it came from.
  std::unique_ptr<IAssetInstance> old = std::exchange(asset_, std::move(asset));
  // The new asset is registered while the old one still lives, so their addresses differ and the
  // erase below cannot hit the new entry. The asset passed in must not be the one already held;
  // setTorvMaterialData sees to that.
  if (asset_) assetHolders()[asset_.get()] = this;
  if (!old) return;
  const IAssetInstance* gone = old.get();
  old.reset();
  assetHolders().erase(gone);
}

// Material names are the keys of the material dictionary, so the key follows the name.
Korb::ErrorStatus NyDbMaterial::setName(const wchar_t* name) {
  // Access is only asked about here. requireWriteEnabled comes after the dictionary rename, so a
  // refused rename leaves the material as it was.
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (name == nullptr || *name == 0) return Korb::eInvalidInput;
  // A material without a live dictionary as its owner just takes the new name.
  if (auto* dictionary = NyDbDictionary::cast(NyDbObjectAccess::findLive(ownerId()))) {
    std::wstring key;
    // An entry that already has this key is not renamed onto itself.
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
  // Null clears the description.
  description_ = description != nullptr ? description : L"";
  return Korb::eOk;
}

void NyDbMaterial::getDiffuse(NyGiMaterialColor& color, NyGiMaterialMap& map) const {
  color = diffuseColor_;
  map = diffuseMap_;
}

Korb::ErrorStatus NyDbMaterial::setDiffuse(const NyGiMaterialColor& color, const NyGiMaterialMap& map) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  diffuseColor_ = color;
  diffuseMap_ = map;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setDiffuseColor(const NyCmEntityColor& color) {
  // The map and the factor stay; only the colour changes, and it becomes an override.
  return setDiffuse(NyGiMaterialColor(color, NyGiMaterialColor::kOverride, diffuseColor_.factor()),
                    diffuseMap_);
}

Korb::ErrorStatus NyDbMaterial::setAmbient(const NyGiMaterialColor& color) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  ambient_ = color;
  return Korb::eOk;
}

void NyDbMaterial::getSpecular(NyGiMaterialColor& color, NyGiMaterialMap& map, double& gloss) const {
  color = specularColor_;
  map = specularMap_;
  gloss = gloss_;
}

Korb::ErrorStatus NyDbMaterial::setSpecular(const NyGiMaterialColor& color, const NyGiMaterialMap& map,
                                            double gloss) {
  // The value is checked before access, so a gloss that is not finite reports invalid input even
  // on a material that is not open for write. Nothing is stored unless both checks pass.
  // setOpacity, setRefraction and setFinite keep the same order.
  if (!std::isfinite(gloss)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  specularColor_ = color;
  specularMap_ = map;
  gloss_ = gloss;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setBump(const NyGiMaterialMap& map) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  bump_ = map;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setReflection(const NyGiMaterialMap& map) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  reflection_ = map;
  return Korb::eOk;
}

void NyDbMaterial::getOpacity(double& percentage, NyGiMaterialMap& map) const {
  percentage = opacity_;
  map = opacityMap_;
}

Korb::ErrorStatus NyDbMaterial::setOpacity(double percentage, const NyGiMaterialMap& map) {
  if (!std::isfinite(percentage)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  opacity_ = percentage;
  opacityMap_ = map;
  return Korb::eOk;
}

void NyDbMaterial::getRefraction(double& index, NyGiMaterialMap& map) const {
  index = refractionIndex_;
  map = refractionMap_;
}

Korb::ErrorStatus NyDbMaterial::setRefraction(double index, const NyGiMaterialMap& map) {
  // Zero and negative indices are refused as well; readChannels keeps the same rule with its lower
  // bound of 1e-9.
  if (!std::isfinite(index) || index <= 0) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  refractionIndex_ = index;
  refractionMap_ = map;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setChannelFlags(int flags) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  channelFlags_ = flags;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setTwoSided(bool twoSided) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  twoSided_ = twoSided;
  return Korb::eOk;
}

// Shared by the setters of the single legacy numbers. field must be a member of this very
// material, since the write access asked for is this object's. It sets no range: negative values
// and percentages above 100 are stored as given.
Korb::ErrorStatus NyDbMaterial::setFinite(double& field, double value) {
  if (!std::isfinite(value)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  field = value;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setMode(int mode) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  // Done only when the kind is first set, so flags changed later through setTorvMaterialFlags
  // survive another setMode.
  if (!legacyKind_ && !asset_) assetFlags_ |= 1;  // from now on it gives a converted asset
  mode_ = mode;
  // Setting a mode makes the material a legacy one even when the number is the default.
  legacyKind_ = true;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setIlluminationModel(int model) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  illuminationModel_ = model;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setLuminanceMode(int mode) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  luminanceMode_ = mode;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setTranslucence(double value) {
  return setFinite(translucence_, value);
}
Korb::ErrorStatus NyDbMaterial::setSelfIllumination(double value) {
  return setFinite(selfIllumination_, value);
}
Korb::ErrorStatus NyDbMaterial::setReflectivity(double value) {
  return setFinite(reflectivity_, value);
}
Korb::ErrorStatus NyDbMaterial::setLuminance(double value) {
  return setFinite(luminance_, value);
}
Korb::ErrorStatus NyDbMaterial::setColorBleedScale(double percent) {
  return setFinite(colorBleedScale_, percent);
}
Korb::ErrorStatus NyDbMaterial::setIndirectBumpScale(double percent) {
  return setFinite(indirectBumpScale_, percent);
}
Korb::ErrorStatus NyDbMaterial::setReflectanceScale(double percent) {
  return setFinite(reflectanceScale_, percent);
}
Korb::ErrorStatus NyDbMaterial::setTransmittanceScale(double percent) {
  return setFinite(transmittanceScale_, percent);
}

// Null takes the material's own asset away. With takeOwnership the material keeps the object
// itself, otherwise a clone of it. Each error returns before an asset changes hands, so after a
// failure the caller still owns what it passed in. On success the asset's channels have also been
// applied to the material.
Korb::ErrorStatus NyDbMaterial::setTorvMaterialData(IAssetInstance* asset, bool takeOwnership) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  // Also the material's own asset written back after an edit: its record holds the edit.
  if (asset != nullptr && !asset->appearance().channels.is_null()) {
    std::wstring problem;
    if (NyDbMaterialChannelRecord::apply(*this, asset->appearance().channels, problem) != Korb::eOk)
      return Korb::eInvalidInput;
  }
  // This case must come before the general one: the object already belongs to converted_, and
  // wrapping it in a second unique_ptr would delete it twice. The test for null keeps a null
  // argument from matching an empty converted_.
  if (asset != nullptr && asset == converted_.get()) {
    // The converted asset written back becomes the material's own.
    takeAsset(std::move(converted_));
  } else if (asset != asset_.get()) {
    // Reached only for an asset that is not yet held; the material's own asset written back falls
    // through to the version update.
    takeAsset(asset == nullptr ? nullptr
              : takeOwnership  ? std::unique_ptr<IAssetInstance>(asset)
                               : asset->clone());
    // An own asset hides the converted one, which would otherwise stay alive and registered
    // without being given out.
    if (asset_) {
      dropConverted();
    } else if (legacyKind_) {
      assetFlags_ |= 1;  // it is a converted material again
    }
  }
  // An asset counts as written by this host, so a material of version 2 comes out as 3; without an
  // asset the version is 0.
  assetVersion_ = asset_ ? kCurrentAssetVersion : 0;
  futureData_ = false;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::setTorvMaterialFlags(int flags) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  assetFlags_ = flags;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::dwgOutFields(NyDbDwgFiler* filer) const {
  using namespace Korb::Db;
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbMaterial::desc());
  filer->writeString("name", name_);
  filer->writeString("description", description_);
  writeChannelFields(*filer);
  // Only the own asset is written. A converted one is left out because it can be made again from
  // the channels.
  if (asset_) filer->writeJson("asset", asset_->toJson());
  filer->writeInt("assetFlags", assetFlags_);
  filer->writeInt("assetVersion", assetVersion_);
  filer->writeBool("futureData", futureData_);
  // The extra bytes are arbitrary and the filer takes text, so they go out as base64; dwgInFields
  // decodes them.
  if (!assetExtra_.empty())
    filer->writeString("assetExtra",
                       Korb::fromUtf8(Korb::encodeBase64(assetExtra_.data(), assetExtra_.size())));
  writeLegacyFields(*filer);
  return Korb::eOk;
}

void NyDbMaterial::writeChannelFields(NyDbDwgFiler& filer) const {
  using namespace Korb::Db;
  // The keys and the nesting must match readChannels, which skips a key it does not find without
  // an error. A renamed key would lose its value quietly.
  filer.writeJson(
      "channels",
      {{"diffuse", {{"colour", materialColorJson(diffuseColor_)}, {"map", materialMapJson(diffuseMap_)}}},
       {"ambient", {{"colour", materialColorJson(ambient_)}}},
       {"specular",
        {{"colour", materialColorJson(specularColor_)},
         {"map", materialMapJson(specularMap_)},
         {"gloss", gloss_}}},
       {"bump", {{"map", materialMapJson(bump_)}}},
       {"reflection", {{"map", materialMapJson(reflection_)}}},
       {"opacity", {{"value", opacity_}, {"map", materialMapJson(opacityMap_)}}},
       {"refraction", {{"index", refractionIndex_}, {"map", materialMapJson(refractionMap_)}}}});
  filer.writeInt("channelFlags", channelFlags_);
  filer.writeBool("twoSided", twoSided_);
}

void NyDbMaterial::writeLegacyFields(NyDbDwgFiler& filer) const {
  // Only a material of a legacy kind or with legacy values writes them, so that drawings without any
  // stay as they were.
  const NyDbMaterial fresh;
  // The comparison is with a default-made material, so changed defaults need no edit here. A new
  // legacy field must be added to this test, to the object below, to readLegacy and to
  // takeChannelsOf.
  const bool anyLegacy =
      legacyKind_ || mode_ != fresh.mode_ || illuminationModel_ != fresh.illuminationModel_ ||
      translucence_ != fresh.translucence_ || selfIllumination_ != fresh.selfIllumination_ ||
      reflectivity_ != fresh.reflectivity_ || luminanceMode_ != fresh.luminanceMode_ ||
      luminance_ != fresh.luminance_ || colorBleedScale_ != fresh.colorBleedScale_ ||
      indirectBumpScale_ != fresh.indirectBumpScale_ || reflectanceScale_ != fresh.reflectanceScale_ ||
      transmittanceScale_ != fresh.transmittanceScale_;
  if (!anyLegacy) return;
  filer.writeJson("legacy", {{"mode", mode_},
                             {"illuminationModel", illuminationModel_},
                             {"translucence", translucence_},
                             {"selfIllumination", selfIllumination_},
                             {"reflectivity", reflectivity_},
                             {"luminanceMode", luminanceMode_},
                             {"luminance", luminance_},
                             {"colorBleedScale", colorBleedScale_},
                             {"indirectBumpScale", indirectBumpScale_},
                             {"reflectanceScale", reflectanceScale_},
                             {"transmittanceScale", transmittanceScale_}});
}

// Drawings written before the legacy values carry none; the fields keep their defaults then.
Korb::ErrorStatus NyDbMaterial::readLegacy(NyDbDwgFiler& filer, const NyDbJson& legacy) {
  // Only a material whose kind was set writes its legacy values with a kind.
  legacyKind_ = legacy.is_object() && legacy.contains("mode");
  // legacyKind_ has been cleared by now, so reading a record without legacy values also ends an
  // earlier legacy kind.
  if (legacy.is_null()) return Korb::eOk;
  if (!legacy.is_object()) return filer.fail("legacy", L"an object of legacy values was expected");
  for (auto [key, field] : {std::pair{"mode", &mode_}, std::pair{"illuminationModel", &illuminationModel_},
                            std::pair{"luminanceMode", &luminanceMode_}}) {
    // An absent key leaves its field alone, so a partial object is accepted.
    if (!legacy.contains(key)) continue;
    // Compared as 64-bit numbers before the cast: 3000000000 is refused instead of wrapping to
    // -1294967296.
    if (!legacy[key].is_number_integer() || legacy[key].get<std::int64_t>() < INT32_MIN ||
        legacy[key].get<std::int64_t>() > INT32_MAX) {
      return filer.fail("legacy", Korb::fromUtf8(key) + L": an integer was expected");
    }
    *field = legacy[key].get<int>();
  }
  for (auto [key, field] :
       {std::pair{"translucence", &translucence_}, std::pair{"selfIllumination", &selfIllumination_},
        std::pair{"reflectivity", &reflectivity_}, std::pair{"luminance", &luminance_},
        std::pair{"colorBleedScale", &colorBleedScale_}, std::pair{"indirectBumpScale", &indirectBumpScale_},
        std::pair{"reflectanceScale", &reflectanceScale_},
        std::pair{"transmittanceScale", &transmittanceScale_}}) {
    if (!legacy.contains(key)) continue;
    // Whole numbers pass too, so 50 and 50.0 both read as 50.0.
    if (!legacy[key].is_number() || !std::isfinite(legacy[key].get<double>())) {
      return filer.fail("legacy", Korb::fromUtf8(key) + L": a number was expected");
    }
    *field = legacy[key].get<double>();
  }
  return Korb::eOk;
}

namespace {

// Drawings written before materials had channels keep the diffuse colour as {"method": <colour
// method>, "rgb": [...]} and the maps of four channels in a bag of properties.
Korb::ErrorStatus readEarlierDiffuse(NyDbDwgFiler& filer, const NyDbJson& json, NyGiMaterialColor& color) {
  if (!json.is_object()) return filer.fail("diffuse", L"a colour with its method was expected");
  const NyDbJson method = json.value("method", NyDbJson());
  // Only a colour by value has an rgb worth reading. Any other method, or none, gives a default
  // colour and still counts as success.
  if (!method.is_number_integer() || method.get<int>() != NyCmEntityColor::kByColor) {
    color.setColor(NyCmEntityColor());
    return Korb::eOk;
  }
  // Rebuilt in today's form, so that readMaterialColor checks the rgb and reports a bad one under
  // "diffuse".
  NyDbJson modern = {{"rgb", json.value("rgb", NyDbJson())}};
  return Korb::Db::readMaterialColor(filer, "diffuse", modern, color);
}

Korb::ErrorStatus readEarlierMap(NyDbDwgFiler& filer, const NyDbJson& properties, const char* key,
                                 NyGiMaterialMap& map) {
  const NyDbJson entry = properties.value(key, NyDbJson());
  // No entry for this channel leaves its map unchanged.
  if (entry.is_null()) return Korb::eOk;
  if (!entry.is_object()) return filer.fail("properties", L"a map object was expected");
  // Only an image file keeps its source number; other textures get source 0. {"texture":
  // "imageFile", "source": 1, "fileName": "oak.png"} becomes {"source": 1, "file": "oak.png"} for
  // readMaterialMap.
  const bool imageFile = entry.value("texture", std::string()) == "imageFile";
  NyDbJson modern = {{"source", imageFile ? entry.value("source", 0) : 0},
                     {"file", entry.value("fileName", std::string())}};
  return Korb::Db::readMaterialMap(filer, "properties", modern, map);
}

}  // namespace

Korb::ErrorStatus NyDbMaterial::readChannels(NyDbDwgFiler& filer, const NyDbJson& channels) {
  using namespace Korb::Db;
  if (!channels.is_object()) return filer.fail("channels", L"an object of channels was expected");
  // A missing channel reads as an empty object, so its fields keep what they had.
  const auto channel = [&](const char* name) { return channels.value(name, NyDbJson::object()); };
  const auto number = [&](const NyDbJson& json, const char* key, double& value, double low, double high) {
    if (!json.contains(key)) return Korb::eOk;
    const NyDbJson& v = json[key];
    // The range test is negated so that NaN fails as well.
    if (!v.is_number() || !(v.get<double>() >= low && v.get<double>() <= high)) {
      return filer.fail("channels", Korb::fromUtf8(key) + L": a number within its range was expected");
    }
    value = v.get<double>();
    return Korb::eOk;
  };
  const auto colour = [&](const NyDbJson& json, NyGiMaterialColor& c) {
    return json.contains("colour") ? readMaterialColor(filer, "channels", json["colour"], c) : Korb::eOk;
  };
  const auto map = [&](const NyDbJson& json, NyGiMaterialMap& m) {
    return json.contains("map") ? readMaterialMap(filer, "channels", json["map"], m) : Korb::eOk;
  };
  // The shape of every channel is checked before the first field is read, so a list in place of
  // "refraction" is refused while the material is still unchanged.
  for (const char* name : {"diffuse", "ambient", "specular", "bump", "reflection", "opacity", "refraction"}) {
    if (!channel(name).is_object()) return filer.fail("channels", L"each channel is an object");
  }
  // All the reads run in this order before a status is checked, so fields read after a bad one are
  // stored as well. The earliest failure is returned.
  const Korb::ErrorStatus statuses[] = {
      colour(channel("diffuse"), diffuseColor_),
      map(channel("diffuse"), diffuseMap_),
      colour(channel("ambient"), ambient_),
      colour(channel("specular"), specularColor_),
      map(channel("specular"), specularMap_),
      number(channel("specular"), "gloss", gloss_, -1e9, 1e9),
      map(channel("bump"), bump_),
      map(channel("reflection"), reflection_),
      number(channel("opacity"), "value", opacity_, -1e9, 1e9),
      map(channel("opacity"), opacityMap_),
      number(channel("refraction"), "index", refractionIndex_, 1e-9, 1e9),
      map(channel("refraction"), refractionMap_),
  };
  for (const Korb::ErrorStatus es : statuses) {
    if (es != Korb::eOk) return es;
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMaterial::readAsset(NyDbDwgFiler& filer) {
  NyDbJson json;
  filer.readJson("asset", json);
  // Read into locals that start from the present values; the material changes only after every
  // check has passed.
  std::int64_t flags = assetFlags_, version = assetVersion_;
  bool future = futureData_;
  for (auto es : {filer.readInt("assetFlags", flags), filer.readInt("assetVersion", version),
                  filer.readBool("futureData", future)}) {
    if (es != Korb::eOk) return es;
  }
  // The field has 16 bits, so a larger version would be cut by the cast below.
  if (version < 0 || version > INT16_MAX)
    return filer.fail("assetVersion", L"a version from 0 to 32767 was expected");
  std::unique_ptr<IAssetInstance> asset;
  if (!json.is_null()) {
    asset = std::make_unique<IAssetInstance>();
    if (std::wstring problem; !asset->fromJson(json, problem)) return filer.fail("asset", problem);
  }
  // A record without an asset passes null here, which drops an asset the material held before.
  takeAsset(std::move(asset));
  assetFlags_ = int(flags);
  assetVersion_ = std::int16_t(version);
  futureData_ = future;
  return Korb::eOk;
}

// A record with a field of the wrong kind fails the read, and the reader drops the object.
Korb::ErrorStatus NyDbMaterial::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbMaterial::desc());
  // Name and description wait in locals and are stored last, once everything else has been read.
  std::wstring name = name_, description = description_;
  for (auto es : {filer->readString("name", name), filer->readString("description", description)}) {
    if (es != Korb::eOk) return es;
  }
  NyDbJson earlierDiffuse, earlierProperties, channels;
  // All three forms are fetched without regard to which of them the drawing holds; those that are
  // absent stay null and are passed over below.
  filer->readJson("diffuse", earlierDiffuse);
  filer->readJson("properties", earlierProperties);
  filer->readJson("channels", channels);
  // The earlier forms go into the same fields as the channels do. In a record with both, the
  // channels overwrite them.
  if (!earlierDiffuse.is_null()) {
    if (const Korb::ErrorStatus es = readEarlierDiffuse(*filer, earlierDiffuse, diffuseColor_);
        es != Korb::eOk) {
      return es;
    }
  }
  if (!earlierProperties.is_null()) {
    if (!earlierProperties.is_object())
      return filer->fail("properties", L"an object of properties was expected");
    // The earlier form has maps for these four channels only; the specular and refraction maps are
    // not touched.
    for (auto [key, map] :
         {std::pair{"diffuseMap", &diffuseMap_}, std::pair{"bumpMap", &bump_},
          std::pair{"opacityMap", &opacityMap_}, std::pair{"reflectionMap", &reflection_}}) {
      if (const Korb::ErrorStatus es = readEarlierMap(*filer, earlierProperties, key, *map);
          es != Korb::eOk) {
        return es;
      }
    }
  }
  if (!channels.is_null()) {
    if (const Korb::ErrorStatus es = readChannels(*filer, channels); es != Korb::eOk) return es;
  }
  if (const Korb::ErrorStatus es = readChannelFields(*filer); es != Korb::eOk) return es;
  std::wstring extraText;
  filer->readString("assetExtra", extraText);
  // Decoded before readAsset, so bad base64 fails while the old asset is still in place.
  const auto extra = Korb::decodeBase64(Korb::toUtf8(extraText));
  if (!extra) return filer->fail("assetExtra", L"base64 text was expected");
  if (const Korb::ErrorStatus es = readAsset(*filer); es != Korb::eOk) return es;
  assetExtra_ = *extra;
  name_ = name;
  description_ = description;
  return Korb::eOk;
}

// The channels themselves are read by readChannels (drawings of earlier forms carry them otherwise).
Korb::ErrorStatus NyDbMaterial::readChannelFields(NyDbDwgFiler& filer) {
  std::int64_t flags = channelFlags_;
  bool twoSided = twoSided_;
  for (auto es : {filer.readInt("channelFlags", flags), filer.readBool("twoSided", twoSided)}) {
    if (es != Korb::eOk) return es;
  }
  NyDbJson legacy;
  filer.readJson("legacy", legacy);
  if (const Korb::ErrorStatus es = readLegacy(filer, legacy); es != Korb::eOk) return es;
  // Stored after the legacy values have been accepted, so a failure there leaves both fields
  // unchanged.
  channelFlags_ = int(flags);
  twoSided_ = twoSided;
  return Korb::eOk;
}

// Copies the look and the legacy values but not the name, description, asset, asset flags or
// version. It asks for no write access, so the caller has to. A converted asset needs no
// attention: its next request compares the channels. A new channel field must be added here, or
// copies would lack it.
void NyDbMaterial::takeChannelsOf(const NyDbMaterial& other) {
  diffuseColor_ = other.diffuseColor_;
  diffuseMap_ = other.diffuseMap_;
  ambient_ = other.ambient_;
  specularColor_ = other.specularColor_;
  specularMap_ = other.specularMap_;
  gloss_ = other.gloss_;
  bump_ = other.bump_;
  reflection_ = other.reflection_;
  opacity_ = other.opacity_;
  opacityMap_ = other.opacityMap_;
  refractionIndex_ = other.refractionIndex_;
  refractionMap_ = other.refractionMap_;
  channelFlags_ = other.channelFlags_;
  twoSided_ = other.twoSided_;
  mode_ = other.mode_;
  illuminationModel_ = other.illuminationModel_;
  translucence_ = other.translucence_;
  selfIllumination_ = other.selfIllumination_;
  reflectivity_ = other.reflectivity_;
  luminanceMode_ = other.luminanceMode_;
  luminance_ = other.luminance_;
  colorBleedScale_ = other.colorBleedScale_;
  indirectBumpScale_ = other.indirectBumpScale_;
  reflectanceScale_ = other.reflectanceScale_;
  transmittanceScale_ = other.transmittanceScale_;
  legacyKind_ = other.legacyKind_;
}

std::int16_t nydbTorvMaterialVersion(const NyDbMaterial* material) {
  // 0 stands both for no material and for a material without an asset.
  return material != nullptr ? material->assetVersion_ : 0;
}

std::int16_t nydbCurrentTorvMaterialVersion() {
  return kCurrentAssetVersion;
}

bool nydbHasFutureMatData(const NyDbMaterial* material) {
  return material != nullptr && material->futureData_;
}

Korb::ErrorStatus nydbSetTorvMaterialNonPropChg(NyDbMaterial* material, IAssetInstance* asset) {
  // Takes over only the name and description of the asset; the material's channels and its own
  // asset stay.
  if (material == nullptr || asset == nullptr) return Korb::eNullPtr;
  const std::wstring name = asset->name();
  // An unnamed asset leaves the material's name alone. The name goes first because its dictionary
  // key may be refused, and then the description is not changed either.
  if (!name.empty() && name != material->name()) {
    if (const Korb::ErrorStatus es = material->setName(name.c_str()); es != Korb::eOk) return es;
  }
  return material->setDescription(asset->description().c_str());
}

NyDbObjectId nydbGetMaterialObjectIdFromAsset(const IAssetInstance* asset) {
  // The pointer is looked up but not followed, so null or an unknown address simply gives a null
  // id. Converted assets are found as well as own ones.
  const auto holder = assetHolders().find(asset);
  return holder != assetHolders().end() ? holder->second->objectId() : NyDbObjectId();
}

Korb::ErrorStatus nydbSetMaterialBlob(NyDbMaterial* material, const unsigned char* part1, long length1,
                                      const unsigned char* part2, long length2, const wchar_t* name) {
  if (material == nullptr || part1 == nullptr) return Korb::eNullPtr;
  // The first part must hold at least one byte; the second may be null only when its length is 0.
  if (length1 < 1 || length2 < 0 || (length2 > 0 && part2 == nullptr)) return Korb::eInvalidInput;
  // Asked ahead of the parsing, so a material that is not open is refused before any work is done.
  if (!material->isWriteEnabled()) return Korb::eNotOpenForWrite;
  const std::string_view text(reinterpret_cast<const char*>(part1), static_cast<std::size_t>(length1));
  std::string error;
  const std::optional<NyDbJson> json = Korb::parseBoundedJson<NyDbJson>(text, error);
  auto asset = std::make_unique<IAssetInstance>();
  // The test of json comes first because it may be empty, and fromJson must not be reached then.
  if (std::wstring problem; !json || !asset->fromJson(*json, problem)) return Korb::eInvalidInput;
  (void)name;  // the asset's own id and names identify it; the label is only read back from them
  // The pointer is lent with get and released only after success. Until then the unique_ptr still
  // owns the asset and frees it on the error return; releasing it earlier would leak it.
  if (const Korb::ErrorStatus es = material->setTorvMaterialData(asset.get(), true); es != Korb::eOk)
    return es;
  asset.release();              // the material holds it now
  material->assetFlags_ &= ~1;  // library asset data of its own: no longer a converted material
  // Without a second part the range is empty, which also clears the bytes of an earlier blob.
  material->assetExtra_.assign(part2, part2 + (part2 ? length2 : 0));
  return Korb::eOk;
}

Korb::ErrorStatus nydbGetMaterialBlob(const NyDbMaterial* material, bool secondPart,
                                      std::vector<unsigned char>& bytes, std::wstring& name) {
  // Cleared before the first return, so the caller finds no old content after an error or for a
  // material without an asset.
  bytes.clear();
  name.clear();
  if (material == nullptr) return Korb::eNullPtr;
  // Library asset data is the material's own asset; a converted one is its channels, which travel
  // as they are.
  const IAssetInstance* asset = material->asset_.get();
  // Having no asset is no error: the result is success with no bytes and no name.
  if (asset == nullptr) return Korb::eOk;
  // The id is the label when there is one, and the name stands in for it otherwise.
  name = asset->id().empty() ? asset->name() : asset->id();
  if (secondPart) {
    bytes = material->assetExtra_;
    return Korb::eOk;
  }
  // The same JSON text that nydbSetMaterialBlob parses as its first part, without a terminator;
  // the size of the vector is its length.
  const std::string text = asset->toJson().dump();
  bytes.assign(text.begin(), text.end());
  return Korb::eOk;
}
