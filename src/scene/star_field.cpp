#include "scene/star_field.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "base/program_stop.hpp"
#include "geometry/toolkit.hpp"
#include "scene/star_cell.hpp"
#include "scene/star_entry.hpp"

namespace skelmar {

namespace {

// Half a turn and a full turn in the stars' units of 1e-8 rad, as the
// entries round them.
constexpr double half_turn_1e8 = 314159265.0;
constexpr double full_turn_1e8 = 628318531.0;
constexpr double quarter_turn_1e8 = 157079633.0;
constexpr double two_over_pi = 0.6366197723675814;
constexpr double two_over_pi_squared_1e16 = 0.20264236728467555e-16;  // 2 / pi^2 per (1e-8 rad)^2

// 3 degrees in radians: fields at most this wide (times cos dec0) are read
// from the star file's cells, wider ones from the catalogue.
constexpr float narrow_field_limit_rad = 0.05235988f;
constexpr float half_diagonal = 0.7071068f;  // sqrt(2) / 2

bool is_none(const FixedText<80>& name) { return name == "none"; }

// Right ascension brought into 0 .. 2 pi by one turn either way (rad).
double wrap_once(double ra) {
    if (ra < 0.0) return ra + two_pi;
    if (ra > two_pi) return ra - two_pi;
    return ra;
}

// The first call: open the star file and read its first record on trial. A
// file too short for one 5120-byte record was not written with this record
// length, and is refused before any cell is looked up; the line after the
// message names the file, as the other file failures do. An empty file gets
// one plain line naming it instead.
void open_star_file(StarField& field, const MissionSetup& mission) {
    field.first_call_done = true;
    if (is_none(mission.star_file)) return;
    field.star_file.open(mission.star_file.trimmed(), star_cell_record_bytes);
    std::array<uint8_t, star_cell_record_bytes> trial{};
    const RecordReadStatus status = field.star_file.read(1, trial.data());
    // An empty file holds no records of any length: it is named plainly.
    if (status == RecordReadStatus::past_end)
        stop_on_bad_file(mission.star_file.trimmed(), "the star file is empty");
    if (status != RecordReadStatus::ok)
        stop_program({" Sorry large star records are not supported in this configuration",
                      "   file: " + mission.star_file.trimmed()});
}

void load_catalogue(StarField& field, const MissionSetup& mission) {
    if (field.catalogue_loaded) return;
    if (is_none(mission.large_star_file))
        load_built_in_catalogue(field.catalogue);
    else
        load_large_star_file(mission.large_star_file.trimmed(), field.catalogue);
    field.catalogue_loaded = true;
}

// Tests the stars of one block against the limit and the field and adds
// those inside to the plot list and the listing.
void test_block(StarField& field, const StarBlock& block, int32_t star_limit_milli) {
    const SkyProjection& sky = field.sky_projection;
    const Mat3f& r = sky.sky_rotation;
    const double units_per_1e8 = sky.units_per_radian * 1e-8;  // field units per 1e-8 rad
    StarPlotList& plot = field.plot_list;
    for (int32_t i = 0; i < block.count; ++i) {
        const StarEntry& star = block.entries[static_cast<std::size_t>(i)];
        if (star.magnitude_code > star_limit_milli) continue;

        // Right ascension difference, wrapped into half a turn either way,
        // so a field across right ascension 0 sees both sides.
        double da = static_cast<double>(star.ra_1e8) - sky.ra0;
        if (da < -half_turn_1e8) da += full_turn_1e8;
        if (da > half_turn_1e8) da -= full_turn_1e8;

        // Offsets east and north of the centre, 1e-8 rad. A wide field uses
        // the polar projection about the nearer pole, a narrow one the
        // plane tangent at the centre.
        const double dec = static_cast<double>(star.dec_1e8);
        double x = 0.0;
        double y = 0.0;
        if (!sky.wide_field) {
            x = da * sky.cos_dec0;
            y = dec - sky.dec0;
        } else {
            // The polar projection keeps y on the far side of dec - dec0
            // from the centre: y >= dec - dec0 north of the equator, y <=
            // dec - dec0 south of it. A star whose y is that far outside
            // the field (|u|, |v| within half_field hold |y| under 1.42
            // half_field) is left before the trigonometry.
            if (dec > 0.0 ? dec - sky.dec0 > 2.0 * sky.half_field : dec - sky.dec0 < -2.0 * sky.half_field) continue;
            // Bounds on both offsets without the trigonometry, for |a| <= pi:
            // |sin a| >= (2 / pi) min(|a|, pi - |a|) bounds |x| from below;
            // 1 - cos a = 2 sin^2(a / 2) >= 2 a^2 / pi^2 moves y further
            // from the centre's side than dec - dec0 by at least the polar
            // distance times that. Inside the turned square x^2 + y^2 stays
            // within 2 half_field^2 (to the float rotation's rounding), so a
            // star beyond 2.1 half_field^2 is left before the sine is taken.
            const std::size_t k = static_cast<std::size_t>(i);
            const double turn_part = std::min(std::fabs(da), half_turn_1e8 - std::fabs(da));
            const double x_least = block.cos_dec[k] * two_over_pi * turn_part;
            const double polar_distance = dec > 0.0 ? quarter_turn_1e8 - dec : quarter_turn_1e8 + dec;
            double y_least = 0.0;
            if (polar_distance >= 0.0) {
                const double swing = polar_distance * two_over_pi_squared_1e16 * da * da;
                y_least = std::max(0.0, dec > 0.0 ? dec - sky.dec0 + swing : sky.dec0 - dec + swing);
            }
            if (x_least * x_least + y_least * y_least > 2.1 * sky.half_field * sky.half_field) continue;
            const double a = da * 1e-8;
            x = 1e8 * block.cos_dec[k] * std::sin(a);
            if (dec > 0.0)
                y = quarter_turn_1e8 - (quarter_turn_1e8 - dec) * std::cos(a) - sky.dec0;
            else
                y = -quarter_turn_1e8 + (quarter_turn_1e8 + dec) * std::cos(a) - sky.dec0;
        }
        const double u = r(1, 1) * x + r(1, 2) * y;
        const double v = r(2, 1) * x + r(2, 2) * y;
        if (std::fabs(u) > sky.half_field || std::fabs(v) > sky.half_field) continue;

        if (plot.count + 1 > star_plot_capacity)
            stop_program({" Scene too complicated (too many stars) -- program terminated"});
        const int16_t n = ++plot.count;
        const auto k = static_cast<std::size_t>(n);
        plot.x[k] = static_cast<float>(u * units_per_1e8 + 512.0);
        plot.y[k] = static_cast<float>(v * units_per_1e8 + 384.0);
        const int32_t m10 = magnitude_tenths(star.magnitude_code);
        plot.size[k] = 12.0f - 0.1f * static_cast<float>(m10);
        plot.colour[k] = star_colour(spectral_class(star.magnitude_code));
        plot.m10[k] = static_cast<int16_t>(m10);

        if (n <= star_listing_capacity) {
            field.listing.ra_1e8[k] = star.ra_1e8;
            field.listing.dec_1e8[k] = star.dec_1e8;
            field.listing.m10[k] = static_cast<int16_t>(m10);
            field.listing.count = n;
        }
    }
}

// Reads (through the corner caches) and tests the star file's cells under
// the four corners of the search box.
void test_star_cells(StarField& field, float field_of_view, int32_t star_limit_milli, double shown_ra,
                     double shown_dec) {
    const float h = half_diagonal * field_of_view;
    const float hr = h / field.sky_projection.cos_dec0;
    const std::array<double, 5> corner_ra{0.0, shown_ra + hr, shown_ra - hr, shown_ra - hr, shown_ra + hr};
    const std::array<double, 5> corner_dec{0.0, shown_dec + h, shown_dec + h, shown_dec - h, shown_dec - h};
    std::array<int32_t, 5> record{};
    for (std::size_t k = 1; k <= 4; ++k) {
        record[k] = star_cell_record(static_cast<float>(wrap_once(corner_ra[k])), static_cast<float>(corner_dec[k]));
        bool seen = false;
        for (std::size_t j = 1; j < k; ++j) seen = seen || record[j] == record[k];
        if (seen) continue;
        StarCellSlot& slot = field.corner_slots[k];
        if (slot.record != record[k]) {
            slot.record = 0;  // empty until the read has succeeded
            read_star_cell(field.star_file, record[k], slot.block);
            slot.record = record[k];
            ++field.cell_reads;
        }
        test_block(field, slot.block, star_limit_milli);
    }
}

void select_in_field(StarField& field, const MissionSetup& mission, const ViewSettings& view, double shown_ra,
                     double shown_dec);

}  // namespace

void select_stars(StarField& field, const MissionSetup& mission, const ViewSettings& view,
                  const Mat3d& camera_matrix, double shown_ra, double shown_dec) {
    if (!field.first_call_done) open_star_file(field, mission);

    const StarSelectionInputs inputs{std::bit_cast<uint64_t>(camera_matrix(1, 3)),
                                     std::bit_cast<uint64_t>(camera_matrix(2, 3)),
                                     std::bit_cast<uint64_t>(shown_ra),
                                     std::bit_cast<uint64_t>(shown_dec),
                                     std::bit_cast<uint32_t>(view.field_of_view),
                                     view.star_limit_milli,
                                     mission.star_file,
                                     mission.large_star_file};
    if (field.selection_made && inputs == field.selection_inputs) return;
    // Until this selection is complete, no earlier one stands for it.
    field.selection_made = false;
    ++field.selections_made;

    field.plot_list.count = 0;
    field.listing.count = 0;

    SkyProjection& sky = field.sky_projection;
    const float fov = view.field_of_view;
    sky.units_per_radian = 700.0f / fov;
    sky.radians_per_unit = 1.0f / sky.units_per_radian;

    // Field rotation: the angle of celestial north in the camera's x-y
    // plane. The rows of camera_matrix are the camera axes in the inertial
    // frame, so (V(1,3), V(2,3)) is the northward direction on the picture;
    // with north straight up (0, -1) the rotation is half a turn. Taken
    // directly rather than from the products of the rows with the boresight
    // (-V(1,3) sin dec0, -V(2,3) sin dec0), which vanish for a centre on the
    // equator and would turn that field by a quarter turn.
    const double theta = half_pi - std::atan2(camera_matrix(2, 3), camera_matrix(1, 3));
    sky.sky_rotation = frame_rotation(static_cast<float>(theta), int16_t{3});

    sky.cos_dec0 = static_cast<float>(std::cos(shown_dec));
    if (view.star_limit_milli > -1901) select_in_field(field, mission, view, shown_ra, shown_dec);
    field.selection_inputs = inputs;
    field.selection_made = true;
}

namespace {

// The stars of the field (select_stars with a star limit that shows some).
void select_in_field(StarField& field, const MissionSetup& mission, const ViewSettings& view, double shown_ra,
                     double shown_dec) {
    SkyProjection& sky = field.sky_projection;
    const float fov = view.field_of_view;

    sky.wide_field = fov > narrow_field_limit_rad * sky.cos_dec0;
    sky.ra0 = (shown_ra > pi ? shown_ra - two_pi : shown_ra) * 1e8;
    sky.dec0 = shown_dec * 1e8;
    sky.half_field = (fov / 700.0f) * 3.5e10f;

    if (sky.wide_field || is_none(mission.star_file)) {
        load_catalogue(field, mission);
        for (const StarBlock& zone : field.catalogue.zones) test_block(field, zone, view.star_limit_milli);
    } else {
        test_star_cells(field, fov, view.star_limit_milli, shown_ra, shown_dec);
    }
}

}  // namespace

}  // namespace skelmar
