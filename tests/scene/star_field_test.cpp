// Selecting the stars of a field: the catalogue (built in or a large star
// file) for wide fields, the star file's cells for narrow ones. The star
// files are small hand-made ones written here; expected places come from
// the flat-sky offsets (east to the left, north up) worked out by hand.
#include "scene/star_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/program_stop.hpp"
#include "scene/star_cell.hpp"
#include "star_test_files.hpp"

namespace skelmar {
namespace {

using test::scratch_path;

constexpr double deg = pi / 180.0;
constexpr int32_t full_turn_1e8 = 628318531;

// Camera looking at (ra, dec) with celestial north up: x to the right is
// west, y downwards south, z the boresight; rows are the axes in the
// inertial frame.
Mat3d north_up_camera(double ra, double dec) {
    const Vec3d east{-std::sin(ra), std::cos(ra), 0.0};
    const Vec3d north{-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec)};
    const Vec3d bore{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    Mat3d m;
    for (int j = 1; j <= 3; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        m(1, j) = -east[k];
        m(2, j) = -north[k];
        m(3, j) = bore[k];
    }
    return m;
}

int32_t e8(double rad) { return static_cast<int32_t>(std::lround(rad * 1e8)); }

class StarSelection : public ::testing::Test {
protected:
    std::unique_ptr<StarField> field = std::make_unique<StarField>();
    MissionSetup mission;
    ViewSettings view;
    std::string cells = scratch_path("cells.dat");
    std::string large = scratch_path("large.dat");

    void SetUp() override {
        mission.star_file.assign("none");
        mission.large_star_file.assign("none");
        view.star_limit_milli = 4099;
    }
    void TearDown() override {
        std::remove(cells.c_str());
        std::remove(large.c_str());
    }

    void use_cells(const std::map<int32_t, std::vector<StarEntry>>& records) {
        test::write_bytes(cells, test::cell_file_bytes(records, star_cell_records));
        mission.star_file.assign(cells);
    }
    void use_large(const std::vector<std::vector<StarEntry>>& zones) {
        test::write_large_star_file(large, test::large_record_bytes(zones));
        mission.large_star_file.assign(large);
    }

    void select(double ra, double dec, float fov) {
        view.field_of_view = fov;
        select_stars(*field, mission, view, north_up_camera(ra, dec), ra, dec);
    }
    // The stop lines of a selection that must end the program.
    std::vector<std::string> select_stop(double ra, double dec, float fov) {
        try {
            select(ra, dec, fov);
        } catch (const ProgramStop& stop) {
            return stop.lines;
        }
        ADD_FAILURE() << "the selection did not stop the program";
        return {};
    }

    const StarPlotList& plot() const { return field->plot_list; }
    float x(int i) const { return plot().x[static_cast<std::size_t>(i)]; }
    float y(int i) const { return plot().y[static_cast<std::size_t>(i)]; }
};

// Cell record of a position, as the star file is numbered.
int32_t cell(double ra, double dec) { return star_cell_record(static_cast<float>(ra), static_cast<float>(dec)); }

// ---- Magnitude limits on the built-in catalogue --------------------------

double separation(double ra1, double dec1, double ra2, double dec2) {
    return std::acos(std::fmin(1.0, std::sin(dec1) * std::sin(dec2) +
                                         std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2)));
}

class BuiltInSelection : public StarSelection {
protected:
    StarEntry sirius{};
    StarCatalogue table;
    void SetUp() override {
        StarSelection::SetUp();
        load_built_in_catalogue(table);
        for (const StarBlock& zone : table.zones)
            for (int i = 0; i < zone.count; ++i)
                if (zone.entries[static_cast<std::size_t>(i)].magnitude_code < -1000)
                    sirius = zone.entries[static_cast<std::size_t>(i)];
        ASSERT_NE(sirius.magnitude_code, 0);
    }
};

TEST_F(BuiltInSelection, MinusOneShowsOnlySiriusAndMinusTwoNothing) {
    const double ra = sirius.ra_1e8 * 1e-8, dec = sirius.dec_1e8 * 1e-8;
    view.star_limit_milli = -1000;
    select(ra, dec, static_cast<float>(40 * deg));
    ASSERT_EQ(plot().count, 1);
    EXPECT_NEAR(x(1), 512.0f, 0.01f);
    EXPECT_NEAR(y(1), 384.0f, 0.01f);
    EXPECT_EQ(plot().m10[1], -14);  // -1.44 in the source catalogue
    EXPECT_EQ(plot().colour[1], 3);  // A0
    EXPECT_FLOAT_EQ(plot().size[1], 13.4f);
    ASSERT_EQ(field->listing.count, 1);
    EXPECT_EQ(field->listing.ra_1e8[1], sirius.ra_1e8);

    view.star_limit_milli = -2000;
    select(ra, dec, static_cast<float>(40 * deg));
    EXPECT_EQ(plot().count, 0);
    EXPECT_EQ(field->listing.count, 0);
}

// At 4.0 every star to magnitude 4.0 well inside the field is shown, of
// whatever class, and none beyond the field's corners.
TEST_F(BuiltInSelection, LimitFourShowsTheStarsToMagnitudeFourInTheField) {
    const double ra = sirius.ra_1e8 * 1e-8, dec = sirius.dec_1e8 * 1e-8;
    const double fov = 40 * deg;
    select(ra, dec, static_cast<float>(fov));
    int inner = 0, outer = 0;
    for (const StarBlock& zone : table.zones)
        for (int i = 0; i < zone.count; ++i) {
            const StarEntry& s = zone.entries[static_cast<std::size_t>(i)];
            if (s.magnitude_code > 4099) continue;
            const double d = separation(ra, dec, s.ra_1e8 * 1e-8, s.dec_1e8 * 1e-8);
            inner += d < 0.4 * fov;
            outer += d < 0.8 * fov;
        }
    EXPECT_GE(plot().count, inner);
    EXPECT_LE(plot().count, outer);
    EXPECT_GT(inner, 10);
    std::set<int16_t> colours;
    for (int i = 1; i <= plot().count; ++i) {
        EXPECT_LE(plot().m10[static_cast<std::size_t>(i)], 40);
        EXPECT_TRUE(x(i) >= 162.0f && x(i) <= 862.0f && y(i) >= 34.0f && y(i) <= 734.0f) << i;
        colours.insert(plot().colour[static_cast<std::size_t>(i)]);
    }
    EXPECT_GE(colours.size(), 4u);
}

// ---- Field size: star file or catalogue ----------------------------------

// At 3 degrees x cos(dec0) exactly the star file is used; the next wider
// field uses the catalogue (here a large star file, read at its first use).
TEST_F(StarSelection, ThreeDegreesTimesCosDecStillUsesTheStarFile) {
    const double ra = 1.0, dec = 0.5;
    use_cells({{cell(ra, dec), {{e8(ra), e8(dec), 300}}}});
    use_large({{{e8(ra), e8(dec), 3900}}, {}, {}, {}});
    const float cos_dec0 = static_cast<float>(std::cos(dec));
    const float limit = 0.05235988f * cos_dec0;

    select(ra, dec, limit);
    EXPECT_FALSE(field->sky_projection.wide_field);
    ASSERT_EQ(plot().count, 1);
    EXPECT_EQ(plot().m10[1], 3);
    EXPECT_FALSE(field->catalogue_loaded);

    select(ra, dec, std::nextafter(limit, 1.0f));
    EXPECT_TRUE(field->sky_projection.wide_field);
    ASSERT_EQ(plot().count, 1);
    EXPECT_EQ(plot().m10[1], 39);
}

// The large star file is read once: later selections use the copy in memory.
TEST_F(StarSelection, LargeStarFileIsReadAtItsFirstUseOnly) {
    use_large({{}, {}, {}, {{-e8(1.0), -e8(0.2), 1234}}});
    select(two_pi - 1.0, -0.2, static_cast<float>(10 * deg));
    ASSERT_EQ(plot().count, 1);
    EXPECT_EQ(plot().colour[1], 3);  // class 34: A
    std::remove(large.c_str());
    select(two_pi - 1.0, -0.2, static_cast<float>(10 * deg));
    EXPECT_EQ(plot().count, 1);
}

// ---- Limits of the field -------------------------------------------------

// Wide field centred on (1 rad, 0) whose half width is 4272461 x 1e-8 rad
// exactly: stars due north and south on that edge are shown, one 1e-8 rad
// further is not. On the meridian of the centre the offsets are exact.
TEST_F(StarSelection, StarOnTheFieldEdgeIsShown) {
    const float fov = 700.0f / 8192.0f;  // half_field = fov / 700 x 3.5e10 = 4272461
    use_large({{{100000000, 4272461, 100}, {100000000, 4272462, 200}}, {}, {{100000000, -4272461, 300}}, {}});
    select(1.0, 0.0, fov);
    ASSERT_EQ(field->sky_projection.half_field, 4272461.0f);
    ASSERT_EQ(plot().count, 2);
    EXPECT_EQ(plot().m10[1], 1);
    EXPECT_NEAR(y(1), 34.0f, 1e-3f);   // north edge of the field window
    EXPECT_EQ(plot().m10[2], 3);
    EXPECT_NEAR(y(2), 734.0f, 1e-3f);  // south edge
}

// The same east and west, in a narrow field centred on the equator at
// right ascension 1 rad, whose half width 2611161 x 1e-8 rad is exact:
// there the east offset is the right ascension difference itself.
TEST_F(StarSelection, StarOnTheEastOrWestEdgeIsShown) {
    const float fov = 700.0f / 13404.0f;  // half_field = 2611161
    use_large({{{100000000 + 2611161, 0, 100}, {100000000 + 2611162, 0, 200}, {100000000 - 2611161, 0, 300}},
               {},
               {},
               {}});
    select(1.0, 0.0, fov);
    ASSERT_FALSE(field->sky_projection.wide_field);
    ASSERT_EQ(field->sky_projection.half_field, 2611161.0f);
    ASSERT_EQ(plot().count, 2);
    EXPECT_EQ(plot().m10[1], 1);
    EXPECT_NEAR(x(1), 162.0f, 1e-3f);  // east edge of the field window
    EXPECT_EQ(plot().m10[2], 3);
    EXPECT_NEAR(x(2), 862.0f, 1e-3f);  // west edge
}

TEST_F(StarSelection, FieldAcrossRightAscensionZeroFindsStarsOnBothSides) {
    // Star file: the search box's corners fall in the last and the first
    // cell of the band.
    const double dec = 0.05;
    const std::vector<StarEntry> west{{full_turn_1e8 - 300000, e8(dec), 100}};
    const std::vector<StarEntry> east{{500000, e8(dec), 200}};
    use_cells({{cell(6.28, dec), west}, {cell(0.001, dec), east}});
    const float fov = static_cast<float>(1 * deg);
    select(0.002, dec, fov);
    ASSERT_EQ(plot().count, 2);
    EXPECT_EQ(field->cell_reads, 2);
    // Corner 1 (east of the centre) lies in the first cell of the band.
    const double units_per_rad = 700.0 / fov;
    EXPECT_EQ(plot().m10[1], 2);
    EXPECT_NEAR(x(1), 512.0 - 0.003 * std::cos(dec) * units_per_rad, 0.05);  // east: left
    EXPECT_EQ(plot().m10[2], 1);
    EXPECT_NEAR(x(2), 512.0 + 0.005 * std::cos(dec) * units_per_rad, 0.05);  // west: right
    EXPECT_NEAR(y(1), 384.0f, 0.01f);
}

TEST_F(StarSelection, WideFieldAcrossRightAscensionZeroFindsStarsOnBothSides) {
    // Centre just west of 0 h; stars stored in -pi..pi and in 0..2 pi.
    use_large({{{e8(0.03), e8(0.1), 100}}, {{-e8(0.02), e8(0.1), 200}, {e8(two_pi - 0.04), e8(0.1), 300}}, {}, {}});
    select(two_pi - 0.01, 0.1, static_cast<float>(10 * deg));
    ASSERT_EQ(plot().count, 3);
    EXPECT_LT(x(1), 512.0f);  // 0.04 east of the centre
    EXPECT_GT(x(2), 512.0f);  // 0.01 west
    EXPECT_GT(x(3), x(2));    // 0.03 west
    const double units_per_rad = 700.0 / (10 * deg);
    EXPECT_NEAR(512.0f - x(1), 0.04 * std::cos(0.1) * units_per_rad, 0.5);
}

// A wide field places stars by the projection about the nearer pole: with
// a the right ascension difference, x = cos(dec) sin a and
// y = pi/2 - (pi/2 - dec) cos a - dec0 north of the equator (dec > 0),
// y = -pi/2 + (pi/2 + dec) cos a - dec0 on and south of it. Worked here
// for a 40-degree field with north up (east to the left); the flat
// offsets of a narrow field would be off by tens of units.
TEST_F(StarSelection, WideFieldPlacesStarsByThePolarProjection) {
    const double ra0 = 1.0, dec0 = 0.1, q = pi / 2;
    const float fov = static_cast<float>(40 * deg);
    struct Place {
        double ra, dec;
    };
    const Place places[] = {{1.25, 0.2}, {0.75, -0.2}, {1.25, 0.0}};
    use_large({{{e8(places[0].ra), e8(places[0].dec), 100}, {e8(places[2].ra), e8(places[2].dec), 300}},
               {},
               {{e8(places[1].ra), e8(places[1].dec), 200}},
               {}});
    select(ra0, dec0, fov);
    ASSERT_TRUE(field->sky_projection.wide_field);
    ASSERT_EQ(plot().count, 3);
    const double units_per_rad = 700.0 / fov;
    for (int n = 1; n <= 3; ++n) {
        const Place& p = places[plot().m10[static_cast<std::size_t>(n)] - 1];
        const double a = p.ra - ra0;
        const double east = std::cos(p.dec) * std::sin(a);
        const double north = p.dec > 0 ? q - (q - p.dec) * std::cos(a) - dec0 : -q + (q + p.dec) * std::cos(a) - dec0;
        EXPECT_NEAR(x(n), 512.0 - east * units_per_rad, 0.02) << n;
        EXPECT_NEAR(y(n), 384.0 - north * units_per_rad, 0.02) << n;
    }
}

// Narrow fields far from the equator: the search box reaches hr = h /
// cos(dec0) either way in right ascension, so a star 1.2 degrees east of
// a centre at +62.5 degrees (inside a 1.2-degree field, whose half width
// spans 1.3 degrees of right ascension there) is found in the next cell.
TEST_F(StarSelection, SearchBoxWidensInRightAscensionAwayFromTheEquator) {
    const double ra = 9.0 * deg, dec = 62.5 * deg, star_ra = 10.2 * deg;
    use_cells({{cell(star_ra, dec), {{e8(star_ra), e8(dec), 100}}}});
    const float fov = static_cast<float>(1.2 * deg);
    select(ra, dec, fov);
    ASSERT_FALSE(field->sky_projection.wide_field);
    EXPECT_EQ(field->cell_reads, 2);
    ASSERT_EQ(plot().count, 1);
    EXPECT_NEAR(x(1), 512.0 - 1.2 * std::cos(dec) * 700.0 / 1.2, 0.05);
    EXPECT_NEAR(y(1), 384.0f, 0.01f);

    // In declination the box reaches only h: centred at (7.5, +63.5)
    // degrees it stays inside the cell of 5 to 10 degrees and 60 to 65
    // degrees north (h = 0.85 degrees; hr = 1.9 degrees would reach 65.4).
    field = std::make_unique<StarField>();
    select(7.5 * deg, 63.5 * deg, fov);
    ASSERT_FALSE(field->sky_projection.wide_field);
    EXPECT_EQ(field->cell_reads, 1);
}

// A limit of -1901 or less selects nothing, not even a star brighter than
// that in a large star file; the catalogue is not even read. -1900 shows it.
TEST_F(StarSelection, LimitAtOrBelowMinusNineteenHundredAndOneShowsNoStars) {
    use_large({{{e8(1.0), e8(0.1), -5030}}, {}, {}, {}});
    view.star_limit_milli = -1901;
    select(1.0, 0.1, static_cast<float>(10 * deg));
    EXPECT_EQ(plot().count, 0);
    EXPECT_FALSE(field->catalogue_loaded);
    view.star_limit_milli = -1900;
    select(1.0, 0.1, static_cast<float>(10 * deg));
    ASSERT_EQ(plot().count, 1);
    EXPECT_EQ(plot().m10[1], -50);
}

// ---- Orientation -------------------------------------------------------------

// Stars near the centre land where the camera projects them (tangent plane
// through camera_matrix), for fields turned about the boresight, north and
// south of the equator and centred on it. The flat offsets of a 1-degree
// field are good to about one field unit at 0.3 degrees (210 units) from
// the centre; a field turned the wrong way is off by hundreds.
TEST_F(StarSelection, StarsLandWhereTheCameraSeesThem) {
    const double ra0 = 2.0, offset = 0.3 * deg;
    const float fov = static_cast<float>(1 * deg);
    const double units_per_rad = 700.0 / fov;
    for (const double dec0 : {40 * deg, -40 * deg, 0.0, 5e-9})
        for (const double twist_deg : {0.0, 30.0, 135.0, -100.0}) {
            // Stars north, east, south-west of the centre and at it; m10 1..4 tell them apart.
            const double d_ra = offset / std::cos(dec0);
            const std::vector<std::pair<double, double>> places = {
                {ra0, dec0 + offset}, {ra0 + d_ra, dec0}, {ra0 - d_ra, dec0 - offset}, {ra0, dec0}};
            std::vector<std::vector<StarEntry>> zones(4);
            for (std::size_t i = 0; i < places.size(); ++i) {
                const StarEntry s{e8(places[i].first), e8(places[i].second), static_cast<int32_t>(100 * (i + 1))};
                zones[s.dec_1e8 >= 0 ? 0 : 2].push_back(s);
            }
            field = std::make_unique<StarField>();
            use_large(zones);
            const double t = twist_deg * deg;
            Mat3d twist = Mat3d::identity();
            twist(1, 1) = std::cos(t);
            twist(1, 2) = std::sin(t);
            twist(2, 1) = -std::sin(t);
            twist(2, 2) = std::cos(t);
            Mat3d camera{};
            const Mat3d up = north_up_camera(ra0, dec0);
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 3; ++j)
                    for (int k = 1; k <= 3; ++k) camera(i, j) += twist(i, k) * up(k, j);
            view.field_of_view = fov;
            select_stars(*field, mission, view, camera, ra0, dec0);
            ASSERT_EQ(plot().count, 4) << dec0 << " " << twist_deg;
            for (int n = 1; n <= 4; ++n) {
                const auto& place = places[static_cast<std::size_t>(plot().m10[static_cast<std::size_t>(n)] - 1)];
                const Vec3d star{std::cos(place.second) * std::cos(place.first),
                                 std::cos(place.second) * std::sin(place.first), std::sin(place.second)};
                double c[3] = {0, 0, 0};
                for (int i = 1; i <= 3; ++i)
                    for (int j = 1; j <= 3; ++j) c[i - 1] += camera(i, j) * star[static_cast<std::size_t>(j - 1)];
                EXPECT_NEAR(x(n), 512.0 + c[0] / c[2] * units_per_rad, 1.5) << dec0 << " " << twist_deg << " " << n;
                EXPECT_NEAR(y(n), 384.0 + c[1] / c[2] * units_per_rad, 1.5) << dec0 << " " << twist_deg << " " << n;
            }
        }
}

// ---- Counts ---------------------------------------------------------------

std::vector<StarEntry> cluster(int n, double ra, double dec) {
    std::vector<StarEntry> v;
    for (int i = 0; i < n; ++i)
        v.push_back(StarEntry{e8(ra) + 1000 * (i % 20), e8(dec) + 1000 * (i / 20), 100 * (i % 50) + 30});
    return v;
}

TEST_F(StarSelection, ThreeHundredStarsAreShownAndTheThreeHundredAndFirstStops) {
    // Two cells well inside the 0-to-5-degree band north, 1 degree fields.
    const double dec = 2.5 * deg, ra_a = 12.5 * deg, ra_b = 17.5 * deg;
    use_cells({{cell(ra_a, dec), cluster(300, ra_a, dec)}, {cell(ra_b, dec), cluster(301, ra_b, dec)}});
    view.star_limit_milli = 9999;
    select(ra_a, dec, static_cast<float>(1 * deg));
    EXPECT_EQ(plot().count, 300);
    EXPECT_EQ(field->listing.count, 20);

    EXPECT_EQ(select_stop(ra_b, dec, static_cast<float>(1 * deg)),
              std::vector<std::string>{" Scene too complicated (too many stars) -- program terminated"});
}

// Only the first 20 stars reach the listing, in selection order; sizes and
// colours follow magnitude and class.
TEST_F(StarSelection, ListingKeepsTheFirstTwentyAndPlotListTheRest) {
    const double ra = 102.5 * deg, dec = -12.5 * deg;
    std::vector<StarEntry> stars = cluster(25, ra, dec);
    const int32_t codes[7] = {10, -1630, 4048, 2555, 1265, 4075, 3085};  // classes B A F G K M unknown
    const int16_t colours[7] = {1, 3, 7, 6, 5, 4, 2};
    const float sizes[7] = {12.0f, 13.6f, 8.0f, 9.5f, 10.8f, 8.0f, 9.0f};
    for (std::size_t i = 0; i < 7; ++i) stars[i].magnitude_code = codes[i];
    use_cells({{cell(ra, dec), stars}});
    view.star_limit_milli = 9999;
    select(ra, dec, static_cast<float>(1 * deg));
    ASSERT_EQ(plot().count, 25);
    ASSERT_EQ(field->listing.count, 20);
    for (std::size_t i = 1; i <= 20; ++i) {
        EXPECT_EQ(field->listing.ra_1e8[i], stars[i - 1].ra_1e8) << i;
        EXPECT_EQ(field->listing.dec_1e8[i], stars[i - 1].dec_1e8) << i;
        EXPECT_EQ(field->listing.m10[i], stars[i - 1].magnitude_code / 100) << i;
    }
    for (std::size_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(plot().colour[i], colours[i - 1]) << i;
        EXPECT_FLOAT_EQ(plot().size[i], sizes[i - 1]) << i;
    }
}

// ---- Wide fields against the projection worked out here --------------------

// north_up_camera turned by phi about the boresight.
Mat3d turned_camera(double ra, double dec, double phi) {
    const Mat3d m = north_up_camera(ra, dec);
    Mat3d t = m;
    for (int j = 1; j <= 3; ++j) {
        t(1, j) = std::cos(phi) * m(1, j) + std::sin(phi) * m(2, j);
        t(2, j) = -std::sin(phi) * m(1, j) + std::cos(phi) * m(2, j);
    }
    return t;
}

// A sky of stars all over, seen through wide fields of every size, place
// and turn: every star well inside the square (by the projection about the
// nearer pole, turned as the camera is) is shown where it belongs, and no
// star well outside is. Stars near the corners of turned fields lie up to
// 1.41 half widths east or west of the centre: a test that leaves stars
// early must not lose them.
TEST_F(StarSelection, WideFieldsShowExactlyTheStarsInsideTheTurnedSquare) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::vector<StarEntry>> zones(4);
    std::vector<std::pair<double, double>> sky;
    for (int i = 0; i < 4 * 400; ++i) {
        const double ra = two_pi * unit(random) - pi;
        const double dec = std::asin(2.0 * unit(random) - 1.0);
        zones[static_cast<std::size_t>(i % 4)].push_back({e8(ra), e8(dec), 100});
        sky.push_back({e8(ra) * 1e-8, e8(dec) * 1e-8});
    }
    use_large(zones);
    int checked_inside = 0;
    for (int f = 0; f < 60; ++f) {
        const double ra0 = two_pi * unit(random);
        const double dec0 = (f % 10 == 0 ? 1.0 : 0.5) * pi * (unit(random) - 0.5);
        const double phi = two_pi * unit(random);
        const float fov = static_cast<float>((8.0 + 40.0 * unit(random)) * deg);
        const Mat3d camera = turned_camera(ra0, dec0, phi);
        view.field_of_view = fov;
        select_stars(*field, mission, view, camera, ra0, dec0);
        ASSERT_TRUE(field->sky_projection.wide_field);

        const double theta = pi / 2 - std::atan2(camera(2, 3), camera(1, 3));
        const double c = std::cos(theta), s = std::sin(theta);
        const double half = fov / 2.0, units_per_rad = 700.0 / fov;
        const double ra_centre = ra0 > pi ? ra0 - two_pi : ra0;
        int inside = 0, near_edge = 0;
        for (const auto& [ra, dec] : sky) {
            double a = ra - ra_centre;
            if (a < -pi) a += two_pi;
            if (a > pi) a -= two_pi;
            const double q = pi / 2;
            const double east = std::cos(dec) * std::sin(a);
            const double north = dec > 0 ? q - (q - dec) * std::cos(a) - dec0 : -q + (q + dec) * std::cos(a) - dec0;
            const double u = c * east + s * north, v = -s * east + c * north;
            const double reach = std::max(std::fabs(u), std::fabs(v));
            if (std::fabs(reach - half) < 1e-5 * half) {
                ++near_edge;
                continue;
            }
            if (reach > half) continue;
            ++inside;
            const double px = u * units_per_rad + 512.0, py = v * units_per_rad + 384.0;
            bool found = false;
            for (int n = 1; n <= plot().count && !found; ++n)
                found = std::fabs(x(n) - px) < 0.05 && std::fabs(y(n) - py) < 0.05;
            EXPECT_TRUE(found) << "field " << f << ": star at " << ra << ", " << dec << " missing";
        }
        EXPECT_GE(plot().count, inside) << f;
        EXPECT_LE(plot().count, inside + near_edge) << f;
        checked_inside += inside;
    }
    EXPECT_GT(checked_inside, 1000);
}

// ---- The last selection kept -----------------------------------------------

// Selecting again from exactly the same inputs keeps the last selection;
// a change of any input (the camera's turn, the centre, the field, the
// star limit, either star file) selects afresh, with the result a fresh
// star field gives for the same inputs.
TEST_F(StarSelection, SameInputsKeepTheSelectionAndAnyChangeSelectsAgain) {
    std::vector<StarEntry> stars;
    for (int i = 0; i < 40; ++i)
        stars.push_back({e8(1.0 + 0.004 * (i % 8) - 0.014), e8(0.3 + 0.004 * (i / 8) - 0.008), 100 * (i % 45) + 30});
    use_large({stars, {}, {}, {}});
    const std::string other_large = scratch_path("other_large.dat");
    test::write_large_star_file(other_large, test::large_record_bytes({{stars[0], stars[1]}, {}, {}, {}}));

    struct Inputs {
        double ra = 1.0, dec = 0.3, phi = 0.2;  // the centre given, the camera's turn
        double camera_ra = 1.0, camera_dec = 0.3;  // where the camera looks
        float fov = static_cast<float>(10 * deg);
        int32_t limit = 3000;
        std::string large;
    };
    const auto run = [&](StarField& target, const Inputs& in) {
        MissionSetup m = mission;
        m.large_star_file.assign(in.large);
        ViewSettings v = view;
        v.field_of_view = in.fov;
        v.star_limit_milli = in.limit;
        select_stars(target, m, v, turned_camera(in.camera_ra, in.camera_dec, in.phi), in.ra, in.dec);
    };
    const auto same_selection = [](const StarField& a, const StarField& b) {
        if (a.plot_list.count != b.plot_list.count || a.listing.count != b.listing.count) return false;
        for (std::size_t k = 1; k <= static_cast<std::size_t>(a.plot_list.count); ++k) {
            if (a.plot_list.x[k] != b.plot_list.x[k] || a.plot_list.y[k] != b.plot_list.y[k] ||
                a.plot_list.m10[k] != b.plot_list.m10[k])
                return false;
        }
        return a.sky_projection.sky_rotation == b.sky_projection.sky_rotation &&
               a.sky_projection.units_per_radian == b.sky_projection.units_per_radian;
    };

    const Inputs base{.large = large};
    run(*field, base);
    ASSERT_EQ(field->selections_made, 1);
    const int32_t shown = field->plot_list.count;
    ASSERT_GT(shown, 5);
    run(*field, base);
    EXPECT_EQ(field->selections_made, 1);
    EXPECT_EQ(field->plot_list.count, shown);

    struct Change {
        const char* what;
        Inputs in;
    };
    const Change changes[] = {
        {"turn", {.phi = 0.2 + 1e-9, .large = large}},
        {"right ascension", {.ra = 1.0 + 1e-4, .large = large}},
        {"declination", {.dec = 0.3 - 1e-4, .large = large}},
        {"camera", {.camera_ra = 1.0 + 1e-12, .camera_dec = 0.3 - 1e-12, .large = large}},
        {"field", {.fov = std::nextafter(static_cast<float>(10 * deg), 1.0f), .large = large}},
        {"star limit", {.limit = 2000, .large = large}},
        {"large star file", {.large = other_large}},
    };
    for (const Change& change : changes) {
        // From the base inputs, this one change.
        run(*field, base);
        int32_t made = field->selections_made;
        run(*field, change.in);
        EXPECT_EQ(field->selections_made, ++made) << change.what;
        // The same inputs once more: kept.
        run(*field, change.in);
        EXPECT_EQ(field->selections_made, made) << change.what;
        // The catalogue is read once a run, at its first use: a field that
        // read another file first holds other stars, so only selections
        // from the same catalogue are compared.
        if (change.in.large != large) continue;
        auto fresh = std::make_unique<StarField>();
        run(*fresh, change.in);
        EXPECT_TRUE(same_selection(*field, *fresh)) << change.what;
    }
    std::remove(other_large.c_str());
}

// A turn given as -0 rather than +0 in the camera's north entries (which
// the field's rotation angle tells apart) is another input; the same
// star file name in a changed mission is not.
TEST_F(StarSelection, KeptSelectionComparesTheInputsBitForBit) {
    Mat3d camera = north_up_camera(2.0, 0.0);
    camera(1, 3) = 0.0;
    view.field_of_view = static_cast<float>(10 * deg);
    select_stars(*field, mission, view, camera, 2.0, 0.0);
    camera(1, 3) = -0.0;
    select_stars(*field, mission, view, camera, 2.0, 0.0);
    EXPECT_EQ(field->selections_made, 2);
    MissionSetup same_names = mission;
    select_stars(*field, same_names, view, camera, 2.0, 0.0);
    EXPECT_EQ(field->selections_made, 2);
}

// A selection that stops the program keeps nothing: the same inputs again
// select again (and stop again).
TEST_F(StarSelection, StoppedSelectionIsNotKept) {
    const double dec = 2.5 * deg, ra = 17.5 * deg;
    use_cells({{cell(ra, dec), cluster(301, ra, dec)}});
    view.star_limit_milli = 9999;
    EXPECT_FALSE(select_stop(ra, dec, static_cast<float>(1 * deg)).empty());
    EXPECT_FALSE(select_stop(ra, dec, static_cast<float>(1 * deg)).empty());
    EXPECT_EQ(field->selections_made, 2);
}

// ---- The corner caches -----------------------------------------------------

TEST_F(StarSelection, CellUnderAllFourCornersIsReadOnce) {
    const double ra = 42.5 * deg, dec = 32.5 * deg;
    use_cells({{cell(ra, dec), {{e8(ra), e8(dec), 100}}}});
    select(ra, dec, static_cast<float>(0.5 * deg));
    EXPECT_EQ(field->cell_reads, 1);
    ASSERT_EQ(plot().count, 1);

    // The file changes on disk: a second selection in the same cell reads
    // nothing and still shows the cached star.
    test::write_bytes(cells, test::cell_file_bytes({}, star_cell_records));
    select(ra + 0.001, dec, static_cast<float>(0.5 * deg));
    EXPECT_EQ(field->cell_reads, 1);
    EXPECT_EQ(plot().count, 1);

    // Another cell is read.
    select(ra + 5 * deg, dec, static_cast<float>(0.5 * deg));
    EXPECT_EQ(field->cell_reads, 2);
    EXPECT_EQ(plot().count, 0);
}

// A field across a cell border: the two cells are read once each and each
// star is shown once, though two corners lie in each cell.
TEST_F(StarSelection, TwoCornersInOneCellShowItsStarsOnce) {
    const double ra = 45.0 * deg, dec = 32.5 * deg;
    use_cells({{cell(ra - 0.001, dec), {{e8(ra - 0.001), e8(dec), 100}}},
               {cell(ra + 0.001, dec), {{e8(ra + 0.001), e8(dec), 200}}}});
    select(ra, dec, static_cast<float>(0.5 * deg));
    EXPECT_EQ(field->cell_reads, 2);
    ASSERT_EQ(plot().count, 2);
    EXPECT_EQ(plot().m10[1] + plot().m10[2], 3);
}

// ---- Files at the first call -----------------------------------------------

TEST_F(StarSelection, StarFileIsOpenedAtTheFirstCallEvenForAWideField) {
    mission.star_file.assign(scratch_path("missing.dat"));
    const std::vector<std::string> lines = select_stop(1.0, 0.0, static_cast<float>(30 * deg));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], " File not found -- check directory and spelling");
}

// The large star file is opened only when the catalogue is first needed: a
// narrow field from the star file does not miss it, the first wide field does.
TEST_F(StarSelection, MissingLargeStarFileStopsAtTheCataloguesFirstUse) {
    use_cells({});
    mission.large_star_file.assign(scratch_path("missing_large.dat"));
    select(1.0, 0.0, static_cast<float>(1 * deg));
    EXPECT_EQ(plot().count, 0);
    const std::vector<std::string> lines = select_stop(1.0, 0.0, static_cast<float>(30 * deg));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], " File not found -- check directory and spelling");
}

TEST_F(StarSelection, StarFileShorterThanOneRecordIsRefused) {
    test::write_bytes(cells, std::vector<uint8_t>(5119, 0));
    mission.star_file.assign(cells);
    EXPECT_EQ(select_stop(1.0, 0.0, static_cast<float>(1 * deg)),
              (std::vector<std::string>{" Sorry large star records are not supported in this configuration",
                                        "   file: " + cells}));
}

TEST_F(StarSelection, DamagedLargeStarFilesEndWithOneLineNamingTheFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        const char* problem;
    };
    std::vector<uint8_t> too_many;
    test::put_i16(too_many, 0);
    test::put_i16(too_many, 500);
    std::vector<uint8_t> cut = test::large_record_bytes({{{1, 2, 3}}, {}, {{4, -5, 6}, {7, -8, 9}}, {}});
    cut.resize(cut.size() - 2 - 5);  // zone 4's count gone, zone 3's last entry cut
    // Zone 4's first star lies past 2 pi in right ascension.
    const std::vector<uint8_t> past_turn = test::large_record_bytes({{}, {}, {}, {{628318532, -5, 6}}});
    const Case cases[] = {
        {"count above 426", too_many, "star zone 2 has a count of 500"},
        {"record cut short", cut, "the star record ends inside zone 3"},
        {"right ascension past 2 pi", past_turn, "star 1 of star zone 4 has a right ascension of 628318532"},
    };
    for (const Case& c : cases) {
        field = std::make_unique<StarField>();
        test::write_large_star_file(large, c.record);
        mission.large_star_file.assign(large);
        const std::vector<std::string> lines = select_stop(1.0, 0.0, static_cast<float>(30 * deg));
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(large), std::string::npos) << c.what;
        EXPECT_NE(lines[0].find(c.problem), std::string::npos) << c.what << ": " << lines[0];
    }
}

TEST_F(StarSelection, DamagedCellRecordEndsWithOneLineNamingTheFile) {
    const double ra = 42.5 * deg, dec = 32.5 * deg;
    test::write_bytes(cells, test::cell_file_bytes({}, star_cell_records, {{cell(ra, dec), 427}}));
    mission.star_file.assign(cells);
    const std::vector<std::string> lines = select_stop(ra, dec, static_cast<float>(0.5 * deg));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(cells), std::string::npos);
    EXPECT_NE(lines[0].find("427"), std::string::npos);
}

}  // namespace
}  // namespace skelmar
