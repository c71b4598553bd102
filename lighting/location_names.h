#pragma once
// The region and the city of a place, from the host's region files and city list.
#include <istream>
#include <string>
#include <vector>

struct CityInfo {
  double latitude = 0;
  double longitude = 0;
  std::wstring name;
};

// The list has room for this many cities; later lines are not read.
inline constexpr std::size_t kCityListRoom = 2000;

// The cities of "sitename.txt", UTF-8 text read line by line (a first U+FEFF of a line drops every U+FEFF of
// it,
// ";" starts a comment line, columns by position; text that is no number reads as 0).
std::vector<CityInfo> readCityList(std::istream& text);

// 1 with both names; -1 when a region file cannot be opened, -2 when one is shorter than its header,
// -3 when the city list cannot be opened (the names are then left as they were). A place in no
// region or at no city (within 0.001 degrees) gets the text of "not known".
int GetLocationNames(double latitude, double longitude, std::wstring& regionName, std::wstring& cityName);
