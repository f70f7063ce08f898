// The star field: which stars fall in the square field, where, how big and
// in what colour.
//
// select_stars runs once per change of view (the main cycle decides) and
// rebuilds the sky projection, the star plot list and the star listing,
// unless its inputs are exactly those of the last selection;
// draw_star_symbols and draw_star_labels (star_symbols.hpp) draw the plot
// list on every pass. The stars come from the catalogue (built in, or the
// large star file) or, for fields of 3 degrees x cos(dec0) or narrower,
// from the star file's 5 x 5 degree cells, each cached per search-box corner.
//
// All state of the star field lives in one StarField passed by reference; a
// fresh StarField is the state at program start. Star angles are 32-bit
// integers of 1e-8 rad, B1950 mean equator and equinox, epoch 1990.
#pragma once

#include <array>
#include <cstdint>

#include "base/fixed_text.hpp"

#include "state/program_state.hpp"
#include "files/record_file.hpp"
#include "base/vectors.hpp"
#include "scene/star_catalogue.hpp"

namespace skelmar {

inline constexpr int32_t star_plot_capacity = 300;
inline constexpr int32_t star_listing_capacity = 20;

// The mapping from the sky around the field centre to field units.
struct SkyProjection {
    float units_per_radian = 0;   // 700 / field_of_view (also read by the aperture overlay)
    float radians_per_unit = 0;   // field_of_view / 700
    bool wide_field = false;      // field_of_view > 0.05235988 cos_dec0 (3 degrees x cos dec0)
    float cos_dec0 = 0;           // cosine of the centre's declination
    double ra0 = 0;               // centre right ascension in -pi .. pi, 1e-8 rad
    double dec0 = 0;              // centre declination, 1e-8 rad
    float half_field = 0;         // half the field of view, 1e-8 rad
    Mat3f sky_rotation{};         // R3(theta): sky offsets to the field's axes
};

// Stars to draw, 1-based (element 0 unused).
struct StarPlotList {
    int16_t count = 0;  // 0 .. 300
    std::array<float, star_plot_capacity + 1> x{};       // field units
    std::array<float, star_plot_capacity + 1> y{};       // field units
    std::array<float, star_plot_capacity + 1> size{};    // symbol arm length, field units
    std::array<int16_t, star_plot_capacity + 1> colour{};  // scene palette index
    std::array<int16_t, star_plot_capacity + 1> m10{};     // magnitude in tenths
};

// The first 20 stars of the last selection, in selection order, 1-based.
struct StarListing {
    int32_t count = 0;  // 0 .. 20
    std::array<int32_t, star_listing_capacity + 1> ra_1e8{};   // as stored
    std::array<int32_t, star_listing_capacity + 1> dec_1e8{};  // as stored
    std::array<int16_t, star_listing_capacity + 1> m10{};
};

// One corner's cache of the star file: the record it last read (0 = none).
struct StarCellSlot {
    int32_t record = 0;
    StarBlock block{};
};

// What a selection depends on, exactly as it was given: the two entries of
// the camera matrix the field's rotation is taken from, the centre, the
// field of view, the star limit and the two star file names. Reals are
// kept as their bits, so that -0 differs from +0 and NaN matches nothing.
struct StarSelectionInputs {
    uint64_t north_x_bits = 0;  // camera_matrix(1, 3)
    uint64_t north_y_bits = 0;  // camera_matrix(2, 3)
    uint64_t ra_bits = 0;       // shown_ra
    uint64_t dec_bits = 0;      // shown_dec
    uint32_t field_of_view_bits = 0;
    int32_t star_limit_milli = 0;
    FixedText<80> star_file;
    FixedText<80> large_star_file;
    friend bool operator==(const StarSelectionInputs&, const StarSelectionInputs&) = default;
};

struct StarField {
    // Kept for the whole run.
    bool first_call_done = false;   // star file opened and tried
    RecordFile star_file{};         // open from the first call when the star file is not "none"
    bool catalogue_loaded = false;  // catalogue read at its first use
    StarCatalogue catalogue{};
    std::array<StarCellSlot, 5> corner_slots{};  // corners 1..4, element 0 unused
    int32_t cell_reads = 0;         // star file records read so far in the run

    // The last selection, and what it was made from: a selection from the
    // same inputs is the same, and is kept rather than made again.
    bool selection_made = false;
    StarSelectionInputs selection_inputs{};
    int32_t selections_made = 0;    // selections computed so far in the run (kept ones not counted)
    SkyProjection sky_projection{};
    StarPlotList plot_list{};
    StarListing listing{};
};

// Selects the stars of the field centred on (shown_ra, shown_dec) (rad, B1950;
// right ascension 0 .. 2 pi) and oriented by camera_matrix (inertial to
// camera), for view.field_of_view (rad, full width of the 700-unit window)
// and view.star_limit_milli (a star shows when its magnitude code is at most
// this; -1901 or less shows none). Star file and large star file names come
// from mission ("none" for neither). Fatal outcomes throw ProgramStop:
// a missing file; an empty star file (one line naming it); a star file too
// short for its record 1 (" Sorry large star records are not supported in
// this configuration");
// a damaged record; the 301st star in the field
// (" Scene too complicated (too many stars) -- program terminated"). The
// caller's top level returns the screen to text.
void select_stars(StarField& field, const MissionSetup& mission, const ViewSettings& view,
                  const Mat3d& camera_matrix, double shown_ra, double shown_dec);

}  // namespace skelmar
