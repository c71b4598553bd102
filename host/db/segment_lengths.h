#pragma once
// Curves made of segments (polylines) take the parameter i + f for the point at the fraction f of
// segment i; along a segment the length grows evenly with the parameter.
#include <vector>

namespace Korb::Db {

// The length from the start to the parameter (which lies in [0, number of segments]).
double distAtSegmentParam(const std::vector<double>& lengths, double param);
// The parameter at the length (which lies in [0, total length]); a segment of no length is passed.
double segmentParamAtDist(const std::vector<double>& lengths, double dist);
double totalLength(const std::vector<double>& lengths);
// The parameter at a length given from outside: false for a length that is not on the curve (a
// rounding's worth past either end is taken as the end).
bool checkedSegmentParamAtDist(const std::vector<double>& lengths, double dist, double& param);

}  // namespace Korb::Db
