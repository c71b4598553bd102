/*
 * Finds the eigenvalues and axes of a 3 x 3 matrix by turning it until it is diagonal. Each
 * rotation clears one off-diagonal pair of a working copy and is gathered into v. The diagonal is
 * then sorted, and the columns of v follow it in the same order.
 */
#include "host/db/symmetric_eigen.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Korb::Db {

void symmetricEigen3(const std::array<std::array<double, 3>, 3>& matrix, std::array<double, 3>& values,
                     std::array<std::array<double, 3>, 3>& vectors) {
  auto a = matrix;
  std::array<std::array<double, 3>, 3> v = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (int sweep = 0; sweep < 64; ++sweep) {
    const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    const double scale = a[0][0] * a[0][0] + a[1][1] * a[1][1] + a[2][2] * a[2][2];
    // Both sums are of squares, so 1e-30 means off-diagonal entries about 1e-15 of the diagonal's
    // size.
    if (off <= 1e-30 * std::max(scale, 1e-300)) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        // An entry that is already zero needs no turn and would be a division by zero below.
        if (a[p][q] == 0) continue;
        const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        // Of the two possible angles this takes the smaller, at most 45 degrees. For the block {2,
        // 1; 1, 2}, theta is 0 and t is 1, and the diagonal becomes 1 and 3.
        const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1 / std::sqrt(t * t + 1), s = t * c;
        for (int k = 0; k < 3; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        // The rows are turned after the columns, from their results; only both together keep the
        // matrix symmetric and its eigenvalues unchanged.
        for (int k = 0; k < 3; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  std::array<int, 3> order;
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int i, int j) { return a[i][i] < a[j][j]; });
  for (int i = 0; i < 3; ++i) {
    values[i] = a[order[i]][order[i]];
    // Eigenvectors are columns in v but rows in vectors.
    for (int k = 0; k < 3; ++k) vectors[i][k] = v[k][order[i]];
  }
}

}  // namespace Korb::Db
