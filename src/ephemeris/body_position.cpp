/*
 * Dispatches a position request by body identifier. A small table maps four fixed identifiers to
 * their evaluators, identifiers above 100 go to the satellite file, and any other number falls
 * through to the planet file.
 */
#include "ephemeris/body_position.hpp"

#include "ephemeris/planet_ephemeris.hpp"

namespace skelmar {

namespace {

void spacecraft(EphemerisState& s, int32_t, double time, Vec3d& result) {
    spacecraft_position(s.spacecraft, time, result);
}
void earth(EphemerisState& s, int32_t, double time, Vec3d& result) {
    planet_table_position(s.earth, s.earth_file_name, time, result);
}
// Both the Moon and Sun identifiers map here, giving the zero vector.
void origin(EphemerisState&, int32_t, double, Vec3d& result) { result = {0.0, 0.0, 0.0}; }
void satellite(EphemerisState& s, int32_t id, double time, Vec3d& result) { satellite_position(s, id, time, result); }
void central_body(EphemerisState& s, int32_t, double time, Vec3d& result) {
    planet_table_position(s.planet, s.planet_file_name, time, result);
}

using Evaluator = void (*)(EphemerisState&, int32_t, double, Vec3d&);

// Identifiers with a table of their own, checked before the ranges.
struct FixedIdentifier {
    int32_t identifier;
    Evaluator evaluate;
};
constexpr FixedIdentifier fixed_identifiers[] = {
    {spacecraft_id, spacecraft},
    {earth_id, earth},
    {moon_id, origin},
    {sun_id, origin},
};

}  // namespace

void get_body_position(EphemerisState& state, int32_t identifier, double time, Vec3d& result) {
    // The fixed table is searched first, so 1000 reaches the spacecraft and 301 the origin even
    // though both exceed 100.
    for (const FixedIdentifier& entry : fixed_identifiers)
        if (entry.identifier == identifier) return entry.evaluate(state, identifier, time, result);
    if (identifier > 100) return satellite(state, identifier, time, result);
    central_body(state, identifier, time, result);
}

}  // namespace skelmar
