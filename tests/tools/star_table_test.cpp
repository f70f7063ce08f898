// The viewer's built-in star table (src/scene/star_catalogue_table.cpp) is
// the generator's output for the installed catalogue, and the generator
// keeps every star to magnitude 5.0 that fits its zone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "star_table_source.hpp"

namespace skelmar::builder {
namespace {

const char* const catalogue_path = "/usr/share/kstars/stars.dat";

// Zone 0..3 of a catalogue star (right ascension 0 .. 2 pi).
std::size_t zone_of(const CatalogueStar& s) {
    return (s.dec_1e8 >= 0 ? 0u : 2u) + (s.ra_1e8 < 314159265 ? 0u : 1u);
}

class StarTable : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(catalogue_path)) GTEST_SKIP() << "kstars-data is not installed";
        std::string error;
        ASSERT_TRUE(load_star_catalogue(catalogue_path, catalogue, error)) << error;
        zones = built_in_star_zones(catalogue);
    }
    std::vector<CatalogueStar> catalogue;
    StarTableZones zones;
};

TEST_F(StarTable, CommittedTableMatchesTheGenerator) {
    std::ifstream in(SKELMAR_SOURCE_DIR "/src/scene/star_catalogue_table.cpp", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream committed;
    committed << in.rdbuf();
    EXPECT_TRUE(committed.str() == built_in_star_table_source(zones))
        << "src/scene/star_catalogue_table.cpp is stale: rebuild it with the skelmar_star_table target";
}

// Each zone holds its stars to magnitude 5.0 (all of them unless it would
// pass 426, then the brightest), in cell order.
TEST_F(StarTable, ZonesHoldTheStarsToMagnitudeFive) {
    std::array<int32_t, 4> wanted{};
    for (const CatalogueStar& s : catalogue) {
        if (s.m10 > 50) continue;
        wanted[zone_of(s)] += 1;
    }
    for (std::size_t z = 0; z < 4; ++z) {
        const std::vector<CatalogueStar>& zone = zones.zones[z];
        EXPECT_EQ(static_cast<int32_t>(zone.size()), std::min(wanted[z], 426)) << z + 1;
        EXPECT_EQ(zones.dropped[z], std::max(0, wanted[z] - 426)) << z + 1;
        int32_t previous_cell = 0, faintest_kept = -100;
        for (const CatalogueStar& s : zone) {
            const double ra = s.ra_1e8 < 0 ? s.ra_1e8 + 628318531 : s.ra_1e8;
            const int32_t c = star_cell_of(ra * 1e-8, s.dec_1e8 * 1e-8);
            EXPECT_GE(c, previous_cell);
            previous_cell = c;
            faintest_kept = std::max(faintest_kept, s.m10);
        }
        // A full zone left out only stars no brighter than those it kept.
        if (zones.dropped[z] > 0) {
            int32_t brightest_left = 100;
            for (const CatalogueStar& s : catalogue) {
                if (s.m10 > 50 || zone_of(s) != z) continue;
                bool kept = false;
                for (const CatalogueStar& k : zone) kept = kept || (k.dec_1e8 == s.dec_1e8 && k.m10 == s.m10);
                if (!kept) brightest_left = std::min(brightest_left, s.m10);
            }
            EXPECT_GE(brightest_left, faintest_kept) << z + 1;
        }
    }
}

}  // namespace
}  // namespace skelmar::builder
