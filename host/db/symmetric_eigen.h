#pragma once
// Eigenvalues and eigenvectors of small symmetric matrices (cyclic Jacobi rotations), for the
// principal moments and axes of mass and area properties.
#include <array>

namespace Korb::Db {

// The eigenvalues of the symmetric matrix in ascending order, each with its unit eigenvector.
void symmetricEigen3(const std::array<std::array<double, 3>, 3>& matrix, std::array<double, 3>& values,
                     std::array<std::array<double, 3>, 3>& vectors);

}  // namespace Korb::Db
