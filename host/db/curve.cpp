/*
 * Supplies the length-based half of a curve from its parameter range, points and first derivative.
 * Length is the integral of the derivative's magnitude, taken numerically over smooth pieces that
 * are split further; the inverse finds the piece that holds a distance and solves for the
 * parameter within it. Start, end and distance queries first obtain a parameter and then ask for
 * its point. Parameters and distances slightly out of range are pulled back to the ends, and
 * larger misses are refused.
 */
#include "hostapi/db/curve.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS(NyDbCurve, NyDbEntity)

NyDbCurve::NyDbCurve() = default;
NyDbCurve::~NyDbCurve() = default;

namespace {

// Eight-point Gauss-Legendre rule on [-1, 1]: exact for polynomials of degree 15, which makes the
// length of a smooth piece good to far below drawing precision.
constexpr std::array<double, 4> kNodes = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                          0.9602898564975363};
// Weights pair with kNodes by index. The rule is symmetric, so only the positive nodes are stored
// and each is used with both signs.
constexpr std::array<double, 4> kWeights = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                            0.1012285362903763};
// Each smooth piece is split this many times before it is integrated.
constexpr int kSplitsPerPiece = 4;
constexpr int kMaxNewtonSteps = 60;

// A derivative that cannot be had counts as zero speed, so the integral goes on without that
// sample.
double speed(const NyDbCurve& curve, double param) {
  NyGeVector3d d;
  return curve.getFirstDeriv(param, d) == Korb::eOk ? d.length() : 0.0;
}

// Maps the nodes from [-1, 1] to [a, b]. A constant speed of 2 over [0, 3] sums to 4, and times
// the half width 1.5 gives 6.
double lengthBetween(const NyDbCurve& curve, double a, double b) {
  const double half = 0.5 * (b - a);
  const double middle = 0.5 * (a + b);
  double sum = 0.0;
  for (std::size_t i = 0; i < kNodes.size(); ++i) {
    sum += kWeights[i] * (speed(curve, middle - half * kNodes[i]) + speed(curve, middle + half * kNodes[i]));
  }
  return sum * half;
}

// The pieces, each split into equal parts.
std::vector<double> integrationBreaks(const std::vector<double>& pieces) {
  std::vector<double> breaks;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    for (int k = 0; k < kSplitsPerPiece; ++k) {
      // Writes the start of each part only; the end is the next piece's start or the final value
      // added below. Pieces 0, 8 give 0, 2, 4, 6, 8.
      breaks.push_back(pieces[i] + (pieces[i + 1] - pieces[i]) * k / kSplitsPerPiece);
    }
  }
  breaks.push_back(pieces.back());
  return breaks;
}

// The allowance is absolute up to a magnitude of 1 and relative above it: a range ending at 100
// allows 1e-7.
double roundingOf(double a, double b) {
  return 1.0e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// The parameter in [a, b] at which the length from a reaches `target`: Newton steps on the length,
// kept inside the interval by bisection.
double solveInside(const NyDbCurve& curve, double a, double b, double target) {
  double low = a;
  double high = b;
  // The first guess assumes constant speed, which is already exact for a line. The tiny floor
  // avoids dividing by a zero length.
  double t = a + (b - a) * std::clamp(target / std::max(lengthBetween(curve, a, b), 1.0e-300), 0.0, 1.0);
  for (int step = 0; step < kMaxNewtonSteps; ++step) {
    // Length never shrinks as t grows, so the sign of the error tells which end of the bracket t
    // replaces.
    const double error = lengthBetween(curve, a, t) - target;
    if (std::abs(error) <= 1.0e-12 * std::max(1.0, target)) {
      break;
    }
    (error > 0.0 ? high : low) = t;
    const double v = speed(curve, t);
    double next = v > 0.0 ? t - error / v : 0.5 * (low + high);
    // Written as a negated test so that a NaN step also falls back to the middle.
    if (!(next > low && next < high)) {
      next = 0.5 * (low + high);
    }
    // The bracket can no longer be narrowed in floating point, so further steps would repeat.
    if (next == t) {
      break;
    }
    t = next;
  }
  return t;
}

}  // namespace

bool NyDbCurve::isClosed() const {
  NyGePoint3d start;
  NyGePoint3d end;
  double length = 0.0;
  // The length test keeps a curve shrunk to a point from counting as closed merely because its
  // ends meet.
  return getStartPoint(start) == Korb::eOk && getEndPoint(end) == Korb::eOk &&
         getLength(length) == Korb::eOk && length > NyGeContext::gTol.equalPoint && start.isEqualTo(end);
}

// Treats the whole range as one smooth piece.
std::vector<double> NyDbCurve::pieceParams() const {
  double start = 0.0;
  double end = 0.0;
  getStartParam(start);
  getEndParam(end);
  return {start, end};
}

bool NyDbCurve::clampParam(double& param) const {
  double start = 0.0;
  double end = 0.0;
  if (getStartParam(start) != Korb::eOk || getEndParam(end) != Korb::eOk || !std::isfinite(param)) {
    return false;
  }
  // With a range of 0 to 100, 100.00000005 is accepted and becomes 100, whereas 100.001 is
  // refused. The caller's param is changed only on success.
  const double rounding = roundingOf(start, end);
  if (param < start - rounding || param > end + rounding) {
    return false;
  }
  param = std::clamp(param, start, end);
  return true;
}

Korb::ErrorStatus NyDbCurve::getDistAtParam(double param, double& dist) const {
  if (!clampParam(param)) {
    return Korb::eInvalidInput;
  }
  const std::vector<double> breaks = integrationBreaks(pieceParams());
  double sum = 0.0;
  // Adds whole parts up to the one that holds param, which is cut off there; at the start
  // parameter nothing is added and the distance is 0.
  for (std::size_t i = 0; i + 1 < breaks.size() && breaks[i] < param; ++i) {
    sum += lengthBetween(*this, breaks[i], std::min(breaks[i + 1], param));
  }
  dist = sum;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCurve::getParamAtDist(double dist, double& param) const {
  const std::vector<double> breaks = integrationBreaks(pieceParams());
  std::vector<double> lengths;
  double total = 0.0;
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    lengths.push_back(lengthBetween(*this, breaks[i], breaks[i + 1]));
    total += lengths.back();
  }
  const double rounding = roundingOf(0.0, total);
  if (!std::isfinite(dist) || dist < -rounding || dist > total + rounding) {
    return Korb::eInvalidInput;
  }
  dist = std::clamp(dist, 0.0, total);
  double before = 0.0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // With part lengths 2 and 3, a distance of 4 passes the first part and is solved as 2 within
    // the second. The last part takes whatever remains, so rounding in the running sum cannot
    // leave the distance without a part.
    if (dist <= before + lengths[i] || i + 1 == lengths.size()) {
      // A part without length has no unique answer, so its start is used.
      param = lengths[i] > 0.0 ? solveInside(*this, breaks[i], breaks[i + 1], dist - before) : breaks[i];
      return Korb::eOk;
    }
    before += lengths[i];
  }
  param = breaks.front();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCurve::getStartPoint(NyGePoint3d& point) const {
  double param = 0.0;
  if (const Korb::ErrorStatus es = getStartParam(param); es != Korb::eOk) return es;
  return getPointAtParam(param, point);
}

Korb::ErrorStatus NyDbCurve::getEndPoint(NyGePoint3d& point) const {
  double param = 0.0;
  if (const Korb::ErrorStatus es = getEndParam(param); es != Korb::eOk) return es;
  return getPointAtParam(param, point);
}

Korb::ErrorStatus NyDbCurve::getPointAtDist(double dist, NyGePoint3d& point) const {
  double param = 0.0;
  if (const Korb::ErrorStatus es = getParamAtDist(dist, param); es != Korb::eOk) return es;
  return getPointAtParam(param, point);
}

Korb::ErrorStatus NyDbCurve::getLength(double& length) const {
  double end = 0.0;
  if (const Korb::ErrorStatus es = getEndParam(end); es != Korb::eOk) return es;
  return getDistAtParam(end, length);
}
