/*
 * Packs the satellite ephemeris into one zero-filled byte buffer of fixed-size records and writes
 * it with a single call at the end, so a refusal writes nothing. The first record holds E0, E1, ns
 * and the per-satellite header arrays. Each satellite's data records then follow in order, and one
 * running record counter gives both the record's slot and the first-record number stored in the
 * header.
 */
#include "ephemeris/satellite_ephemeris_writer.hpp"

#include "ephemeris/ephemeris_file_layout.hpp"
#include "files/little_endian.hpp"

namespace skelmar {

WriteResult write_satellite_ephemeris(const std::string& path, double E0, double E1,
                                      const std::vector<SatelliteSeries>& satellites) {
    const std::size_t ns = satellites.size();
    if (ns > static_cast<std::size_t>(satellite_max_count))
        return write_failed(path, "the file holds at most 20 satellites");
    std::size_t data_records = 0;
    for (const SatelliteSeries& s : satellites) data_records += s.records.size();

    const std::size_t record_bytes = satellite_record_bytes;
    // Zero-filled, so header slots and sample slots past a record's count stay zero; two
    // satellites with 3 and 2 records give 6 records in all.
    std::vector<uint8_t> bytes(record_bytes * (1 + data_records), 0);
    store_f64_le(&bytes[0], E0);
    store_f64_le(&bytes[8], E1);
    store_i32_le(&bytes[16], static_cast<int32_t>(ns));

    std::size_t next_record = 2;  // records are numbered from 1; record 1 is this header
    for (std::size_t j = 0; j < ns; ++j) {
        const SatelliteSeries& s = satellites[j];
        store_f64_le(&bytes[20 + 8 * j], s.records_per_second);
        // With 3 and 2 records, satellite 1 gets first record 2 (records 2 to 4) and satellite 2
        // gets 5 (records 5 and 6).
        store_i32_le(&bytes[20 + 8 * ns + 4 * j], static_cast<int32_t>(next_record));
        store_i32_le(&bytes[20 + 20 * ns + 4 * j], s.identifier);
        for (const SatelliteRecord& record : s.records) {
            if (record.samples.size() > static_cast<std::size_t>(satellite_max_samples))
                return write_failed(path, "a record holds at most 127 samples");
            // Record k, numbered from 1, starts at byte record_bytes x (k - 1); each sample then
            // takes 16 bytes from offset 12: its time, then x, y and z.
            uint8_t* base = &bytes[record_bytes * (next_record - 1)];
            store_f64_le(base, record.base_time);
            store_i32_le(base + 8, static_cast<int32_t>(record.samples.size()));
            for (std::size_t i = 0; i < record.samples.size(); ++i) {
                uint8_t* sample = base + 12 + 16 * i;
                store_f32_le(sample, record.samples[i].t_s);
                for (std::size_t c = 0; c < 3; ++c)
                    store_f32_le(sample + 4 + 4 * c, record.samples[i].position_km[c]);
            }
            ++next_record;
        }
    }
    return write_file_bytes(path, bytes);
}

}  // namespace skelmar
