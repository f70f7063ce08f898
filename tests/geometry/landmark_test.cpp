// Landmarks: their circles on the body, the filing of records by body, and
// the reading of hand-made landmark files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/program_stop.hpp"
#include "geometry/landmark_file.hpp"
#include "geometry/landmark_table.hpp"

namespace skelmar {
namespace {

// Degrees-to-radians factor: test angles are written in degrees and multiplied by deg, and results
// are divided by it to be compared in degrees.
constexpr double deg = 3.14159265358979323846 / 180.0;

// Scales a direction to length 1, so expected centres can be written as unscaled vectors such as
// (cos lat cos lon, cos lat sin lon / 0.8, sin lat / 0.6).
Vec3d unit(double x, double y, double z) {
    const double n = std::sqrt(x * x + y * y + z * z);
    return {x / n, y / n, z / n};
}

// The direction of a landmark's centre: the mean of its 18 distinct points
// (the circle's offsets cancel).
Vec3d centre_of(const std::array<Vec3f, landmark_circle_points>& points) {
    // Sums in double. Only points 0 to 17 are taken: the 19th point repeats the first, and adding
    // it would pull the mean toward point 0.
    double x = 0, y = 0, z = 0;
    for (int p = 0; p < 18; ++p) {
        x += points[static_cast<std::size_t>(p)][0];
        y += points[static_cast<std::size_t>(p)][1];
        z += points[static_cast<std::size_t>(p)][2];
    }
    return unit(x, y, z);
}

// Takes a as already unit length and normalises b here. fmin caps the cosine at 1, so a dot
// product that rounds just above 1 gives an angle of 0, not NaN from acos.
double angle_between(const Vec3d& a, const Vec3f& b) {
    const double nb = std::sqrt(double(b[0]) * b[0] + double(b[1]) * b[1] + double(b[2]) * b[2]);
    const double c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / nb;
    return std::acos(std::fmin(1.0, c));
}

TEST(LandmarkCircle, OnASphereItIsACircleOfTheAngularRadiusAroundItsCentre) {
    // The circle tables are built once per test and passed to every landmark_circle call.
    const CircleTables circles = build_circle_tables();
    // 50 km on a 1000 km sphere: the circle spans arctan(0.05) = 2.862 degrees.
    const auto pts = landmark_circle(circles, 30.0f, 'E', 40.0f, 50.0f, 1000.0f, 1.0f, 1.0f);
    // Expected centre for latitude 30, east longitude 40 on a sphere (both axis ratios 1): (cos 30
    // cos 40, cos 30 sin 40, sin 30), made unit.
    const Vec3d c = unit(std::cos(30 * deg) * std::cos(40 * deg), std::cos(30 * deg) * std::sin(40 * deg),
                         std::sin(30 * deg));
    for (const Vec3f& p : pts) EXPECT_NEAR(angle_between(c, p) / deg, std::atan(0.05) / deg, 0.01);
    // Closed: the 19th point repeats the first.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pts[18][static_cast<std::size_t>(i)], pts[0][static_cast<std::size_t>(i)], 1e-6);
    // Neighbouring points are 20 degrees apart around the centre: chord 2 sin(10 deg) tan(theta).
    const double chord = std::hypot(pts[1][0] - pts[0][0], pts[1][1] - pts[0][1], pts[1][2] - pts[0][2]);
    // 2 sin(10 deg) x 0.05 = 0.017365, with 0.05 the tangent of the angular radius from 50 km over
    // 1000 km.
    EXPECT_NEAR(chord, 2 * std::sin(10 * deg) * 0.05, 1e-4);
}

// One row per centre check: what labels failure messages, and expected is the direction the mean
// of the circle points should have.
struct CentreCase {
    const char* what;
    float lat, lon;
    char mark;
    float ratio_b, ratio_c;
    Vec3d expected;
};

TEST(LandmarkCircle, CentreFollowsLongitudeSenseAndTheEllipsoid) {
    const CircleTables circles = build_circle_tables();
    const double c30 = std::cos(30 * deg), s30 = std::sin(30 * deg);
    // 89.95 degrees latitude: this case expects the sphere direction with no division by the axis
    // ratios.
    const double lat_p = 89.95 * deg;
    const CentreCase cases[] = {
        {"west longitude 40 is east 320", 30, 40, 'W', 1, 1, unit(c30 * std::cos(320 * deg), c30 * std::sin(320 * deg), s30)},
        {"lower-case w is west too", 30, 40, 'w', 1, 1, unit(c30 * std::cos(320 * deg), c30 * std::sin(320 * deg), s30)},
        {"any other mark is east", 30, 40, 'N', 1, 1, unit(c30 * std::cos(40 * deg), c30 * std::sin(40 * deg), s30)},
        // On an ellipsoid the direction is moved to where the ray to the
        // sphere point, stretched by 1/f1 and 1/f2, points.
        {"ellipsoid, first quadrant", 30, 40, 'E', 0.8f, 0.6f,
         unit(c30 * std::cos(40 * deg), c30 * std::sin(40 * deg) / 0.8, s30 / 0.6)},
        {"ellipsoid, longitude beyond 180", 30, 250, 'E', 0.8f, 0.6f,
         unit(c30 * std::cos(250 * deg), c30 * std::sin(250 * deg) / 0.8, s30 / 0.6)},
        // Longitudes outside 0 to 360 degrees keep their side of meridian 0
        // through the ellipsoid correction.
        {"negative east longitude", 30, -30, 'E', 0.8f, 0.6f,
         unit(c30 * std::cos(-30 * deg), c30 * std::sin(-30 * deg) / 0.8, s30 / 0.6)},
        {"negative west longitude is east", 30, -40, 'W', 0.8f, 0.6f,
         unit(c30 * std::cos(40 * deg), c30 * std::sin(40 * deg) / 0.8, s30 / 0.6)},
        {"east longitude past a full turn", 30, 400, 'E', 0.8f, 0.6f,
         unit(c30 * std::cos(40 * deg), c30 * std::sin(40 * deg) / 0.8, s30 / 0.6)},
        {"89.95 degrees is left as it is", 89.95f, 40, 'E', 0.8f, 0.6f,
         unit(std::cos(lat_p) * std::cos(40 * deg), std::cos(lat_p) * std::sin(40 * deg), std::sin(lat_p))},
    };
    for (const CentreCase& c : cases) {
        // A 20 km radius on a 1000 km body keeps the circle small, so its point mean lies on the
        // centre direction.
        const Vec3d got = centre_of(landmark_circle(circles, c.lat, c.mark, c.lon, 20.0f, 1000.0f, c.ratio_b, c.ratio_c));
        // Compare latitude and longitude in degrees (longitude matters even
        // next to the pole).
        EXPECT_NEAR(std::asin(got[2]) / deg, std::asin(c.expected[2]) / deg, 0.01) << c.what;
        // Longitude is compared through atan2, so 320 degrees and -40 degrees both appear as -40.
        // The wider 0.05 tolerance allows for the 89.95 degree case.
        EXPECT_NEAR(std::atan2(got[1], got[0]) / deg, std::atan2(c.expected[1], c.expected[0]) / deg, 0.05) << c.what;
    }
}

struct Mission {
    // Body 5, with satellites 501 and 503 in satellite slots 1 and 2. The planet's own landmarks
    // then take slot satellite_count + 1 = 3.
    int32_t body_number = 5;
    BodyConstants constants;
    Mission() {
        constants.satellite_count = 2;
        constants.sat_id[1] = 501;
        constants.sat_id[2] = 503;
        constants.sat_radius_a[1] = 1821;
        constants.sat_radius_a[2] = 2631;
        constants.sat_ratio_b[1] = constants.sat_ratio_c[1] = 1;
        constants.sat_ratio_b[3] = constants.sat_ratio_c[3] = 1;
        constants.radius_a = 71492;
        constants.axis_ratio_b = 1;
        constants.axis_ratio_c = 0.935f;
    }
};

// Filing rules: a satellite goes to its slot, and the planet, named by its body number, goes to
// slot 3. A body that is not loaded, or the 599 form of the planet, is refused by returning false.
// A slot holds at most nine records.
TEST(LandmarkTable, RecordsGoToTheirBodysSlotAndOnlyNinePerBody) {
    const CircleTables circles = build_circle_tables();
    const Mission m;
    LandmarkTable table;
    // Fields in order: body identifier, landmark number, latitude, hemisphere mark, longitude,
    // radius. These match the columns of the landmark files below.
    LandmarkRecord r{503, 42, 10, 'E', 20, 100};
    EXPECT_TRUE(add_landmark_record(table, circles, r, m.body_number, m.constants));
    EXPECT_EQ(table.count[2], 1);
    EXPECT_EQ(table.marks[2][0].number, 42);
    r.body_id = 5;  // the planet itself: slot n + 1
    EXPECT_TRUE(add_landmark_record(table, circles, r, m.body_number, m.constants));
    EXPECT_EQ(table.count[3], 1);
    r.body_id = 502;  // not loaded
    EXPECT_FALSE(add_landmark_record(table, circles, r, m.body_number, m.constants));
    r.body_id = 599;  // the planet's centre identifier is not how landmarks name it
    EXPECT_FALSE(add_landmark_record(table, circles, r, m.body_number, m.constants));
    r.body_id = 501;
    // Twelve records for body 501: the first nine return true and fill marks[1][0..8], and the
    // last three return false and leave the count at 9.
    for (int i = 1; i <= 12; ++i) {
        r.number = i;
        EXPECT_EQ(add_landmark_record(table, circles, r, m.body_number, m.constants), i <= 9) << i;
    }
    EXPECT_EQ(table.count[1], 9);
    EXPECT_EQ(table.marks[1][8].number, 9);
}

TEST(LandmarkFile, ReadsRecordsUntilTheEndOrAZeroIdentifier) {
    const CircleTables circles = build_circle_tables();
    const Mission m;
    LandmarkTable table;
    FreeFormatInput input("jupiter.lmk",
                          "501 1205 10.0 W 20.0 50.0 values after the record are ignored\n"
                          "502 1 0 E 0 10\n"
                          "  5, 7, -20.5, E,\n 100., 300\n"
                          "503 8 1 'w' 2 3\n"
                          "0\n"
                          "501 3 0 E 0 10\n");
    read_landmarks(input, table, circles, m.body_number, m.constants);
    EXPECT_EQ(table.count[1], 1);
    EXPECT_EQ(table.marks[1][0].number, 1205);
    EXPECT_EQ(table.count[2], 1);
    EXPECT_EQ(table.marks[2][0].number, 8);
    EXPECT_EQ(table.count[3], 1);
    EXPECT_EQ(table.marks[3][0].number, 7);

    // A file with no records, or only blank lines, gives no landmarks.
    for (const char* text : {"", "\n\n  \n"}) {
        LandmarkTable empty;
        FreeFormatInput none("empty.lmk", text);
        EXPECT_NO_THROW(read_landmarks(none, empty, circles, m.body_number, m.constants));
        for (const int32_t c : empty.count) EXPECT_EQ(c, 0);
    }
}

struct BadFile {
    const char* what;
    const char* text;
    // Substrings that the single stop line must contain, along with the file name.
    const char* record;   // expected in the line
    const char* detail;   // expected in the line
};

TEST(LandmarkFile, AMalformedRecordEndsTheProgramWithOneLine) {
    const CircleTables circles = build_circle_tables();
    const Mission m;
    // Each text is read into a fresh table. The stop line must name the file, the 1-based record
    // number and the field that failed. It does so for a missing field, non-numeric text, a
    // non-integer identifier, a number past 16 bits and a radius past float range.
    const BadFile cases[] = {
        {"truncated inside a record", "501 1 10.0 W 20.0\n", "record 1", "radius"},
        {"letters for the latitude", "501 1 abc W 20 50\n", "record 1", "latitude"},
        {"mark left out", "501 1 10.0 20.0 50.0\n501 2 1 E 1 1\n", "record 1", "hemisphere mark"},
        {"second record's number", "501 1 0 E 0 10\n501 x 0 E 0 10\n", "record 2", "landmark number"},
        {"identifier not a whole number", "501 1 0 E 0 10\n5.5 1 0 E 0 10\n", "record 2", "body identifier"},
        {"number beyond 16 bits", "501 40000 0 E 0 10\n", "record 1", "landmark number"},
        {"radius beyond 32-bit reals", "501 1 0 E 0 1e300\n", "record 1", "radius"},
    };
    for (const BadFile& c : cases) {
        LandmarkTable table;
        FreeFormatInput input("moons.lmk", c.text);
        try {
            read_landmarks(input, table, circles, m.body_number, m.constants);
            // ADD_FAILURE instead of FAIL, so the loop goes on to the next case when no stop is
            // thrown.
            ADD_FAILURE() << c.what << ": no stop";
        } catch (const ProgramStop& stop) {
            // ASSERT here ends the whole test, because stop.lines[0] is read on the next line.
            ASSERT_EQ(stop.lines.size(), 1u) << c.what;
            const std::string& line = stop.lines[0];
            EXPECT_NE(line.find("moons.lmk"), std::string::npos) << c.what << ": " << line;
            EXPECT_NE(line.find(c.record), std::string::npos) << c.what << ": " << line;
            EXPECT_NE(line.find(c.detail), std::string::npos) << c.what << ": " << line;
        }
    }
}

TEST(LandmarkFile, AMissingFileStopsWithFileNotFound) {
    const CircleTables circles = build_circle_tables();
    const Mission m;
    LandmarkTable table;
    try {
        // A path that cannot exist: opening it must throw ProgramStop, and the first line must say
        // File not found.
        read_landmark_file("/nonexistent/skelmar/landmarks.lmk", table, circles, m.body_number, m.constants);
        ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
        ASSERT_FALSE(stop.lines.empty());
        EXPECT_NE(stop.lines[0].find("File not found"), std::string::npos);
    }
}

}  // namespace
}  // namespace skelmar
