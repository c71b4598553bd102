#pragma once
// The project's own photometric web files, written from formulas: a downlight, a wall washer and an
// asymmetric floodlight, one in each form of the format, and the 1-degree grid the benchmark reads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Korb::Tools {

struct WebRecipe {
  const char* fileName;
  std::vector<std::string> headerLines;  // the form's first line (if any), keywords, TILT=
  std::vector<double> tilt;              // after TILT=INCLUDE: geometry, count, angles, factors
  double lumensPerLamp;
  double multiplier;
  std::vector<double> vertical;
  std::vector<double> horizontal;
  std::function<double(double vertical, double horizontal)> candela;
};

inline std::vector<double> evenAngles(double from, double to, double step) {
  std::vector<double> angles;
  for (int i = 0; from + i * step <= to + 1e-9; ++i) angles.push_back(from + i * step);
  return angles;
}

inline constexpr double kDegree = M_PI / 180;

// Numbers ten to a line, as web files are usually laid out.
inline void appendNumbers(std::string& text, const std::vector<double>& values) {
  char buffer[32];
  for (size_t i = 0; i < values.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%.6g", values[i]);
    text += buffer;
    text += (i + 1) % 10 == 0 || i + 1 == values.size() ? "\n" : " ";
  }
}

inline std::string webText(const WebRecipe& recipe) {
  std::string text;
  for (const std::string& line : recipe.headerLines) text += line + "\r\n";
  if (!recipe.tilt.empty()) appendNumbers(text, recipe.tilt);
  char line[256];
  std::snprintf(line, sizeof line, "1 %.6g %.6g %zu %zu 1 2 0.2 0.2 0.1\n1.0 1.0 40\n", recipe.lumensPerLamp,
                recipe.multiplier, recipe.vertical.size(), recipe.horizontal.size());
  text += line;
  appendNumbers(text, recipe.vertical);
  appendNumbers(text, recipe.horizontal);
  for (double h : recipe.horizontal) {
    std::vector<double> plane;
    for (double v : recipe.vertical) plane.push_back(std::round(recipe.candela(v, h) * 10) / 10);
    appendNumbers(text, plane);
  }
  return text;
}

// A round downlight: a cosine-cubed beam that ends at 60 degrees from the nadir.
inline WebRecipe downlight() {
  return {"downlight.ies",
          {"IESNA:LM-63-2002", "[TEST] KORB-WEB-1", "[MANUFAC] Korb example webs", "[LUMCAT] KD-1",
           "[LUMINAIRE] Round downlight, cosine-cubed beam", "[MORE] cut off at 60 degrees",
           "[ISSUEDATE] 2026-12-27", "TILT=NONE"},
          {},
          1000,
          1,
          evenAngles(0, 90, 5),
          {0},
          [](double v, double) {
            if (v > 60) return 0.0;
            const double c = std::cos(v * kDegree);
            return 900 * c * c * c;
          }};
}

// A wall washer: its light leaves sideways towards the 0-degree plane, strongest 55 degrees up from
// the nadir, and little goes back.
inline WebRecipe wallWasher() {
  return {"wallwash.ies",
          {"IESNA:LM-63-1995", "[TEST] KORB-WEB-2", "[MANUFAC] Korb example webs",
           "[LUMINAIRE] Wall washer, asymmetric towards 0 degrees", "TILT=NONE"},
          {},
          1200,
          1,
          evenAngles(0, 180, 5),
          evenAngles(0, 180, 22.5),
          [](double v, double h) {
            if (v > 100) return 0.0;
            const double up = std::exp(-std::pow((v - 55) / 22, 2));
            const double side = std::max(0.0, std::cos(h * kDegree));
            return 1500 * up * (0.1 + 0.9 * side * side);
          }};
}

// A floodlight aimed 60 degrees up from the nadir towards the 45-degree plane, with its tilt factors.
inline WebRecipe floodlight() {
  return {"floodlight.ies",
          {"IESNA91", "[TEST] KORB-WEB-3", "[MANUFAC] Korb example webs",
           "[LUMINAIRE] Floodlight, aimed at 45 degrees", "TILT=INCLUDE"},
          {1, 5, 0, 22.5, 45, 67.5, 90, 1, 0.98, 0.95, 0.9, 0.85},
          -1,
          1,
          evenAngles(0, 180, 5),
          evenAngles(0, 360, 15),
          [](double v, double h) {
            const double sv = std::sin(v * kDegree), cv = std::cos(v * kDegree);
            const double axisV = 60 * kDegree, axisH = 45 * kDegree;
            const double dot = sv * std::sin(axisV) * std::cos((h * kDegree) - axisH) + cv * std::cos(axisV);
            const double off = std::acos(std::clamp(dot, -1.0, 1.0));
            return 2500 * std::exp(-off * off / (2 * std::pow(20 * kDegree, 2)));
          }};
}

inline std::vector<WebRecipe> exampleWebs() {
  return {downlight(), wallWasher(), floodlight()};
}

// A web on a 1-degree grid: 181 vertical by 361 horizontal angles.
inline WebRecipe oneDegreeGrid() {
  return {"grid.ies",
          {"IESNA:LM-63-2002", "[TEST] KORB-WEB-GRID", "TILT=NONE"},
          {},
          5000,
          1,
          evenAngles(0, 180, 1),
          evenAngles(0, 360, 1),
          [](double v, double h) {
            return 1000 * (1.2 + std::cos(v * kDegree)) * (1.1 + 0.3 * std::sin(2 * h * kDegree));
          }};
}

}  // namespace Korb::Tools
