// The text and star files the builder writes, checked against the layouts
// the viewer reads (its own free-format input and block reader) and against
// independent values: the star encoding examples and telling rows of the
// built-in catalogue, and the B1950 pole of Jupiter of the older IAU reports.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "builder_math.hpp"
#include "constants_file_writer.hpp"
#include "ephemeris/block_format_reader.hpp"
#include "ephemeris/block_format_writer.hpp"
#include "files/free_format_input.hpp"
#include "files/little_endian.hpp"
#include "landmark_file_writer.hpp"
#include "star_files.hpp"

namespace skelmar::builder {
namespace {

const std::string data_dir = SKELMAR_SOURCE_DIR "/tools/data";

// The magnitude-code examples of the star catalogue: Polaris 2.1 F8, Vega
// 0.1 A0, Sirius -1.6 A0, Canopus -0.9 F0; unknown classes code 0.
TEST(StarEncoding, MagnitudeCodesOfTheCatalogueExamples) {
    EXPECT_EQ(magnitude_code(21, spectral_class_code('F', '8')), 2148);
    EXPECT_EQ(magnitude_code(1, spectral_class_code('A', '0')), 130);
    EXPECT_EQ(magnitude_code(-16, spectral_class_code('A', '0')), -1630);
    EXPECT_EQ(magnitude_code(-9, spectral_class_code('F', '0')), -940);
    EXPECT_EQ(spectral_class_code('M', '?'), 70);
    EXPECT_EQ(spectral_class_code('N', '?'), 0);
    EXPECT_EQ(spectral_class_code('W', 'R'), 0);
}

// Cell numbering: records 1 to 72 cover 85 to 90 degrees north, 1225 to
// 1296 0 to 5 north, 1297 to 1368 0 to 5 south, 2521 to 2592 85 to 90 south.
TEST(StarEncoding, CellRecordsOfTheBands) {
    struct Case {
        double ra_deg, dec_deg;
        int32_t record;
    };
    const Case cases[] = {{0.1, 89.0, 1},    {359.9, 86.0, 72},  {0.1, 4.9, 1225},   {359.9, 0.1, 1296},
                          {0.1, -0.1, 1297}, {7.5, -3.0, 1298},  {0.1, -89.0, 2521}, {359.9, -85.1, 2592},
                          {12.0, 47.5, (17 - 9) * 72 + 2 + 1}};
    for (const Case& c : cases) EXPECT_EQ(star_cell_of(c.ra_deg * deg, c.dec_deg * deg), c.record) << c.ra_deg << " " << c.dec_deg;
}

class StarFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(load_star_catalogue("/usr/share/kstars/stars.dat", catalogue_, error)) << error;
    }
    std::vector<CatalogueStar> catalogue_;
    std::vector<CatalogueStar>* stars_ = &catalogue_;
};

// Sirius against the built-in catalogue's telling row (175807825,
// -29074848): the same star, B1950 at epoch 1990, within 4 arcseconds (the
// catalogues and the B1950 realisations differ by a few arcseconds; a wrong
// epoch, proper-motion sign or frame would be off by 12 arcseconds or far more).
TEST_F(StarFiles, SiriusAgreesWithTheBuiltInRow) {
    const CatalogueStar& sirius = stars_->front();  // the catalogue is sorted by brightness
    const double arcsec_units = arcsec * 1e8;
    const double cos_dec = std::cos(-29074848e-8);
    EXPECT_LT(std::fabs(sirius.ra_1e8 - 175807825.0) * cos_dec, 4 * arcsec_units);
    EXPECT_LT(std::fabs(sirius.dec_1e8 + 29074848.0), 4 * arcsec_units);
    EXPECT_EQ(sirius.magnitude_code / 100, -14);  // the catalogue's -1.44
}

// Every record of the cell file holds only stars of its own cell, brightest
// first, at most 426, and together the cells hold the whole catalogue.
TEST_F(StarFiles, CellFileHoldsEveryStarInItsCell) {
    const std::vector<uint8_t> file = encode_cell_star_file(*stars_);
    ASSERT_EQ(file.size(), 2592u * 5120u);
    std::size_t total = 0;
    for (int n = 1; n <= 2592; ++n) {
        const uint8_t* rec = &file[static_cast<std::size_t>(n - 1) * 5120];
        const int count = static_cast<int16_t>(rec[0] | (rec[1] << 8));
        ASSERT_GE(count, 0);
        ASSERT_LE(count, 426);
        total += static_cast<std::size_t>(count);
        int32_t previous_m10 = -100;
        for (int i = 0; i < count; ++i) {
            const uint8_t* e = rec + 2 + 12 * i;
            const int32_t ra = load_i32_le(e), dec = load_i32_le(e + 4), code = load_i32_le(e + 8);
            ASSERT_GE(ra, 0);
            ASSERT_LT(ra, 628318531);
            ASSERT_EQ(star_cell_of(ra * 1e-8, dec * 1e-8), n);
            const int32_t m10 = code / 100;
            ASSERT_GE(m10, previous_m10);
            previous_m10 = m10;
        }
    }
    EXPECT_EQ(total, stars_->size());
}

// The large star file: one logical record in the block format, four zones
// of at most 426 stars each, in the zone their position says.
TEST_F(StarFiles, LargeStarFileReadsAsFourZones) {
    const std::string path = ::testing::TempDir() + "/skelmar_large_stars.dat";
    ASSERT_TRUE(write_block_file(path, {encode_large_star_record(*stars_)}));
    std::ifstream in(path, std::ios::binary);
    BlockFormatReader reader(in);
    ASSERT_EQ(reader.start().status, BlockReadStatus::record);
    std::vector<uint8_t> record;
    ASSERT_EQ(reader.read_record(record).status, BlockReadStatus::record);
    std::vector<uint8_t> more;
    EXPECT_EQ(reader.read_record(more).status, BlockReadStatus::end_of_file);
    std::size_t at = 0;
    for (int zone = 1; zone <= 4; ++zone) {
        ASSERT_LE(at + 2, record.size());
        const int count = static_cast<int16_t>(record[at] | (record[at + 1] << 8));
        at += 2;
        EXPECT_EQ(count, 426) << zone;
        for (int i = 0; i < count; ++i, at += 12) {
            const int32_t ra = load_i32_le(&record[at]), dec = load_i32_le(&record[at + 4]);
            EXPECT_EQ(dec >= 0, zone <= 2);
            EXPECT_EQ(ra >= 0, zone % 2 == 1) << zone << " " << ra;
            EXPECT_LT(std::abs(ra), 314159266);
        }
    }
    EXPECT_EQ(at, record.size());
}

// The constants text read as the viewer reads it: 16 entries of 103 values
// (the integers where integers belong), the comet line after entries 15 and
// 16, and nothing after. Jupiter's pole comes out at the B1950 pole of the
// IAU reports of the 1980s, 268.00 and 64.50 degrees (Davies et al. 1983).
TEST(ConstantsFile, ReadsAsSixteenEntriesWithTheCometLines) {
    int counts[17] = {0};
    counts[5] = 5;
    counts[15] = counts[16] = 1;
    CometConstants comet;
    comet.spread_km = 40;
    comet.tail_km = 2000;
    comet.epoch_et = 1139000000.0;
    std::string text, error;
    std::vector<std::string> notes;
    ASSERT_TRUE(make_constants_text(data_dir, 920635525.0, counts, comet, text, notes, error)) << error;
    FreeFormatInput in("test.con", text);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const double ra = in.read_real().value, dec = in.read_real().value;
        const double a = in.read_real().value;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(in.read_real().ok());
        const ReadResult<int32_t> rings = in.read_integer();
        ASSERT_TRUE(rings.ok());
        EXPECT_LE(rings.value, 15);
        for (int i = 0; i < 15; ++i) ASSERT_TRUE(in.read_real().ok());
        const ReadResult<int32_t> sats = in.read_integer();
        ASSERT_TRUE(sats.ok());
        EXPECT_EQ(sats.value, counts[n]);
        for (int i = 0; i < 80; ++i) ASSERT_TRUE(in.read_real().ok());
        if (n == 5) {
            EXPECT_NEAR(ra, 268.00, 0.01);
            EXPECT_NEAR(dec, 64.50, 0.01);
            EXPECT_EQ(a, 71492.0);
            EXPECT_EQ(rings.value, 5);
        }
        if (n >= 15) {
            EXPECT_EQ(in.read_real().value, 40.0);
            EXPECT_EQ(in.read_real().value, 2000.0);
            for (int i = 0; i < 6; ++i) ASSERT_TRUE(in.read_integer().ok());
        }
    }
    EXPECT_EQ(in.read_text().status, ReadStatus::end_of_file);
}

// The landmark file read record by record as the viewer does: identifier,
// number, latitude, mark, longitude, radius; ended by identifier 0. The first
// record is Io's Loki Patera (13 N, 308.8 W, 202 km across).
TEST(LandmarkFile, RecordsReadInTheViewersLayout) {
    std::vector<LandmarkEntry> landmarks;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(load_landmarks(data_dir, 20.0, landmarks, notes, error)) << error;
    FreeFormatInput in("landmarks.txt", make_landmark_text(landmarks));
    int records = 0;
    for (;;) {
        const int32_t id = in.read_integer().value;
        const int32_t number = in.read_integer().value;
        const double lat = in.read_real().value;
        const std::string mark = in.read_text().value;
        const double lon = in.read_real().value;
        const ReadResult<double> radius = in.read_real();
        ASSERT_TRUE(radius.ok());
        if (id == 0) break;
        ++records;
        EXPECT_TRUE(mark == "W" || mark == "E");
        EXPECT_GE(number, 1);
        EXPECT_LE(std::fabs(lat), 90.0);
        EXPECT_LE(lon, 360.0);
        EXPECT_GT(radius.value, 0.0);
        if (records == 1) {
            EXPECT_EQ(id, 501);
            EXPECT_EQ(number, 1);
            EXPECT_EQ(lat, 13.0);
            EXPECT_EQ(mark, "W");
            EXPECT_EQ(lon, 308.8);
            EXPECT_EQ(radius.value, 101.0);
        }
    }
    EXPECT_EQ(records, static_cast<int>(landmarks.size()));
    EXPECT_GT(records, 90);
}

}  // namespace
}  // namespace skelmar::builder
