#pragma once
// The host installation's region files and city list, from public coordinates of cities and the
// rough extents of eight regions. A region file begins with its centre latitude, centre longitude and
// longitude span (three little-endian doubles, degrees); its latitudes span 0.7192307692307692 times
// the longitude span. "sitename.txt" holds one city a line: the latitude's sign at column 0 and its
// digits at 1 to 7, the longitude's sign at 11 and its digits at 12 to 19, the name from 29 (from 30
// after a "+", which marks a capital).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace Korb::Tools {

struct Region {
  const char* file;
  double centreLatitude;
  double centreLongitude;
  double longitudeSpan;
};

// In the order the host tests them (after North America, which comes first).
inline constexpr Region kRegions[] = {
    {"AFRICA.MAP", 0.0, 17.0, 96.0},    {"ASIA.MAP", 30.0, 125.0, 70.0},   {"AUST.MAP", -27.0, 135.0, 50.0},
    {"CANADA.MAP", 60.0, -100.0, 90.0}, {"EUROPE.MAP", 52.0, 15.0, 60.0},  {"INDIA.MAP", 22.0, 80.0, 30.0},
    {"NAMER.MAP", 37.0, -97.0, 60.0},   {"SAMER.MAP", -15.0, -60.0, 70.0},
};

struct City {
  double latitude;
  double longitude;
  const char* name;
  bool capital;
};

inline constexpr City kCities[] = {
    {30.0444, 31.2357, "Cairo, Egypt", true},
    {6.5244, 3.3792, "Lagos, Nigeria", false},
    {-1.2921, 36.8219, "Nairobi, Kenya", true},
    {-33.9249, 18.4241, "Cape Town, South Africa", false},
    {33.5731, -7.5898, "Casablanca, Morocco", false},
    {9.0300, 38.7400, "Addis Ababa, Ethiopia", true},
    {35.6762, 139.6503, "Tokyo, Japan", true},
    {39.9042, 116.4074, "Beijing, China", true},
    {31.2304, 121.4737, "Shanghai, China", false},
    {37.5665, 126.9780, "Seoul, South Korea", true},
    {13.7563, 100.5018, "Bangkok, Thailand", true},
    {22.3193, 114.1694, "Hong Kong, China", false},
    {14.5995, 120.9842, "Manila, Philippines", true},
    {-33.8688, 151.2093, "Sydney, NSW", false},
    {-37.8136, 144.9631, "Melbourne, VIC", false},
    {-31.9505, 115.8605, "Perth, WA", false},
    {-27.4698, 153.0251, "Brisbane, QLD", false},
    {-34.9285, 138.6007, "Adelaide, SA", false},
    {-12.4634, 130.8456, "Darwin, NT", false},
    {62.4540, -114.3718, "Yellowknife, NT", false},
    {60.7212, -135.0568, "Whitehorse, YT", false},
    {63.7467, -68.5170, "Iqaluit, NU", false},
    {43.6532, -79.3832, "Toronto, ON", false},
    {45.5017, -73.5673, "Montreal, QC", false},
    {49.2827, -123.1207, "Vancouver, BC", false},
    {51.0447, -114.0719, "Calgary, AB", false},
    {41.9000, 12.5000, "Rome, Italy", true},
    {48.8566, 2.3522, "Paris, France", true},
    {51.5074, -0.1278, "London, United Kingdom", true},
    {52.5200, 13.4050, "Berlin, Germany", true},
    {40.4168, -3.7038, "Madrid, Spain", true},
    {37.9838, 23.7275, "Athens, Greece", true},
    {59.3293, 18.0686, "Stockholm, Sweden", true},
    {55.7558, 37.6173, "Moscow, Russia", true},
    {48.2082, 16.3738, "Vienna, Austria", true},
    {28.6139, 77.2090, "New Delhi, India", true},
    {19.0760, 72.8777, "Mumbai, India", false},
    {22.5726, 88.3639, "Kolkata, India", false},
    {13.0827, 80.2707, "Chennai, India", false},
    {12.9716, 77.5946, "Bengaluru, India", false},
    {37.7950, -122.3942, "San Francisco, CA", false},
    {40.7128, -74.0060, "New York, NY", false},
    {41.8781, -87.6298, "Chicago, IL", false},
    {34.0522, -118.2437, "Los Angeles, CA", false},
    {19.4326, -99.1332, "Mexico City, Mexico", true},
    {29.7604, -95.3698, "Houston, TX", false},
    {-23.5505, -46.6333, "S\xC3\xA3o Paulo, Brazil", false},
    {-34.6037, -58.3816, "Buenos Aires, Argentina", true},
    {-12.0464, -77.0428, "Lima, Peru", true},
    {4.7110, -74.0721, "Bogot\xC3\xA1, Colombia", true},
    {-33.4489, -70.6693, "Santiago, Chile", true},
    {-22.9068, -43.1729, "Rio de Janeiro, Brazil", false},
};

inline void writeDouble(std::ofstream& out, double value) {
  unsigned char bytes[8];
  std::memcpy(bytes, &value, 8);  // the host's doubles are little-endian IEEE 754, as the file's
  out.write(reinterpret_cast<const char*>(bytes), 8);
}

inline std::string cityLine(const City& city) {
  char line[256];
  std::snprintf(line, sizeof line, "%c%07.4f   %c%08.4f         %s%s", city.latitude < 0 ? '-' : ' ',
                std::fabs(city.latitude), city.longitude < 0 ? '-' : ' ', std::fabs(city.longitude),
                city.capital ? "+" : "", city.name);
  return line;
}

// False when a file cannot be written.
inline bool writeRegionFiles(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const Region& region : kRegions) {
    std::ofstream out(folder / region.file, std::ios::binary);
    writeDouble(out, region.centreLatitude);
    writeDouble(out, region.centreLongitude);
    writeDouble(out, region.longitudeSpan);
    if (!out) return false;
  }
  std::ofstream list(folder / "sitename.txt", std::ios::binary);
  list
      << "\xEF\xBB\xBF; Cities: latitude and longitude in degrees (north and east positive), then the name;\n"
      << "; a + before the name marks a capital.\n";
  for (const City& city : kCities) list << cityLine(city) << "\n";
  return static_cast<bool>(list);
}

}  // namespace Korb::Tools
