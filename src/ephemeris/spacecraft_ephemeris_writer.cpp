/*
 * Encodes the spacecraft ephemeris as one logical record and hands it to the block-format writer.
 */
#include "ephemeris/spacecraft_ephemeris_writer.hpp"

#include "files/little_endian.hpp"

namespace skelmar {

LogicalRecord encode_spacecraft_record(double T0, const std::vector<float>& times_s,
                                       const std::vector<Vec3f>& positions_km) {
    LogicalRecord record;
    LittleEndianAppender out(record);
    out.f64(T0);
    out.i32(static_cast<int32_t>(times_s.size()));
    for (float t : times_s) out.f32(t);
    // Times and positions are laid out separately; N = 3 gives 8 + 4 + 12 + 36 = 60 bytes.
    for (const Vec3f& p : positions_km)
        for (float c : p) out.f32(c);
    return record;
}

WriteResult write_spacecraft_ephemeris(const std::string& path, double T0, const std::vector<float>& times_s,
                                       const std::vector<Vec3f>& positions_km) {
    // The reader takes N times and then N positions, so the two counts must agree.
    if (times_s.size() != positions_km.size())
        return write_failed(path, "needs as many positions as sample times");
    return write_block_file(path, {encode_spacecraft_record(T0, times_s, positions_km)});
}

}  // namespace skelmar
