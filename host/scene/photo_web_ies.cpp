// A web file's distribution ready for the renderer and the previews: the planes the file gives and
// the symmetry that stands for the planes it leaves out.
#include <algorithm>
#include <cmath>

#include "hostapi/scene/photometric_web.h"

namespace {

bool near(double a, double b) {
  return std::abs(a - b) < 1e-4;
}

// The index of the last angle at or below the value (the angles grow), and how far towards the next.
void bracket(const std::vector<double>& angles, double value, size_t& index, double& fraction) {
  // upper_bound finds the first angle strictly above the value, so a value equal to a listed angle
  // gets that angle's own index. With angles 0, 45 and 90, the value 45 gives index 1 and fraction
  // 0, and 60 gives index 1 and fraction 1/3.
  const auto above = std::upper_bound(angles.begin(), angles.end(), value);
  if (above == angles.begin()) {
    index = 0, fraction = 0;
    return;
  }
  index = size_t(above - angles.begin()) - 1;
  // At or past the last angle there is no next one; the zero fraction tells the callers not to
  // read index + 1.
  if (index + 1 >= angles.size()) {
    fraction = 0;
    return;
  }
  fraction = (value - angles[index]) / (angles[index + 1] - angles[index]);
}

}  // namespace

PhotoWebIES::Symmetry PhotoWebIES::symmetryOf(const IES& record) {
  const std::vector<float>& h = record.horizontalAngles;
  // A single plane holds for every direction around the axis.
  if (h.size() <= 1) return kRotational;
  const double first = h.front(), last = h.back();
  if (near(first, 0) && near(last, 90)) return kQuadrant;
  // Spans that match no case, such as 0 to 270, fall through to kPartial.
  if ((near(first, 0) && (near(last, 180) || near(last, 360))) || (near(first, 90) && near(last, 270)))
    return kLateral;
  return kPartial;
}

bool PhotoWebIES::iesConvert(const IES* record, bool multiply, const wchar_t* fileName,
                             const wchar_t* description) {
  if (record == nullptr || record->verticalAngles.empty() || record->horizontalAngles.empty()) return false;
  const size_t count = record->verticalAngles.size() * record->horizontalAngles.size();
  // planeValue indexes the values without a bounds check and relies on this count. Up to here no
  // member has been touched, so a refused record leaves the earlier distribution in place.
  if (record->candelaValues.size() != count) return false;
  const double factor =
      multiply ? double(record->candelaMultiplier) * record->ballastFactor * record->ballastLampFactor : 1.0;
  vertical_.assign(record->verticalAngles.begin(), record->verticalAngles.end());
  horizontal_.assign(record->horizontalAngles.begin(), record->horizontalAngles.end());
  values_.resize(count);
  // Starting from 0 keeps the peak from going negative.
  peak_ = 0;
  for (size_t i = 0; i < count; ++i) {
    values_[i] = record->candelaValues[i] * factor;
    peak_ = std::max(peak_, values_[i]);
  }
  symmetry_ = symmetryOf(*record);
  fileName_ = fileName != nullptr ? fileName : L"";
  description_ = description != nullptr ? description : L"";
  return true;
}

double PhotoWebIES::foldHorizontal(double horizontal) const {
  // fmod keeps the sign, so -30 stays -30 and the next line makes it 330.
  double h = std::fmod(horizontal, 360.0);
  if (h < 0) h += 360;
  switch (symmetry_) {
    case kRotational:
      return horizontal_.front();
    case kQuadrant:
      // The half turn is folded first, then the quarter: 200 becomes 20, and 135 becomes 45.
      h = std::fmod(h, 180.0);
      return h > 90 ? 180 - h : h;
    case kLateral:
      if (near(horizontal_.front(), 90)) {
        // Mirrored about the 90-270 plane.
        if (h < 90) return 180 - h;
        // 300 becomes 240, its mirror image across the plane; likewise 30 becomes 150 above.
        if (h > 270) return 540 - h;
        return h;
      }
      // A file that runs to 180 has 270 read from 90; one that runs to 360 has its own planes
      // there.
      if (near(horizontal_.back(), 180) && h > 180) return 360 - h;
      return h;
    case kPartial:
      break;
  }
  return std::clamp(h, horizontal_.front(), horizontal_.back());
}

double PhotoWebIES::planeValue(size_t plane, double vertical) const {
  // Beyond the vertical angles given there is no light: a web from 0 to 90 yields 0 at 120. The
  // small margin lets a value rounded just past an end still take the end's value.
  if (vertical < vertical_.front() - 1e-9 || vertical > vertical_.back() + 1e-9) return 0;
  size_t index = 0;
  double fraction = 0;
  bracket(vertical_, vertical, index, fraction);
  // Values lie plane by plane, one per vertical angle; with 19 vertical angles plane 2 begins at
  // value 38.
  const double* values = values_.data() + plane * vertical_.size();
  if (fraction <= 0) return values[index];
  return values[index] + (values[index + 1] - values[index]) * fraction;
}

double PhotoWebIES::candela(double vertical, double horizontal) const {
  // The empty test must come first, because folding reads the first and last horizontal angles.
  if (values_.empty() || !std::isfinite(vertical) || !std::isfinite(horizontal)) return 0;
  const double h = foldHorizontal(horizontal);
  size_t plane = 0;
  double fraction = 0;
  bracket(horizontal_, h, plane, fraction);
  const double low = planeValue(plane, vertical);
  // A zero fraction may mean the last plane, which has none after it to blend with.
  if (fraction <= 0) return low;
  return low + (planeValue(plane + 1, vertical) - low) * fraction;
}
