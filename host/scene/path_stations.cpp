#include "host/scene/path_stations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "hostapi/db/curve.h"

namespace Korb::Scene {

namespace {

// A turn of the direction by more than this within one fine step is a corner.
constexpr double kCornerAngle = 10.0 * std::numbers::pi / 180.0;
// Corners slow the camera within this share of the curve's length on either side.
constexpr double kSlowReach = 0.05;
// How much a half turn slows the camera at the corner itself: spacing 1 / (1 + kSlowDown).
constexpr double kSlowDown = 3.0;

struct Corner {
  double dist;
  double angle;
};

// The fine steps the curve is examined in for corners.
struct FineSteps {
  std::vector<double> params;          // N + 1
  std::vector<NyGeVector3d> tangents;  // unit, N + 1
  std::vector<double> dists;           // from the start, N + 1
};

NyGeVector3d unitDerivative(const NyDbCurve& curve, double param) {
  NyGeVector3d d;
  curve.getFirstDeriv(param, d);
  return d.normal();
}

// The length of [a, b] by the three-point Gauss-Legendre rule.
double stepLength(const NyDbCurve& curve, double a, double b) {
  constexpr std::array<double, 3> kNodes = {-0.7745966692414834, 0.0, 0.7745966692414834};
  constexpr std::array<double, 3> kWeights = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  const double half = 0.5 * (b - a);
  double sum = 0.0;
  for (std::size_t i = 0; i < kNodes.size(); ++i) {
    NyGeVector3d d;
    curve.getFirstDeriv(0.5 * (a + b) + half * kNodes[i], d);
    sum += kWeights[i] * d.length();
  }
  return sum * half;
}

FineSteps fineSteps(const NyDbCurve& curve, double start, double end, std::size_t count) {
  const std::size_t n = std::clamp<std::size_t>(32 * count, 2048, 65536);
  FineSteps steps;
  NyGeVector3d last;
  for (std::size_t j = 0; j <= n; ++j) {
    const double q = start + (end - start) * static_cast<double>(j) / static_cast<double>(n);
    const NyGeVector3d t = unitDerivative(curve, q);
    last = t.length() > 0.0 ? t : last;  // a piece of no length keeps the direction before it
    steps.params.push_back(q);
    steps.tangents.push_back(last);
    steps.dists.push_back(j == 0 ? 0.0 : steps.dists.back() + stepLength(curve, steps.params[j - 1], q));
  }
  // Leading pieces of no length take the first direction there is.
  const auto first = std::find_if(steps.tangents.begin(), steps.tangents.end(),
                                  [](const NyGeVector3d& t) { return t.length() > 0.0; });
  if (first != steps.tangents.end()) {
    std::fill(steps.tangents.begin(), first, *first);
  }
  return steps;
}

double angleBetween(const NyGeVector3d& a, const NyGeVector3d& b) {
  return std::acos(std::clamp(a.dotProduct(b), -1.0, 1.0));
}

std::vector<Corner> findCorners(const FineSteps& steps, bool closed) {
  std::vector<Corner> corners;
  for (std::size_t j = 0; j + 1 < steps.params.size(); ++j) {
    const double angle = angleBetween(steps.tangents[j], steps.tangents[j + 1]);
    if (angle > kCornerAngle) {
      corners.push_back({0.5 * (steps.dists[j] + steps.dists[j + 1]), angle});
    }
  }
  if (closed) {
    const double join = angleBetween(steps.tangents.back(), steps.tangents.front());
    if (join > kCornerAngle) {
      corners.push_back({0.0, join});
    }
  }
  return corners;
}

// The cost of each fine step: its length, made dearer near corners (periodic on a closed curve).
std::vector<double> stepCosts(const FineSteps& steps, const std::vector<Corner>& corners, bool closed) {
  const double length = steps.dists.back();
  const double reach = kSlowReach * length;
  std::vector<double> costs;
  for (std::size_t j = 0; j + 1 < steps.dists.size(); ++j) {
    const double middle = 0.5 * (steps.dists[j] + steps.dists[j + 1]);
    double density = 1.0;
    for (const Corner& corner : corners) {
      double gap = std::abs(middle - corner.dist);
      if (closed) {
        gap = std::min(gap, length - gap);
      }
      if (gap < reach) {
        density += kSlowDown * (corner.angle / std::numbers::pi) * (1.0 - gap / reach);
      }
    }
    costs.push_back(density * (steps.dists[j + 1] - steps.dists[j]));
  }
  return costs;
}

// The distances at which equal shares of the cost are reached, for `count` stations.
std::vector<double> equalCostDists(const FineSteps& steps, const std::vector<double>& costs,
                                   std::size_t count) {
  std::vector<double> cumulative = {0.0};
  for (double c : costs) {
    cumulative.push_back(cumulative.back() + c);
  }
  std::vector<double> dists;
  std::size_t j = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double target = cumulative.back() * static_cast<double>(k) / static_cast<double>(count - 1);
    while (j + 1 < costs.size() && cumulative[j + 1] < target) {
      ++j;
    }
    const double share = costs[j] > 0.0 ? std::clamp((target - cumulative[j]) / costs[j], 0.0, 1.0) : 0.0;
    dists.push_back(steps.dists[j] + share * (steps.dists[j + 1] - steps.dists[j]));
  }
  dists.back() = steps.dists.back();
  return dists;
}

}  // namespace

Korb::ErrorStatus stationParams(const NyDbCurve& curve, std::size_t count, bool decelerate,
                                std::vector<double>& params) {
  double start = 0.0;
  double end = 0.0;
  double length = 0.0;
  for (Korb::ErrorStatus es : {curve.getStartParam(start), curve.getEndParam(end), curve.getLength(length)}) {
    if (es != Korb::eOk) return es;
  }
  params.clear();
  if (count <= 1) {
    params.push_back(start);
    return Korb::eOk;
  }
  std::vector<double> dists;
  if (decelerate) {
    const FineSteps steps = fineSteps(curve, start, end, count);
    const bool closed = curve.isClosed();
    dists = equalCostDists(steps, stepCosts(steps, findCorners(steps, closed), closed), count);
    // The fine steps measure the curve a little differently from the curve itself.
    const double scale = steps.dists.back() > 0.0 ? length / steps.dists.back() : 0.0;
    for (double& d : dists) {
      d *= scale;
    }
  } else {
    for (std::size_t k = 0; k < count; ++k) {
      dists.push_back(length * static_cast<double>(k) / static_cast<double>(count - 1));
    }
  }
  for (double d : dists) {
    double param = 0.0;
    if (const Korb::ErrorStatus es = curve.getParamAtDist(std::min(d, length), param); es != Korb::eOk)
      return es;
    params.push_back(param);
  }
  return Korb::eOk;
}

}  // namespace Korb::Scene
