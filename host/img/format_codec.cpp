/*
 * Looks up properties by number, both in a set of chosen values and in a codec's own list.
 * PropertySet keeps at most one entry per number, since set overwrites an entry it finds. The
 * typed readers go through find and treat a missing entry and one of another type alike.
 */
#include "hostapi/img/rivo_codec.h"

namespace Rivo {

void PropertySet::set(const Property& property) {
  for (auto& existing : properties_) {
    if (existing.id == property.id) {
      existing = property;
      return;
    }
  }
  properties_.push_back(property);
}

// The pointer leads into the vector, so a later set can change the entry or, by growing the
// vector, leave the pointer dangling.
const Property* PropertySet::find(int id) const {
  for (const auto& property : properties_) {
    if (property.id == id) {
      return &property;
    }
  }
  return nullptr;
}

bool PropertySet::boolValue(int id, bool fallback) const {
  const Property* property = find(id);
  const bool* value = property ? std::get_if<bool>(&property->value) : nullptr;
  return value ? *value : fallback;
}

int PropertySet::intValue(int id, int fallback) const {
  const Property* property = find(id);
  const int* value = property ? std::get_if<int>(&property->value) : nullptr;
  return value ? *value : fallback;
}

std::optional<Resolution> PropertySet::resolution() const {
  const Property* property = find(kPropertyResolution);
  const Resolution* value = property ? std::get_if<Resolution>(&property->value) : nullptr;
  return value ? std::optional<Resolution>(*value) : std::nullopt;
}

std::optional<Property> FormatCodec::property(int id) const {
  for (auto& property : properties()) {
    if (property.id == id) {
      return property;
    }
  }
  return std::nullopt;
}

// An unknown number gives an empty name, not an error.
std::wstring FormatCodec::propertyName(int id) const {
  const auto found = property(id);
  return found ? found->name : std::wstring();
}

}  // namespace Rivo
