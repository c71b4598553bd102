/*
 * Converts between the parameter of a segmented curve and the length along it, from the list of
 * segment lengths alone. Both directions walk the list from the start, so a call takes time in
 * proportion to the number of segments.
 */
#include "host/db/segment_lengths.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Korb::Db {

double distAtSegmentParam(const std::vector<double>& lengths, double param) {
  if (lengths.empty()) {
    return 0.0;
  }
  const auto count = static_cast<double>(lengths.size());
  param = std::clamp(param, 0.0, count);
  // The end parameter belongs to the last segment: for lengths {2, 3} and param 2, whole is held
  // at 1 and the result is 2 + (2 - 1) * 3 = 5.
  const std::size_t whole = std::min(static_cast<std::size_t>(std::floor(param)), lengths.size() - 1);
  const double before =
      std::accumulate(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(whole), 0.0);
  return before + (param - static_cast<double>(whole)) * lengths[whole];
}

double segmentParamAtDist(const std::vector<double>& lengths, double dist) {
  double before = 0.0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const bool last = i + 1 == lengths.size();
    // For lengths {2, 0, 3} a dist of 2 gives 1, the end of segment 0.
    if (lengths[i] > 0.0 && (dist <= before + lengths[i] || last)) {
      return static_cast<double>(i) + std::clamp((dist - before) / lengths[i], 0.0, 1.0);
    }
    before += lengths[i];
  }
  // No segment has a length: the curve is one point, reached at its start.
  return 0.0;
}

double totalLength(const std::vector<double>& lengths) {
  return std::accumulate(lengths.begin(), lengths.end(), 0.0);
}

bool checkedSegmentParamAtDist(const std::vector<double>& lengths, double dist, double& param) {
  const double total = totalLength(lengths);
  const double rounding = 1.0e-9 * std::max(1.0, total);
  // A NaN would pass both comparisons, hence the separate test; param is left untouched on a
  // refusal.
  if (!std::isfinite(dist) || dist < -rounding || dist > total + rounding) {
    return false;
  }
  param = segmentParamAtDist(lengths, dist);
  return true;
}

}  // namespace Korb::Db
