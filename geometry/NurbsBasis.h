// B-spline basis functions of the NURBS curves and surfaces: the knot-vector
// rule, single basis values, power coefficients and derivatives.
#pragma once

namespace qwk {

class DoubleList;

// Appends the n + p + 1 knots of a curve (or one surface direction) of n control
// points and degree p: the given knots when there are enough and no interior run
// of p + 1 nearly equal ones, else the default vector. Appends nothing for an
// order beyond kNurbsMaxOrder.
void nurbsKnotVector(DoubleList& knots, const DoubleList* given, int n, int p);

// N_{i,p}(u). Both ends of a degree-0 span count as inside it, so at an interior
// knot the values of both neighbouring spans add up. A function whose knots lie
// outside the list is 0.
double nurbsBasis(double u, int i, int p, const DoubleList& knots);
// Coefficient of u^a in the polynomial piece of N_{i,p} active at u.
double nurbsBasisCoefficient(double u, int i, int p, int a, const DoubleList& knots);
double nurbsBasisDerivative(double u, int i, int p, const DoubleList& knots);

// Append N_{i,k-1}(u), or its derivative, for i = 0 ... n - 1.
void nurbsBasisValues(DoubleList& values, int n, int k, double u, const DoubleList& knots);
void nurbsBasisDerivatives(DoubleList& values, int n, int k, double u, const DoubleList& knots);

} // namespace qwk
