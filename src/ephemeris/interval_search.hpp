// The interval search shared by the three ephemeris evaluators.
#pragma once

#include <cstdint>

namespace skelmar {

// Moves the remembered interval index k (1-based: the interval between
// samples k and k + 1) towards tau, a time relative to the table's T0 in
// seconds. `times` holds the n sample times t(1..n) at times[0..n-1],
// increasing, n >= 2. The index moves only as far as it must: a tau equal to
// t(k + 1) keeps interval k, and a tau before t(1) or after t(n) stops at the
// first or last interval (the evaluators then extrapolate linearly).
// Returns true when k changed.
template <typename Real>
bool search_interval(const Real* times, int32_t n, Real tau, int32_t& k) {
    const int32_t start = k;
    if (times[k] < tau) {  // t(k + 1) < tau
        while (k < n - 1) {
            ++k;
            if (times[k] >= tau) break;  // t(k + 1) >= tau
        }
    } else if (times[k - 1] > tau) {  // t(k) > tau
        while (k > 1) {
            --k;
            if (times[k - 1] <= tau) break;  // t(k) <= tau
        }
    }
    return k != start;
}

}  // namespace skelmar
