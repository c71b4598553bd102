/*
 * Evaluates clamped B-splines and builds one through given points. Evaluation finds the knot span
 * holding the parameter, computes the basis functions alive there and blends the matching control
 * points; the derivative does this one degree lower on control point differences. Interpolation
 * takes parameters and knots from chord lengths, fills a matrix row per point with the same
 * helpers and solves for the control points. The evaluators index without checks, so the data must
 * satisfy isValidBSpline.
 */
#include "host/db/bspline.h"

#include <algorithm>
#include <cmath>

namespace Korb::Db {

namespace {

// The index i of the knot span [knots[i], knots[i + 1]) that holds u, within [degree, n - 1].
std::size_t findSpan(const std::vector<double>& knots, int degree, std::size_t count, double u) {
  const auto p = static_cast<std::size_t>(degree);
  // Spans are half-open, so the end parameter falls in none; it goes to the last span, which lets
  // the curve reach its last control point.
  if (u >= knots[count]) {
    return count - 1;
  }
  if (u <= knots[p]) {
    return p;
  }
  // The last span with knots[span] <= u.
  const auto upper = std::upper_bound(knots.begin() + static_cast<std::ptrdiff_t>(p),
                                      knots.begin() + static_cast<std::ptrdiff_t>(count) + 1, u);
  // With degree 2 and knots 0 0 0 0.5 1 1 1, u = 0.5 puts upper at index 4, so the span is 3.
  return static_cast<std::size_t>(upper - knots.begin()) - 1;
}

// The degree + 1 basis functions of the degree that are not zero on the span, for control points
// span - degree to span.
std::vector<double> basisFunctions(const std::vector<double>& knots, std::size_t span, int degree, double u) {
  const auto p = static_cast<std::size_t>(degree);
  std::vector<double> n(p + 1, 0.0);
  std::vector<double> left(p + 1, 0.0);
  std::vector<double> right(p + 1, 0.0);
  n[0] = 1.0;
  // Each round raises the degree by one in place, with saved carrying the share that passes to the
  // next function. For degree 1 on the span [0, 1] at u = 0.25, left is 0.25 and right is 0.75, so
  // n becomes 0.75, 0.25.
  for (std::size_t j = 1; j <= p; ++j) {
    left[j] = u - knots[span + 1 - j];
    right[j] = knots[span + j] - u;
    double saved = 0.0;
    for (std::size_t r = 0; r < j; ++r) {
      const double denominator = right[r + 1] + left[j - r];
      // The denominator is a knot difference that covers the whole span, so it is zero only for an
      // empty span.
      const double term = denominator != 0.0 ? n[r] / denominator : 0.0;
      n[r] = saved + right[r + 1] * term;
      saved = left[j - r] * term;
    }
    n[j] = saved;
  }
  return n;
}

bool isFinite(const NyGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Solves the banded system a x = b in place (rows of the collocation matrix of a B-spline are
// non-zero within degree + 1 columns; such a matrix is totally positive, so elimination needs no
// pivoting).
bool solveBanded(std::vector<std::vector<double>>& a, std::vector<NyGePoint3d>& b, std::size_t band) {
  const std::size_t n = b.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Without pivoting there is no other row to swap in, so a vanishing pivot ends the solve with
    // a and b partly eliminated.
    if (std::abs(a[k][k]) < 1.0e-300) {
      return false;
    }
    for (std::size_t i = k + 1; i < std::min(n, k + band + 1); ++i) {
      const double factor = a[i][k] / a[k][k];
      if (factor == 0.0) {
        continue;
      }
      for (std::size_t j = k; j < std::min(n, k + band + 1); ++j) {
        a[i][j] -= factor * a[k][j];
      }
      b[i] = b[i] - (b[k] - NyGePoint3d::kOrigin()) * factor;
    }
  }
  // Back substitution needs the later unknowns first, so it runs upwards from the last row.
  for (std::size_t k = n; k-- > 0;) {
    NyGeVector3d sum = b[k] - NyGePoint3d::kOrigin();
    for (std::size_t j = k + 1; j < std::min(n, k + band + 1); ++j) {
      sum = sum - (b[j] - NyGePoint3d::kOrigin()) * a[k][j];
    }
    b[k] = NyGePoint3d::kOrigin() + sum * (1.0 / a[k][k]);
  }
  return true;
}

}  // namespace

NyGePoint3d BSplineView::pointAt(double u) const {
  const std::size_t span = findSpan(knots, degree, controlPoints.size(), u);
  const std::vector<double> n = basisFunctions(knots, span, degree, u);
  NyGeVector3d sum;
  for (std::size_t r = 0; r < n.size(); ++r) {
    sum = sum + (controlPoints[span - static_cast<std::size_t>(degree) + r] - NyGePoint3d::kOrigin()) * n[r];
  }
  return NyGePoint3d::kOrigin() + sum;
}

NyGeVector3d BSplineView::derivativeAt(double u) const {
  // C'(u) = sum of N[i, p-1](u) * p * (P[i] - P[i-1]) / (knots[i + p] - knots[i]).
  const std::size_t span = findSpan(knots, degree, controlPoints.size(), u);
  // On this span the functions of degree p - 1 number p and belong to the indices span - p + 1 to
  // span, hence the offset of i below.
  const std::vector<double> n = basisFunctions(knots, span, degree - 1, u);
  const auto p = static_cast<std::size_t>(degree);
  NyGeVector3d sum;
  for (std::size_t r = 0; r < n.size(); ++r) {
    const std::size_t i = span - p + 1 + r;
    const double width = knots[i + p] - knots[i];
    if (width > 0.0) {
      sum = sum + (controlPoints[i] - controlPoints[i - 1]) * (n[r] * static_cast<double>(degree) / width);
    }
  }
  return sum;
}

std::vector<double> BSplineView::distinctKnots() const {
  std::vector<double> params;
  // Starting at the last of the equal start knots and ending at the first of the equal end knots
  // leaves out the clamping repeats. Degree 2 with 0 0 0 0.5 0.5 1 1 1 gives 0, 0.5, 1.
  for (std::size_t i = static_cast<std::size_t>(degree); i <= controlPoints.size(); ++i) {
    if (params.empty() || knots[i] > params.back()) {
      params.push_back(knots[i]);
    }
  }
  return params;
}

bool isValidBSpline(int degree, const std::vector<NyGePoint3d>& controlPoints,
                    const std::vector<double>& knots) {
  if (degree < 1 || controlPoints.size() < static_cast<std::size_t>(degree) + 1 ||
      knots.size() != controlPoints.size() + static_cast<std::size_t>(degree) + 1) {
    return false;
  }
  if (!std::all_of(controlPoints.begin(), controlPoints.end(), isFinite) ||
      !std::all_of(knots.begin(), knots.end(), [](double k) { return std::isfinite(k); }) ||
      !std::is_sorted(knots.begin(), knots.end())) {
    return false;
  }
  const auto p = static_cast<std::size_t>(degree);
  const std::size_t last = knots.size() - 1;
  if (knots[0] != knots[p] || knots[last - p] != knots[last] || !(knots[p] < knots[last])) {
    return false;
  }
  std::size_t run = 1;
  for (std::size_t i = p + 1; i < last - p; ++i) {
    // The run restarts at the first inner knot. Inner knots equal to an end are refused too, which
    // keeps the first and last spans from being empty.
    run = knots[i] == knots[i - 1] && i > p + 1 ? run + 1 : 1;
    if (knots[i] == knots[p] || knots[i] == knots[last] || run > p) {
      return false;
    }
  }
  return true;
}

std::vector<double> uniformClampedKnots(int degree, std::size_t controlPointCount) {
  const auto p = static_cast<std::size_t>(degree);
  // The subtraction is unsigned, so controlPointCount must be greater than degree. Six points of
  // degree 3 give two inner knots, 1/3 and 2/3, and ten knots in all.
  const std::size_t inner = controlPointCount - p - 1;
  std::vector<double> knots(p + 1, 0.0);
  for (std::size_t i = 1; i <= inner; ++i) {
    knots.push_back(static_cast<double>(i) / static_cast<double>(inner + 1));
  }
  knots.insert(knots.end(), p + 1, 1.0);
  return knots;
}

bool interpolate(const std::vector<NyGePoint3d>& points, int degree, BSpline& spline) {
  const std::size_t count = points.size();
  if (count < 2 || degree < 1 || !std::all_of(points.begin(), points.end(), isFinite)) {
    return false;
  }
  std::vector<double> chords(count, 0.0);
  for (std::size_t i = 1; i < count; ++i) {
    const double chord = points[i].distanceTo(points[i - 1]);
    // Coinciding neighbours would get the same parameter and so two equal matrix rows.
    if (!(chord > 0.0)) {
      return false;
    }
    chords[i] = chords[i - 1] + chord;
  }
  std::vector<double> params(count);
  for (std::size_t i = 0; i < count; ++i) {
    params[i] = chords[i] / chords.back();
  }
  const std::size_t p = std::min(static_cast<std::size_t>(degree), count - 1);
  std::vector<double> knots(p + 1, 0.0);
  // Each inner knot averages p consecutive parameters, which keeps every parameter within reach of
  // its own basis function and the matrix solvable. Five evenly spaced points of degree 3 give one
  // inner knot, (0.25 + 0.5 + 0.75) / 3 = 0.5.
  for (std::size_t j = 1; j + p < count; ++j) {
    double sum = 0.0;
    for (std::size_t i = j; i < j + p; ++i) {
      sum += params[i];
    }
    knots.push_back(sum / static_cast<double>(p));
  }
  knots.insert(knots.end(), p + 1, 1.0);
  std::vector<std::vector<double>> a(count, std::vector<double>(count, 0.0));
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t span = findSpan(knots, static_cast<int>(p), count, params[k]);
    const std::vector<double> n = basisFunctions(knots, span, static_cast<int>(p), params[k]);
    for (std::size_t r = 0; r <= p; ++r) {
      a[k][span - p + r] = n[r];
    }
  }
  // The solver overwrites its right-hand side, so it works on a copy, and spline is assigned only
  // after success.
  std::vector<NyGePoint3d> control = points;
  if (!solveBanded(a, control, 2 * p + 1)) {
    return false;
  }
  spline = {static_cast<int>(p), std::move(control), std::move(knots)};
  return true;
}

}  // namespace Korb::Db
