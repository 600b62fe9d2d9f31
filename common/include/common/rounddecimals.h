// Rounding of a price, weight or cost to a number of decimals, half away from zero.
#pragma once

// Rounds *value in place to n decimals (n above 6 is taken as 6): 2.5 with n = 0 gives 3,
// -2.5 gives -3. A null pointer is left alone.
void RoundDecimals(double* value, unsigned n);
