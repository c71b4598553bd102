/*
 * Holds one asset in memory, with its names by language, category, description, appearance and
 * indexed names, and gives it copying, comparison and a JSON form. The setters here store a value
 * and then tell the observers through changed(). Reading from JSON checks everything into local
 * values before it touches the asset, so a refused record leaves the asset as it was, and it tells
 * no observer. One callback shared by the whole process runs whenever an instance is destroyed.
 */
#include "hostapi/mtl/asset_instance.h"

#include <algorithm>
#include <cmath>

#include "host/db/material_channel_record.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/win/text.h"

namespace torvelin::platform::assets {
namespace {

using Json = nlohmann::ordered_json;

// The host's one goodbye callback (the module registers it with the material system).
NyDbAssetGoodbyeCallback& goodbyeCallback() {
  // Null until nydbSetAssetGoodbyeCB writes through the returned reference.
  static NyDbAssetGoodbyeCallback callback = nullptr;
  return callback;
}

Json textureJson(const AppearanceTexture& texture) {
  return {
      {"file", Korb::toUtf8(texture.fileName)}, {"width", texture.realWidth}, {"height", texture.realHeight}};
}

// The type is tested first because get<double>() throws for a value such as text. Both 0 and 1 are
// accepted.
bool isFraction(const Json& value) {
  return value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 1;
}

bool readTexture(const Json& json, AppearanceTexture& texture, std::wstring& error) {
  // A null texture counts as read and leaves the target as it is.
  if (json.is_null()) return true;
  // An absent size passes and is read as 0 below; a present one must be a number that is not
  // negative.
  const auto size = [&](const char* key) {
    return !json.contains(key) || (json[key].is_number() && json[key].get<double>() >= 0);
  };
  if (!json.is_object() || !json.contains("file") || !json["file"].is_string() || !size("width") ||
      !size("height")) {
    error = L"a texture with its file and a real-world width and height of 0 or more was expected";
    return false;
  }
  texture.fileName = Korb::fromUtf8(json["file"].get<std::string>());
  texture.realWidth = json.value("width", 0.0);
  texture.realHeight = json.value("height", 0.0);
  return true;
}

bool readAppearance(const Json& json, Appearance& appearance, std::wstring& error) {
  if (!json.is_object()) {
    error = L"an appearance object was expected";
    return false;
  }
  if (json.contains("diffuse")) {
    const Json& c = json["diffuse"];
    if (!c.is_array() || c.size() != 3 || !isFraction(c[0]) || !isFraction(c[1]) || !isFraction(c[2])) {
      error = L"a diffuse colour of three numbers from 0 to 1 was expected";
      return false;
    }
    for (int i = 0; i < 3; ++i) appearance.diffuse[i] = c[size_t(i)].get<double>();
  }
  for (const char* key : {"opacity", "reflectance"}) {
    // Both values are checked before any is read, since json.value() throws when a key holds
    // another type.
    if (json.contains(key) && !isFraction(json[key])) {
      error = Korb::fromUtf8(key) + L" from 0 to 1 was expected";
      return false;
    }
  }
  if (json.contains("bumpAmount") && !json["bumpAmount"].is_number()) {
    error = L"a number for the bump amount was expected";
    return false;
  }
  if (json.contains("channels")) {
    // Checked whole here, so that an asset that reads is one a material can take.
    NyDbMaterial scratch;
    // The record itself is kept as JSON; the scratch material only shows whether it can be
    // applied.
    if (NyDbMaterialChannelRecord::apply(scratch, json["channels"], error) != Korb::eOk) return false;
    appearance.channels = json["channels"];
  }
  // The fallback is the value already in the appearance, so a key left out keeps its default.
  appearance.opacity = json.value("opacity", appearance.opacity);
  appearance.reflectance = json.value("reflectance", appearance.reflectance);
  appearance.bumpAmount = json.value("bumpAmount", appearance.bumpAmount);
  // An absent texture is passed on as null, which readTexture accepts. The bump texture is not
  // looked at once the diffuse one has failed.
  return readTexture(json.value("diffuseTexture", Json()), appearance.diffuseTexture, error) &&
         readTexture(json.value("bumpTexture", Json()), appearance.bumpTexture, error);
}

}  // namespace

// Numbers are compared exactly, without a tolerance, so a rounding difference makes two
// appearances unequal.
bool Appearance::operator==(const Appearance& other) const {
  return std::equal(diffuse, diffuse + 3, other.diffuse) && diffuseTexture == other.diffuseTexture &&
         opacity == other.opacity && bumpTexture == other.bumpTexture && bumpAmount == other.bumpAmount &&
         reflectance == other.reflectance && channels == other.channels;
}

IAssetInstance::IAssetInstance() = default;

// The observers are not in this list, so a copy starts without them and edits to a clone do not
// reach those of the original. A member added to the class has to be added here too if copies are
// to carry it.
IAssetInstance::IAssetInstance(const IAssetInstance& other)
    : id_(other.id_),
      names_(other.names_),
      category_(other.category_),
      description_(other.description_),
      appearance_(other.appearance_),
      thumbnail_(other.thumbnail_),
      definition_(other.definition_),
      indexedNames_(other.indexedNames_) {}

IAssetInstance::~IAssetInstance() {
  // This runs for clones and temporaries as well. The members are still alive at this point, so
  // the callback can read the asset, but it must not keep the pointer.
  if (NyDbAssetGoodbyeCallback callback = goodbyeCallback()) callback(this);
}

// Falls back from the language asked for to "eng", and then to the first name in key order. With
// names for "deu" and "fra" only, asking for "ita" gives the "deu" one; without names the result
// is empty.
std::wstring IAssetInstance::name(const std::wstring& language) const {
  if (const auto found = names_.find(language); found != names_.end()) return found->second;
  if (const auto english = names_.find(L"eng"); english != names_.end()) return english->second;
  return names_.empty() ? std::wstring() : names_.begin()->second;
}

void IAssetInstance::setName(const std::wstring& name, const std::wstring& language) {
  names_[language] = name;
  changed();
}

void IAssetInstance::setCategory(const std::wstring& category) {
  category_ = category;
  changed();
}

void IAssetInstance::setDescription(const std::wstring& description) {
  description_ = description;
  changed();
}

void IAssetInstance::setAppearance(const Appearance& appearance) {
  // The channel record is what a material taking the asset, and a render, show; so an edit of what
  // the record holds as well (colour, images, opacity, bump) is written into it, and an edit it
  // cannot hold drops it. A caller that brings a record of its own gives the whole look.
  Appearance next = appearance;
  // Only a record carried over unchanged from the current look is edited. Setting another opacity
  // with the same record goes through edited(), while a record that differs from the stored one is
  // taken as given.
  if (!next.channels.is_null() && next.channels == appearance_.channels)
    next.channels = NyDbMaterialChannelRecord::edited(appearance_, next);
  // The old look has to stay in place until here, because edited() works from both the old and the
  // new one.
  appearance_ = std::move(next);
  changed();
}

std::wstring IAssetInstance::indexedName(int index, const std::wstring& locale) const {
  // An index outside the list gives empty text; with two entries, both -1 and 2 do.
  if (index < 0 || index >= indexedNameCount()) return {};
  const auto& texts = indexedNames_[std::size_t(index)];
  // Unlike name(), this has no step through "eng": a missing locale goes straight to the first
  // entry.
  if (const auto found = texts.find(locale); found != texts.end()) return found->second;
  return texts.empty() ? std::wstring() : texts.begin()->second;
}

// Each call opens a new entry with a single locale and never adds a locale to an existing entry.
// The first call on an asset without indexed names returns 0.
int IAssetInstance::addIndexedName(const std::wstring& name, const std::wstring& locale) {
  indexedNames_.push_back({{locale, name}});
  changed();
  return indexedNameCount() - 1;
}

void IAssetInstance::removeAllIndexedNames() {
  // With nothing to remove there is no change, so the observers are not told.
  if (indexedNames_.empty()) return;
  indexedNames_.clear();
  changed();
}

// The definition and the indexed names are left out, so two states of an asset that differ only in
// their definition number are equal.
bool IAssetInstance::isEqual(const IAssetInstance& other) const {
  return id_ == other.id_ && names_ == other.names_ && category_ == other.category_ &&
         description_ == other.description_ && appearance_ == other.appearance_;
}

std::unique_ptr<IAssetInstance> IAssetInstance::clone() const {
  return std::make_unique<IAssetInstance>(*this);
}

// Null and an observer already listed are ignored, so each one is called once per change. The list
// does not own its observers; they have to be removed before they are destroyed.
void IAssetInstance::addObserver(IObserver* observer) {
  if (observer != nullptr && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void IAssetInstance::removeObserver(IObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void IAssetInstance::changed() {
  const std::vector<IObserver*> observers = observers_;  // an observer may remove itself
  // An observer that another one removes during this round is still called, so it has to outlive
  // the round.
  for (IObserver* observer : observers) observer->onChanged(this);
}

Json IAssetInstance::toJson() const {
  // Made an object from the start, so an asset without names writes an empty object; a null would
  // be refused by fromJson.
  Json names = Json::object();
  for (const auto& [language, name] : names_) names[Korb::toUtf8(language)] = Korb::toUtf8(name);
  Json appearance = {{"diffuse", {appearance_.diffuse[0], appearance_.diffuse[1], appearance_.diffuse[2]}},
                     {"opacity", appearance_.opacity},
                     {"reflectance", appearance_.reflectance},
                     {"bumpAmount", appearance_.bumpAmount}};
  // A texture that is not present is left out, which reads back as no texture.
  if (appearance_.diffuseTexture.present())
    appearance["diffuseTexture"] = textureJson(appearance_.diffuseTexture);
  if (appearance_.bumpTexture.present()) appearance["bumpTexture"] = textureJson(appearance_.bumpTexture);
  if (!appearance_.channels.is_null()) appearance["channels"] = appearance_.channels;
  return {{"id", Korb::toUtf8(id_)},
          {"names", std::move(names)},
          {"category", Korb::toUtf8(category_)},
          {"description", Korb::toUtf8(description_)},
          {"appearance", std::move(appearance)}};
}

bool IAssetInstance::fromJson(const Json& json, std::wstring& error) {
  // A missing key passes and becomes empty text below; only a present key of another type is
  // refused.
  const auto isText = [&](const char* key) { return !json.contains(key) || json[key].is_string(); };
  if (!json.is_object() || !isText("id") || !isText("category") || !isText("description")) {
    error = L"an asset with texts for its id, category and description was expected";
    return false;
  }
  std::map<std::wstring, std::wstring> names;
  const Json namesJson = json.value("names", Json::object());
  if (!namesJson.is_object()) {
    error = L"the asset's names by language were expected";
    return false;
  }
  for (const auto& [language, name] : namesJson.items()) {
    if (!name.is_string()) {
      error = L"the asset's names by language were expected";
      return false;
    }
    names[Korb::fromUtf8(language)] = Korb::fromUtf8(name.get<std::string>());
  }
  // Starts from the defaults, so a key missing in the JSON does not keep this asset's old value.
  Appearance appearance;
  if (json.contains("appearance") && !readAppearance(json["appearance"], appearance, error)) return false;
  // Nothing is refused from here on. The definition and the indexed names are no part of the JSON
  // and stay as they are.
  id_ = Korb::fromUtf8(json.value("id", std::string()));
  names_ = std::move(names);
  category_ = Korb::fromUtf8(json.value("category", std::string()));
  description_ = Korb::fromUtf8(json.value("description", std::string()));
  appearance_ = appearance;
  return true;
}

}  // namespace torvelin::platform::assets

// Replaces the callback set before; null switches the call off.
void nydbSetAssetGoodbyeCB(NyDbAssetGoodbyeCallback callback) {
  torvelin::platform::assets::goodbyeCallback() = callback;
}
