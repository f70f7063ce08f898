/*
 * Reads the DELTET variables of a text kernel into a LeapSeconds value and converts between UTC
 * and TDB with them. from stops the program when the offset table is malformed or a term is out of
 * range. tai_minus_utc looks up the table, tdb_from_utc applies the formula, and utc_from_tdb
 * inverts it by repeated correction.
 */
#include "kernels/leap_seconds.hpp"

#include <cmath>

#include "base/program_stop.hpp"
#include "kernels/text_kernel.hpp"

namespace skelmar {

LeapSeconds LeapSeconds::from(const TextKernel& kernel) {
    LeapSeconds l;
    l.delta_t_a = kernel.numbers("DELTET/DELTA_T_A").front();
    l.k = kernel.numbers("DELTET/K").front();
    l.eb = kernel.numbers("DELTET/EB").front();
    const std::vector<double> m = kernel.numbers("DELTET/M", 2);
    l.m0 = m[0];
    l.m1 = m[1];
    const std::vector<double> table = kernel.numbers("DELTET/DELTA_AT", 2);
    // The kernel stores each pair as offset then date. The loop swaps them into (date, offset) and
    // requires the dates to strictly increase.
    if (table.size() % 2 != 0) stop_on_bad_file(kernel.name(), "DELTET/DELTA_AT does not hold pairs of offset and date");
    for (std::size_t i = 0; i < table.size(); i += 2) {
        if (!l.table.empty() && !(table[i + 1] > l.table.back().first))
            stop_on_bad_file(kernel.name(), "DELTET/DELTA_AT dates do not increase at entry " + std::to_string(i / 2 + 1));
        l.table.emplace_back(table[i + 1], table[i]);
    }
    if (std::fabs(l.k) > 1 || std::fabs(l.eb) > 1 || std::fabs(l.delta_t_a) > 1000)
        stop_on_bad_file(kernel.name(), "DELTET terms are out of any possible range");
    return l;
}

double LeapSeconds::tai_minus_utc(double utc) const {
    double offset = table.front().second;
    // Keeps the last entry whose start is not after utc, so a time before the first date keeps the
    // first offset.
    for (const auto& [start, value] : table)
        if (utc >= start) offset = value;
    return offset;
}

double LeapSeconds::tdb_from_utc(double utc) const {
    const double tt = utc + tai_minus_utc(utc) + delta_t_a;
    const double mean_anomaly = m0 + m1 * tt;
    return tt + k * std::sin(mean_anomaly + eb * std::sin(mean_anomaly));
}

double LeapSeconds::utc_from_tdb(double tdb) const {
    double utc = tdb - tai_minus_utc(tdb) - delta_t_a;
    // Each pass adds the gap between the wanted tdb and the TDB of the current guess. The fixed
    // four passes assume the periodic term changes little over that gap.
    for (int i = 0; i < 4; ++i) utc += tdb - tdb_from_utc(utc);
    return utc;
}

}  // namespace skelmar
