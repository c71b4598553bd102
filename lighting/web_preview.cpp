/*
 * Reads a photometric file into two curves and paints them over a polar grid in a memory bitmap.
 * BuildWebPreviewImage drives the run: ReadIESPhotometry picks two planes 90 degrees apart,
 * ScaleCandelaValues turns each into points of signed angle and value, then DrawWebPreviewGrid
 * paints the grid and drawCurve the lines on top. One maximum, reset before the first curve and
 * raised by both, gives the curves a common scale and picks the labels, so reading has to finish
 * before drawing starts.
 */
#include "lighting/web_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "hostapi/mfc/font.h"
#include "hostapi/scene/photometric_web.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kExactAngle = 1e-6;
constexpr double kNearAngle = 5.0;
// Labels above this many hundreds would no longer fit their box (and a huge value would overflow).
constexpr double kMaxLabelStep = 1e6;

struct RecordDeleter {
  void operator()(IES* record) const { IESFiler::destroy(record); }
};

// The scale of the file's values: its multiplier per thousand lumens of lamp, or the multiplier
// alone for absolute photometry (lumens 0 or below).
float candelaFactor(const IES& record) {
  if (record.lumensPerLamp <= 0) return record.candelaMultiplier;
  // A multiplier of 1 with 2000 lumens gives 0.5, so a stored 800 becomes 400.
  return record.candelaMultiplier * 1000.0f / record.lumensPerLamp;
}

// `maximum` is only raised here, so the caller resets it before the first plane. The loop relies
// on verticalAngles holding at least numberOfVerticalAngles entries.
void appendPlane(WebCurve& points, double& maximum, int plane, float factor, const IES& record, double sign) {
  for (int v = 0; v < record.numberOfVerticalAngles; ++v) {
    const double value = double(record.candela(plane, v) * factor);
    points.push_back({sign * record.verticalAngles[size_t(v)], value});
    maximum = std::max(maximum, value);
  }
}

// Angle 0 points straight down, because it is taken from 90 degrees and y grows downwards; 90
// points right and -90 left. Directions are cut to whole degrees: 22.5 gives 67. With value 50,
// maximum 200 and radius 40, r is trunc(10.5) = 10. `maximum` must be above 0.
CPoint polarPoint(const WebCurvePoint& p, double maximum, int radius, CPoint centre) {
  const double t = std::trunc(90.0 - p.angle) * kPi / 180;
  const double r = std::trunc(p.value / maximum * radius + 0.5);
  return {centre.x + int(std::trunc(r * std::cos(t) + 0.5)),
          centre.y + int(std::trunc(r * std::sin(t) + 0.5))};
}

void drawCurve(CDC& dc, const WebCurve& curve, COLORREF colour, double maximum, int radius, CPoint centre) {
  if (curve.empty()) return;
  CPen pen(PS_SOLID, 2, colour);
  // The pen is a local, so the earlier one has to be back in the context before it is destroyed.
  CPen* previous = dc.SelectObject(&pen);
  std::vector<POINT> points;
  for (const WebCurvePoint& p : curve) points.push_back(polarPoint(p, maximum, radius, centre));
  dc.Polyline(points.data(), int(points.size()));
  dc.SelectObject(previous);
}

}  // namespace

// The first pass lets an exact match win at once. In the second, the strict comparison refuses a
// distance of exactly 5. With angles 0, 22.5 and 45, asking for 20 answers 1; asking for 35
// answers -1, as the closest is 10 away.
int FindNearestHorizontalAngle(const IES& record, double angle) {
  const std::vector<float>& angles = record.horizontalAngles;
  for (size_t i = 0; i < angles.size(); ++i) {
    if (std::abs(angles[i] - angle) < kExactAngle) return int(i);
  }
  int nearest = -1;
  double best = kNearAngle;
  for (size_t i = 0; i < angles.size(); ++i) {
    const double distance = std::abs(angles[i] - angle);
    if (distance < best) {
      best = distance;
      nearest = int(i);
    }
  }
  return nearest;
}

void ScaleCandelaValues(WebCurve& curve, double& maximum, double horizontal, int symmetry,
                        const IES& record) {
  if (record.horizontalAngles.empty() || record.verticalAngles.empty()) return;
  int plane = FindNearestHorizontalAngle(record, horizontal);
  // The first plane stands in, and `horizontal` takes its angle so that the opposite plane below
  // is sought from the plane really drawn.
  if (plane < 0) {
    horizontal = record.horizontalAngles.front();
    plane = 0;
  }
  const float factor = candelaFactor(record);
  appendPlane(curve, maximum, plane, factor, record, 1);
  if (symmetry == PhotoWebIES::kPartial) return;
  int other = 0;
  // The plane 180 degrees on is sought in whole degrees below 360: 270 gives 450 % 360 = 90. Where
  // the file has none near it, the drawn plane is mirrored instead.
  if (symmetry == PhotoWebIES::kLateral) {
    const int opposite = FindNearestHorizontalAngle(record, double(int(std::trunc(horizontal + 180)) % 360));
    other = opposite >= 0 ? opposite : plane;
  } else if (symmetry == PhotoWebIES::kQuadrant || symmetry == PhotoWebIES::kRotational) {
    other = plane;
  }
  // Added backwards so that the polyline stays one unbroken line: angles 0, 45, 90 become 0, 45,
  // 90, -90, -45, 0.
  WebCurve mirrored;
  appendPlane(mirrored, maximum, other, factor, record, -1);
  curve.insert(curve.end(), mirrored.rbegin(), mirrored.rend());
}

// The values come from the record; the converted web supplies only the symmetry. Curves are
// appended to, so they should come in empty, and a false return leaves all outputs untouched.
bool ReadIESPhotometry(const std::wstring& fileName, WebCurve& curve1, WebCurve& curve2, double& maximum,
                       double& horizontal) {
  if (fileName.empty()) return false;
  const std::unique_ptr<IES, RecordDeleter> record(IESFiler::iesCreate());
  if (IESFiler::iesRead(record.get(), fileName.c_str()) != Korb::eOk) return false;
  // A record without angles has nothing to draw; refused before any value is read.
  if (record->horizontalAngles.empty() || record->verticalAngles.empty()) return false;
  const auto web = std::make_unique<PhotoWebIES>();
  if (!web->iesConvert(record.get(), true, fileName.c_str(), L"")) return false;
  maximum = 0;
  horizontal = FindNearestHorizontalAngle(*record, 0) >= 0 ? 0.0 : double(record->horizontalAngles.front());
  const int symmetry = web->symmetry();
  ScaleCandelaValues(curve1, maximum, horizontal, symmetry, *record);
  const double h90 = double(int(std::trunc(horizontal + 90)) % 360);
  // Without this test ScaleCandelaValues would fall back to the first plane and draw it as the
  // second curve too.
  if (FindNearestHorizontalAngle(*record, h90) >= 0)
    ScaleCandelaValues(curve2, maximum, h90, symmetry, *record);
  return true;
}

std::vector<int> webPreviewLabels(double maximum) {
  // A maximum of 430 gives step 5 and labels 0, 125, 250, 375, 500. The lower bound keeps the
  // labels 25 apart for a dark file; the upper one limits the last label to 100000000, which fits
  // an int.
  const double step = std::clamp(std::ceil(maximum / 100), 1.0, kMaxLabelStep);
  const int increment = int(std::trunc(step)) * 25;
  std::vector<int> labels;
  for (int k = 0; k < 5; ++k) labels.push_back(k * increment);
  return labels;
}

void DrawWebPreviewGrid(CDC& dc, const CRect& rect, double maximum) {
  CPen pen(PS_SOLID, 1, 0x646464);
  LOGFONTW description;
  description.lfHeight = 12;
  std::wcsncpy(description.lfFaceName, L"Arial", kFaceNameLength - 1);
  CFont font;
  font.CreateFontIndirect(&description);
  CPen* previousPen = dc.SelectObject(&pen);
  CFont* previousFont = dc.SelectObject(&font);
  // The circles go from the inside out, so a filling brush would cover the smaller ones already
  // drawn.
  const HGDIOBJ previousBrush = dc.SelectStockObject(NULL_BRUSH);
  dc.SetTextColor(0x000000);
  const int radius = int(std::trunc(rect.Width() * 0.5));
  const int s = radius / 5;
  const CPoint centre = rect.CenterPoint();
  for (int k = 1; k <= 5; ++k)
    dc.Ellipse(centre.x - k * s, centre.y - k * s, centre.x + k * s, centre.y + k * s);
  for (int i = 0; i < 36; ++i) {
    const double a = i * 10 * kPi / 180;
    const int inner = i % 9 == 0 ? 0 : s;  // the four axes start at the centre
    dc.MoveTo(centre.x + int(std::trunc(inner * std::cos(a))),
              centre.y + int(std::trunc(inner * std::sin(a))));
    dc.LineTo(centre.x + int(std::trunc(radius * std::cos(a))),
              centre.y + int(std::trunc(radius * std::sin(a))));
  }
  const std::vector<int> labels = webPreviewLabels(maximum);
  for (int k = 0; k < 5; ++k) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%d", labels[size_t(k)]);
    CRect box(centre.x + 1, centre.y + 1 + k * s, centre.x + 61, centre.y + 15 + k * s);
    dc.DrawText(text, -1, &box, DT_SINGLELINE);
  }
  dc.SelectObject(previousBrush);
  dc.SelectObject(previousFont);
  dc.SelectObject(previousPen);
}

bool BuildWebPreviewImage(WebPreviewEntry& entry, const std::wstring& fileName, const CRect& rect) {
  entry.fileName = fileName;
  entry.rect = rect;
  WebCurve curve1, curve2;
  double maximum = 0, horizontal = 0;
  if (!ReadIESPhotometry(fileName, curve1, curve2, maximum, horizontal)) return false;
  if (!entry.dc.CreateCompatibleDC(nullptr) ||
      !entry.image.CreateCompatibleBitmap(&entry.dc, rect.Width(), rect.Height()))
    return false;
  // The bitmap stays selected; the entry declares `dc` after `image`, so the context is destroyed
  // first and releases it.
  entry.dc.SelectObject(&entry.image);
  // The image's own coordinates: the rectangle's top-left corner is its origin.
  CRect area(0, 0, rect.Width(), rect.Height());
  entry.dc.FillSolidRect(&area, kWebPreviewKey);
  area.DeflateRect(2, 2);
  DrawWebPreviewGrid(entry.dc, area, maximum);
  // Going on would also make polarPoint divide by zero.
  if (maximum <= 0) return true;  // no light anywhere: the grid alone
  const int radius = int(std::trunc(area.Width() * 0.5 + 0.5));
  drawCurve(entry.dc, curve1, kWebCurve1Colour, maximum, radius, area.CenterPoint());
  drawCurve(entry.dc, curve2, kWebCurve2Colour, maximum, radius, area.CenterPoint());
  return true;
}
