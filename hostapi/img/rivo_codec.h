#pragma once
// Image format codecs, their named properties and the descriptor through which a file is written.
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "hostapi/img/rivo_row_source.h"
#include "hostapi/win/types.h"

namespace Rivo {

// Resolution in pixels per unit; unit 2 is the inch, 3 the centimetre.
struct Resolution {
  int unit = 2;
  double horizontal = 0;
  double vertical = 0;
  bool operator==(const Resolution&) const = default;
};

using PropertyValue = std::variant<bool, int, Resolution>;

// A codec property: its number, its name, the value it carries and, for integers, its limits.
struct Property {
  int id = 0;
  std::wstring name;
  PropertyValue value;
  int lowerLimit = 0;
  int upperLimit = 0;
  bool required = false;
};

// Property numbers shared by the codecs.
inline constexpr int kPropertyQuality = 2;      // JPEG: quality
inline constexpr int kPropertyCompression = 2;  // TIF: compression scheme
inline constexpr int kPropertyResolution = 3;
inline constexpr int kPropertyTransparency = 6;
inline constexpr int kPropertyInterlace = 16;  // PNG: progressive (Adam7) writing

// The numbers by which the library hands out its codecs.
inline constexpr int kCodecJpeg = 0;
inline constexpr int kCodecPng = 1;
inline constexpr int kCodecTif = 2;
inline constexpr int kCodecBmp = 3;
inline constexpr int kCodecTga = 9;
inline constexpr int kCodecPcx = 10;

// Transparency of a codec, set when the alpha of 32-bit rows is to be written as transparency.
struct FormatCodecTransparency {
  explicit FormatCodecTransparency(const Property& property) : property(property) {}
  Property property;
};

// A file name in the host's form, as UTF-16 text. Given the handle of a file its caller made and
// holds open for writing, a codec writes through that handle and never opens the name again, so
// that what the name points to meanwhile cannot redirect the write.
class KORB_API FileSpecifier {
 public:
  explicit FileSpecifier(std::wstring hostPath, HANDLE openFile = nullptr)
      : hostPath_(std::move(hostPath)), openFile_(openFile) {}
  const std::wstring& hostPath() const { return hostPath_; }
  HANDLE openFile() const { return openFile_; }

 private:
  std::wstring hostPath_;
  HANDLE openFile_;
};

// The properties set on a descriptor, by number.
class KORB_API PropertySet {
 public:
  void set(const Property& property);
  const Property* find(int id) const;
  bool boolValue(int id, bool fallback) const;
  int intValue(int id, int fallback) const;
  std::optional<Resolution> resolution() const;

 private:
  std::vector<Property> properties_;
};

// One file format: a thin layer over its library. Codecs are stateless and shared.
class KORB_API FormatCodec {
 public:
  virtual ~FormatCodec() = default;
  virtual int number() const = 0;
  virtual std::wstring name() const = 0;
  virtual bool supports(const DataModel& model) const = 0;
  virtual bool supportsSize(Size size) const = 0;
  // Every property the codec knows, with the value each carries.
  virtual std::vector<Property> properties() const = 0;
  // Writes the rows to the file; false when the library or the file reported a failure.
  virtual bool write(const FileSpecifier& file, RowSource& rows, const PropertySet& properties) const = 0;

  std::optional<Property> property(int id) const;
  // The name of a property by number; empty when the codec has none.
  std::wstring propertyName(int id) const;
};

class KORB_API RIVOException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes one image frame through a codec.
class KORB_API FileWriteDescriptor {
 public:
  static bool isCompatibleFormatCodec(const FormatCodec& codec, const DataModel& model, Size size);

  explicit FileWriteDescriptor(const FormatCodec& codec) : codec_(codec) {}

  // Takes the file to write; refused for an empty name.
  bool setFileSpecifier(const FileSpecifier& file);
  // Prepares the frame; raises RIVOException when the codec cannot take the model or size.
  void createImageFrame(const DataModel& model, Size size);

  bool hasRequiredProperties() const;
  // The required properties not set yet, with the values they carry.
  std::vector<Property> propertiesToSet() const;
  // The property as set on the descriptor, else as the codec carries it; none when the codec has
  // no such property.
  std::optional<Property> getProperty(int id) const;
  // Sets a property by number, or by name when the number is 0. Integers outside the limits and
  // values of another type are refused.
  bool setProperty(const Property& property);
  bool setProperty(const FormatCodecTransparency& transparency) { return setProperty(transparency.property); }

  // Writes the frame from the rows; false without file or frame, when required properties are
  // missing, when the rows do not match the frame, or when the codec's write failed.
  bool writeFrame(RowSource& rows);

 private:
  const FormatCodec& codec_;
  std::optional<FileSpecifier> file_;
  std::optional<DataModel> frameModel_;
  Size frameSize_;
  PropertySet properties_;
};

}  // namespace Rivo

// The codecs of the toolkit by number (Rivo::kCodecJpeg, ...); none for a number it does not know.
class KORB_API RivoFormatCodecLibrary {
 public:
  static const Rivo::FormatCodec* getFormatCodec(int number);
};
