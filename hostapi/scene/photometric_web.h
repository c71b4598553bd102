#pragma once
// Photometric web files (IES LM-63, its 1991, 1995 and 2002 forms): the record a file is read into
// (`IES`), its reader (`IESFiler`) and the web a light's distribution is looked up in (`PhotoWebIES`).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/status.h"

// What a web file holds. Angles are in degrees; candela values run plane by plane (one horizontal
// angle after another), each plane with one value per vertical angle, as the file lists them.
struct IES {
  enum Form : int { k1986 = 1986, k1991 = 1991, k1995 = 1995, k2002 = 2002 };
  enum Tilt : int { kTiltNone = 0, kTiltInclude = 1 };

  Form form = k1986;
  std::vector<std::pair<std::wstring, std::wstring>> keywords;  // "[TEST]" -> "ABC123", in file order
  Tilt tilt = kTiltNone;
  int lampGeometry = 0;  // TILT=INCLUDE: 1 vertical base-up or down, 2 horizontal, 3 tilted
  std::vector<float> tiltAngles;
  std::vector<float> tiltFactors;
  int numberOfLamps = 0;
  float lumensPerLamp = 0;  // -1 for absolute photometry
  float candelaMultiplier = 1;
  int numberOfVerticalAngles = 0;
  int numberOfHorizontalAngles = 0;
  int photometricType = 1;  // 1 C, 2 B, 3 A: only type C is read
  int unitsType = 1;        // 1 feet, 2 metres
  float width = 0, length = 0, height = 0;
  float ballastFactor = 1;
  float ballastLampFactor = 1;  // "future use" in the 2002 form
  float inputWatts = 0;
  std::vector<float> verticalAngles;
  std::vector<float> horizontalAngles;
  std::vector<float> candelaValues;
  // Why the last read failed: the file's name, the line and what was wrong.
  std::wstring error;

  float candela(int horizontal, int vertical) const {
    return candelaValues[size_t(horizontal) * size_t(numberOfVerticalAngles) + size_t(vertical)];
  }
};

class KORB_API IESFiler {
 public:
  // Files larger than this are refused before they are read.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  static IES* iesCreate();
  // Reads a web file into the record (emptied first). eInvalidInput (the record's error says why,
  // with the file and line) for a file that cannot be read or is not a valid type-C web file.
  static Korb::ErrorStatus iesRead(IES* record, const wchar_t* fileName);
  // The same for text already in memory; `name` stands for the file in errors.
  static Korb::ErrorStatus iesParse(IES* record, std::string_view text, const wchar_t* name);
  static void destroy(IES* record);
};

// A web ready for look-ups: the record's values, multiplied, with the symmetry its horizontal angles
// show. Type C: vertical angle 0 points down the light's -Z axis, 90 along its XY plane, 180 up;
// horizontal angle 0 lies along its +X axis and 90 along +Y.
class KORB_API PhotoWebIES {
 public:
  // How the planes of the file cover the circle around the light.
  enum Symmetry : int {
    kPartial = 0,     // planes cover only part of the circle: outside it the nearest plane holds
    kLateral = 1,     // 0-180, 90-270 (mirrored about that plane) or 0-360: the opposite plane is given
    kQuadrant = 2,    // 0-90: mirrored about the 0-180 and the 90-270 planes
    kRotational = 3,  // one plane: the same all round
  };

  // Takes the record's web: with `multiply`, its values times the candela multiplier and the
  // ballast factors. `fileName` and `description` name the web in messages. False for a record
  // without angles or whose values do not match its counts.
  bool iesConvert(const IES* record, bool multiply, const wchar_t* fileName, const wchar_t* description);

  Symmetry symmetry() const { return symmetry_; }
  static Symmetry symmetryOf(const IES& record);
  const std::wstring& fileName() const { return fileName_; }
  const std::wstring& description() const { return description_; }
  // The highest value of the web (0 for an empty one).
  double peakCandela() const { return peak_; }
  // The candela value towards (vertical, horizontal) degrees, interpolated between the file's
  // angles; 0 outside its vertical angles.
  double candela(double vertical, double horizontal) const;

 private:
  // The horizontal angle of the file's planes that stands for this one under the symmetry.
  double foldHorizontal(double horizontal) const;
  double planeValue(size_t plane, double vertical) const;

  Symmetry symmetry_ = kRotational;
  std::vector<double> vertical_;
  std::vector<double> horizontal_;
  std::vector<double> values_;  // plane by plane
  double peak_ = 0;
  std::wstring fileName_;
  std::wstring description_;
};
