/*
 * Gathers what a codec needs before a picture can be written: the file, the frame's data model and
 * size, and the property values. Each setter checks its input first and stores it only if it
 * passes, so a refused call leaves the earlier value standing. writeFrame comes last and calls the
 * codec only when file, frame and required properties are there and the rows match the frame.
 */
#include "hostapi/img/rivo_codec.h"

namespace Rivo {

namespace {

// The codec's property that a caller's property names: by number, or by name when the number is 0.
std::optional<Property> codecProperty(const FormatCodec& codec, const Property& wanted) {
  for (auto& property : codec.properties()) {
    if (wanted.id != 0 ? property.id == wanted.id : property.name == wanted.name) {
      return property;
    }
  }
  return std::nullopt;
}

// The value must hold the same variant alternative as the codec's own before limits count; kinds
// other than int and Resolution have no range to check. With limits 1 to 65535 and unit 2, a
// resolution of 150 by 0 in unit 2 fails on its vertical part.
bool withinLimits(const Property& known, const PropertyValue& value) {
  if (value.index() != known.value.index()) {
    return false;
  }
  if (const int* number = std::get_if<int>(&value)) {
    return *number >= known.lowerLimit && *number <= known.upperLimit;
  }
  if (const Resolution* resolution = std::get_if<Resolution>(&value)) {
    const Resolution& limits = std::get<Resolution>(known.value);
    return resolution->unit == limits.unit && resolution->horizontal >= known.lowerLimit &&
           resolution->horizontal <= known.upperLimit && resolution->vertical >= known.lowerLimit &&
           resolution->vertical <= known.upperLimit;
  }
  return true;
}

}  // namespace

bool FileWriteDescriptor::isCompatibleFormatCodec(const FormatCodec& codec, const DataModel& model,
                                                  Size size) {
  return model.isKnown() && size.width > 0 && size.height > 0 && codec.supports(model) &&
         codec.supportsSize(size);
}

bool FileWriteDescriptor::setFileSpecifier(const FileSpecifier& file) {
  if (file.hostPath().empty()) {
    return false;
  }
  file_ = file;
  return true;
}

void FileWriteDescriptor::createImageFrame(const DataModel& model, Size size) {
  if (!isCompatibleFormatCodec(codec_, model, size)) {
    throw RIVOException("the codec cannot write a frame of this data model and size");
  }
  frameModel_ = model;
  frameSize_ = size;
}

bool FileWriteDescriptor::hasRequiredProperties() const {
  return propertiesToSet().empty();
}

// A required property is missing until it has been set here; the value in the codec's own entry
// does not count.
std::vector<Property> FileWriteDescriptor::propertiesToSet() const {
  std::vector<Property> missing;
  for (auto& property : codec_.properties()) {
    if (property.required && properties_.find(property.id) == nullptr) {
      missing.push_back(property);
    }
  }
  return missing;
}

// A value set here wins over the codec's entry; the result is empty only when neither knows the
// number.
std::optional<Property> FileWriteDescriptor::getProperty(int id) const {
  if (const Property* set = properties_.find(id)) {
    return *set;
  }
  return codec_.property(id);
}

bool FileWriteDescriptor::setProperty(const Property& property) {
  const auto known = codecProperty(codec_, property);
  if (!known || !withinLimits(*known, property.value)) {
    return false;
  }
  // Only the value comes from the caller. A property given by name is thus stored under the
  // codec's number, which is what propertiesToSet and getProperty search by.
  Property stored = *known;
  stored.value = property.value;
  properties_.set(stored);
  return true;
}

bool FileWriteDescriptor::writeFrame(RowSource& rows) {
  if (!file_ || !frameModel_ || !hasRequiredProperties()) {
    return false;
  }
  const Size size = rows.size();
  // For palette models sameLayout compares the colours as well, so rows with a different palette
  // are refused.
  if (!rows.dataModel().sameLayout(*frameModel_) || size.width != frameSize_.width ||
      size.height != frameSize_.height) {
    return false;
  }
  return codec_.write(*file_, rows, properties_);
}

}  // namespace Rivo
