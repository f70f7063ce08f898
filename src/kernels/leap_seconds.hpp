// Universal time to barycentric dynamical time from a leap-seconds kernel.
//
//   TDB = UTC + dAT + dT_A + K sin E,   E = M + EB sin M,   M = M0 + M1 t
// where dAT (TAI - UTC) is the table entry in force, dT_A = TT - TAI, and t
// is TT in seconds past J2000 (using TT for TDB in the small term changes it
// by far less than a microsecond). Times are seconds past J2000 counted on
// the formal calendar (86400 s a day), so UTC values step over leap seconds.
// The kernel's variables: DELTET/DELTA_T_A, DELTET/K, DELTET/EB, DELTET/M
// (M0, M1) and DELTET/DELTA_AT (pairs of offset and @date). Before the
// table's first date the first offset is used.
#pragma once

#include <utility>
#include <vector>

namespace skelmar {

class TextKernel;

struct LeapSeconds {
    double delta_t_a = 0;
    double k = 0;
    double eb = 0;
    double m0 = 0;
    double m1 = 0;
    std::vector<std::pair<double, double>> table;  // (UTC start, TAI - UTC s), increasing

    // Reads the variables; stops naming the kernel when one is missing or impossible.
    static LeapSeconds from(const TextKernel& kernel);

    double tai_minus_utc(double utc) const;
    double tdb_from_utc(double utc) const;
    double utc_from_tdb(double tdb) const;
};

}  // namespace skelmar
