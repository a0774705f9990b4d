// Real roots of polynomials: closed forms up to degree four and a Sturm-sequence solver.
//
// Coefficient order: polyeval and regula_falsa take the coefficients lowest power first;
// solve_quadratic, solve_cubic, solve_quartic, difficult_coeffs and polysolve take them
// highest power first (c[0] is the coefficient of the highest power).
#pragma once

// Highest order the Sturm solver handles.
inline constexpr int kMaxPolyOrder = 15;

// One polynomial of a Sturm sequence: coef[i] is the coefficient of x^i, i = 0..ord.
struct p {
  int ord = 0;
  float coef[kMaxPolyOrder + 1] = {};
};

// Value at x of the polynomial of order n (coef lowest power first), by Horner's scheme.
float polyeval(float x, int n, const float* coef);

// Illinois regula falsi on [a, b]: 1 and *root when a root was found, 0 when f(a) and f(b)
// have the same sign or 50 rounds did not converge.
int regula_falsa(int n, const float* coef, float a, float b, float* root);

// Roots of c[0]x^2 + c[1]x + c[2]: count 0..2 (roots needs room for 2).
int solve_quadratic(const float* c, float* roots);

// Roots of c[0]x^3 + ... + c[3]: count 0..3, three real roots in the order of the
// trigonometric form (roots needs room for 3). A triple root gives three equal roots.
int solve_cubic(const float* c, float* roots);

// Roots of c[0]x^4 + ... + c[4]: count 0..4 (roots needs room for 4). When c[4] is 0 the
// roots of the cubic c[0..3] are returned (the root 0 itself is not reported). Falls back to
// polysolve when the coefficients span more than 12 orders of magnitude (which zeroes the tiny
// ones in c: c is changed then).
int solve_quartic(float* c, float* roots);

// Zeroes every nonzero c[i] (i = 0..n) that is more than 1e12 times smaller than the largest;
// returns 1 when it zeroed any.
int difficult_coeffs(int n, float* c);

// r := remainder of u divided by v (v's leading coefficient is +1 or -1); returns r's order.
int modp(const p* u, const p* v, p* r);

// Builds the Sturm sequence of sseq[0] (order n, 1..15) into sseq (room for 16 elements);
// returns the index of its last element.
int buildsturm(int n, p* sseq);

// Number of distinct positive real roots; the sign-change counts just right of 0 (by the
// lowest nonzero coefficients, so that a root at 0 is not counted) and at +infinity in
// *atzero and *atposinf.
int visible_roots(int np, const p* sseq, int* atzero, int* atposinf);

// Number of sign changes of sseq[0..np] evaluated at a, zeros left out: the difference of
// two such counts at a < b is the number of distinct roots in (a, b].
int numchanges(int np, const p* sseq, float a);

// Isolates and refines the roots in (min, max), given the sign-change counts at both ends;
// returns their number, never more than the order of sseq[0] (roots needs that much room).
int sbisect(int np, const p* sseq, float min, float max, int atmin, int atmax, float* roots);

// The distinct real roots in (0, 1e7] of the polynomial c[0]x^n + ... + c[n] (a multiple root
// once), in increasing order of their isolation intervals. Returns 0 for an order outside 1..15 or an all-zero polynomial; leading
// zero coefficients are dropped first. Never more than n roots (roots needs room for n).
int polysolve(int n, const float* c, float* roots);
