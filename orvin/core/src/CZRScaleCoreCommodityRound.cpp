// Rounding half away from zero: the magnitude is scaled to whole units of the last decimal,
// rounded up from one half and scaled back, and the sign put back.
#include "core/CZRScaleCoreCommodityRound.h"

#include <cmath>

void RoundDecimals(double* value, unsigned decimals) {
    if (!value) return;
    constexpr unsigned kMaxDecimals = 6;
    const unsigned n = decimals > kMaxDecimals ? kMaxDecimals : decimals;
    double scale = 1;
    for (unsigned k = 0; k < n; ++k) scale *= 10;
    const double magnitude = std::fabs(*value) * scale;
    double whole = std::floor(magnitude);
    if (magnitude - whole >= 0.5) whole += 1;
    const double result = whole / scale;
    *value = *value < 0 ? -result : result;
}
