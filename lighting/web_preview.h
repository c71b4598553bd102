#pragma once
// The polar preview of a web file: the candela values of two planes at right angles, scaled, drawn
// as curves over a grid of circles and spokes with their labels.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/mfc/gdi.h"
#include "hostapi/mfc/rect.h"

struct IES;

// A point of a curve: the vertical angle in degrees (negative on the other half plane) and its value.
struct WebCurvePoint {
  double angle = 0;
  double value = 0;
};
using WebCurve = std::vector<WebCurvePoint>;

// The grey the preview's background is filled with; drawn transparently, it lets the window show.
inline constexpr COLORREF kWebPreviewKey = 0xC0C0C0;
inline constexpr COLORREF kWebCurve1Colour = 0x0000FF;  // red
inline constexpr COLORREF kWebCurve2Colour = 0x5757C7;

// One preview image, made for a file and a rectangle.
struct WebPreviewEntry {
  std::wstring fileName;
  CRect rect;
  CBitmap image;
  CDC dc;  // holds the image selected while the entry lives
};

// The first horizontal angle within 1e-6 of the angle, else the closest one less than 5 degrees
// away (the first of equals); -1 when none is.
int FindNearestHorizontalAngle(const IES& record, double angle);
// Appends the plane nearest `horizontal` (and, unless `symmetry` is 0, its other half plane, mirrored
// to negative angles and in reverse) to the curve, scaled; raises `maximum` to every value.
void ScaleCandelaValues(WebCurve& curve, double& maximum, double horizontal, int symmetry, const IES& record);
// Reads the file and takes the curves of the 0 (or first) plane and the plane 90 degrees on; false
// when the file cannot be read or converted.
bool ReadIESPhotometry(const std::wstring& fileName, WebCurve& curve1, WebCurve& curve2, double& maximum,
                       double& horizontal);
// The grid for the maximum into the rectangle: five circles, 36 spokes and five labels.
void DrawWebPreviewGrid(CDC& dc, const CRect& rect, double maximum);
// The labels of the grid's circles for the maximum, from the centre out.
std::vector<int> webPreviewLabels(double maximum);
// Fills the entry: the file's curves over the grid on the grey key, an image of the rectangle's size.
bool BuildWebPreviewImage(WebPreviewEntry& entry, const std::wstring& fileName, const CRect& rect);
