// Rounding of a figure half away from zero at a number of decimals, shared by the basket and
// the weighing display; a free function with no state.
#pragma once

// Rounds *value in place at `decimals` decimals (more than 6 are taken as 6).
void RoundDecimals(double* value, unsigned decimals);
