/*
 * Builds the whole planet ephemeris file in memory, then writes it with one call. Record 1 holds
 * E0 and R, and records[r] fills record r + 2. A record of more than 127 samples returns failure
 * before any byte is written.
 */
#include "ephemeris/planet_ephemeris_writer.hpp"

#include "ephemeris/ephemeris_file_layout.hpp"
#include "files/little_endian.hpp"

namespace skelmar {

WriteResult write_planet_ephemeris(const std::string& path, double E0, double records_per_second,
                                   const std::vector<PlanetRecord>& records) {
    const std::size_t record_bytes = planet_record_bytes;
    // Zero-filled, so the header's other bytes and each record's tail past its last sample stay 0.
    std::vector<uint8_t> bytes(record_bytes * (records.size() + 1), 0);
    store_f64_le(&bytes[8], E0);
    store_f64_le(&bytes[24], records_per_second);
    for (std::size_t r = 0; r < records.size(); ++r) {
        const PlanetRecord& record = records[r];
        if (record.samples.size() > static_cast<std::size_t>(planet_max_samples))
            return write_failed(path, "a record holds at most 127 samples");
        uint8_t* base = &bytes[record_bytes * (r + 1)];
        store_f64_le(base, record.base_time);
        store_i32_le(base + 8, static_cast<int32_t>(record.samples.size()));
        for (std::size_t i = 0; i < record.samples.size(); ++i) {
            // Sample i starts at byte 12 + 32 i. The last possible sample, index 126, ends at
            // 4076, inside the 4096-byte record.
            uint8_t* sample = base + 12 + 32 * i;
            store_f64_le(sample, record.samples[i].t_s);
            for (std::size_t c = 0; c < 3; ++c) store_f64_le(sample + 8 + 8 * c, record.samples[i].position_km[c]);
        }
    }
    return write_file_bytes(path, bytes);
}

}  // namespace skelmar
