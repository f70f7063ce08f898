/*
 * Checks that get_body_position serves the moon and the sun with no file and stops with one line
 * if asked for the spacecraft before its file is read. Also checks that the body ephemeris list
 * writer and open_body_ephemerides agree on file names that hold blanks and quotes.
 */
#include "ephemeris/body_position.hpp"

#include <gtest/gtest.h>

#include "ephemeris/body_ephemeris_list_writer.hpp"
#include "files/scratch_files.hpp"

namespace skelmar {
namespace {

TEST(GetBodyPosition, TheMoonAndTheSunAreAtTheOriginWithoutAnyFile) {
    EphemerisState state;  // no file named, none opened
    for (int32_t id : {moon_id, sun_id}) {
        // Starts non-zero so the test sees the origin written, not left over.
        Vec3d r{1, 2, 3};
        get_body_position(state, id, 1.25e9, r);
        EXPECT_EQ(r, (Vec3d{0, 0, 0})) << id;
    }
    // Neither file gets opened, since these bodies need none.
    EXPECT_FALSE(state.earth.file.is_open());
    EXPECT_FALSE(state.planet.file.is_open());
}

TEST(GetBodyPosition, SpacecraftBeforeItsFileIsReadStopsWithOneLine) {
    EphemerisState state;
    Vec3d r{};
    EXPECT_EQ(testing::stop_lines([&] { get_body_position(state, spacecraft_id, 0, r); }),
              std::vector<std::string>{" spacecraft ephemeris: was asked for a position before it was read"});
}

TEST(BodyEphemerisList, WriterAndReaderAgreeOnNamesWithBlanksAndQuotes) {
    testing::ScratchFolder folder;
    const std::string list = folder.file("jup.lst");
    ASSERT_TRUE(write_body_ephemeris_list(list, "ephem/earth 1989.eph", "jup'iter.eph", "jup.sat"));
    EphemerisState state;
    open_body_ephemerides(state, list);
    EXPECT_EQ(state.earth_file_name, "ephem/earth 1989.eph");
    EXPECT_EQ(state.planet_file_name, "jup'iter.eph");
    EXPECT_EQ(state.satellite_file_name, "jup.sat");
    // An 81-character name is refused, with ok false.
    EXPECT_FALSE(write_body_ephemeris_list(list, std::string(81, 'x'), "a", "b").ok);
}

}  // namespace
}  // namespace skelmar
