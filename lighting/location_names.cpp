/*
 * Finds a place's region from the rectangles in the region files' headers and, independently, its
 * city from coordinates in the city list. GetLocationNames reads every region header before it
 * tests the place, then loads the list, and writes both names last, so a file that fails leaves
 * them untouched.
 */
#include "lighting/location_names.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/resource_handle_switch.h"
#include "hostapi/ed/find_file.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"
#include "lighting/lighting_resources.h"

namespace {

struct RegionFile {
  const wchar_t* file;
  unsigned nameId;
};

constexpr RegionFile kRegionFiles[] = {{L"AFRICA.MAP", 2468}, {L"ASIA.MAP", 2469},   {L"AUST.MAP", 2470},
                                       {L"CANADA.MAP", 2471}, {L"EUROPE.MAP", 2475}, {L"INDIA.MAP", 2476},
                                       {L"NAMER.MAP", 2482},  {L"SAMER.MAP", 2486}};
// The index of NAMER.MAP in kRegionFiles; it has to follow when the table's order changes.
constexpr std::size_t kNorthAmerica = 6;
constexpr unsigned kNotKnown = 2473;
constexpr double kLatitudeToLongitudeSpan = 0.7192307692307692;
constexpr double kSameCity = 0.001;

// A rectangle around a centre, its edges included. Only the longitude span is stored: 60 degrees
// gives 30 to either side and about 60 * 0.719 / 2 = 21.6 degrees up and down.
struct RegionSpan {
  double centreLatitude = 0;
  double centreLongitude = 0;
  double longitudeSpan = 0;

  bool contains(double latitude, double longitude) const {
    const double halfLongitude = longitudeSpan / 2,
                 halfLatitude = longitudeSpan * kLatitudeToLongitudeSpan / 2;
    return longitude >= centreLongitude - halfLongitude && longitude <= centreLongitude + halfLongitude &&
           latitude >= centreLatitude - halfLatitude && latitude <= centreLatitude + halfLatitude;
  }
};

bool openFound(const wchar_t* name, std::ifstream& in) {
  std::wstring path;
  // Only the result 5100 counts as found; any other is treated like a file that cannot be opened.
  if (nyedFindFile(name, path) != 5100) return false;
  in.open(Korb::nativePath(path), std::ios::binary);
  return in.is_open();
}

// 0, or -1 / -2 as GetLocationNames answers.
int readRegion(const RegionFile& region, RegionSpan& span) {
  std::ifstream in;
  if (!openFound(region.file, in)) return -1;
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return -2;
  // The header is three consecutive doubles, taken over in the machine's own byte order.
  std::memcpy(&span.centreLatitude, header, 8);
  std::memcpy(&span.centreLongitude, header + 8, 8);
  std::memcpy(&span.longitudeSpan, header + 16, 8);
  return 0;
}

// The sign has a column of its own, apart from the digits: "-33.8667" read with first 1, length 7
// and signAt 0 parses "33.8667" and gives -33.8667. A line too short for the field gives 0.
double numberAt(const std::wstring& line, std::size_t first, std::size_t length, std::size_t signAt) {
  if (line.size() <= first) return 0;
  const std::string digits = Korb::toUtf8(line.substr(first, length));
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (end == digits.c_str() || !std::isfinite(value)) return 0;
  return signAt < line.size() && line[signAt] == L'-' ? -value : value;
}

// Also drops the carriage return that a file opened in binary mode keeps at the end of its lines;
// a blank line becomes empty.
std::wstring trimmedEnd(std::wstring line) {
  const auto last = line.find_last_not_of(L" \t\r\n");
  line.erase(last == std::wstring::npos ? 0 : last + 1);
  return line;
}

}  // namespace

std::vector<CityInfo> readCityList(std::istream& text) {
  std::vector<CityInfo> cities;
  std::string bytes;
  // Only as many lines as the list has room for are read, however long the file is.
  while (cities.size() < kCityListRoom && std::getline(text, bytes)) {
    std::wstring line = trimmedEnd(Korb::fromUtf8(bytes));
    if (!line.empty() && line[0] == 0xFEFF) std::erase(line, static_cast<wchar_t>(0xFEFF));
    // Skipped lines add no city and so use up none of the list's room.
    if (line.empty() || line[0] == L';') continue;
    CityInfo city;
    city.latitude = numberAt(line, 1, 7, 0);
    city.longitude = numberAt(line, 12, 8, 11);
    // The name starts at column 29, or at 30 when a plus sign stands in 29. A shorter line still
    // adds its city, with an empty name.
    const std::size_t nameAt = line.size() > 29 && line[29] == L'+' ? 30 : 29;
    city.name = line.size() > nameAt ? line.substr(nameAt) : std::wstring();
    cities.push_back(std::move(city));
  }
  return cities;
}

int GetLocationNames(double latitude, double longitude, std::wstring& regionName, std::wstring& cityName) {
  const ResourceHandleSwitch resources(lightingResources());
  std::array<RegionSpan, std::size(kRegionFiles)> spans;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (const int status = readRegion(kRegionFiles[i], spans[i]); status != 0) return status;
  }
  std::size_t region = spans.size();
  // North America is tried ahead of the table's order, so where its rectangle overlaps another,
  // such as Canada's, it wins. Among the rest the first match in the table does.
  if (spans[kNorthAmerica].contains(latitude, longitude)) {
    region = kNorthAmerica;
  } else {
    for (std::size_t i = 0; i < spans.size() && region == spans.size(); ++i) {
      if (spans[i].contains(latitude, longitude)) region = i;
    }
  }
  std::ifstream list;
  if (!openFound(L"sitename.txt", list)) return -3;
  const std::vector<CityInfo> cities = readCityList(list);
  const CityInfo* found = nullptr;
  for (const CityInfo& city : cities) {
    // Each coordinate is compared on its own, and the first city in the file's order that fits is
    // taken.
    if (std::fabs(city.latitude - latitude) <= kSameCity &&
        std::fabs(city.longitude - longitude) <= kSameCity) {
      found = &city;
      break;
    }
  }
  regionName = lightingString(region < spans.size() ? kRegionFiles[region].nameId : kNotKnown);
  cityName = found != nullptr ? found->name : lightingString(kNotKnown);
  return 1;
}
