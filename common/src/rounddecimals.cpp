// RoundDecimals: scale by 10^n, round half away from zero, scale back. The arithmetic is in
// double on purpose: 2.345 (stored as 2.34499999...) times 100 rounds to 234.5 in double and
// so gives 2.35, which is what a shop expects of the printed text "2.345".
#include "common/rounddecimals.h"

#include <cmath>

void RoundDecimals(double* value, unsigned n) {
    if (!value || !std::isfinite(*value)) return;
    if (n > 6) n = 6;
    double p = 1.0;
    for (unsigned i = 0; i < n; ++i) p *= 10.0;
    double a = std::fabs(*value) * p;
    double r = std::floor(a);
    if (a - r >= 0.5) r += 1.0;
    double result = r / p;
    *value = (*value < 0 && result != 0.0) ? -result : result;
}
