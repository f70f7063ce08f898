// get_body_position for the common case of the main cycle (time stepped
// forward through a mission span: same record, same or next interval) and
// for a record change (a record read from the file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ephemeris/body_position.hpp"
#include "ephemeris/planet_ephemeris_writer.hpp"
#include "ephemeris/satellite_ephemeris_writer.hpp"
#include "ephemeris/spacecraft_ephemeris_writer.hpp"

namespace skelmar {
namespace {

constexpr double day_s = 86400.0;
constexpr double start_s = 1.25e9;  // ephemeris seconds, August 1989
constexpr double step_s = 60.0;     // a one-minute time step

// Ephemeris files of a ten-day encounter in a scratch folder: planet records
// of one day with hourly samples, four satellites with records of one day and
// 30-minute samples, a spacecraft table of 480 samples.
class MissionFiles {
public:
    MissionFiles() {
        folder_ = std::filesystem::temp_directory_path() / ("skelmar_ephemeris_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::vector<PlanetRecord> planet;
        for (int d = 0; d < 10; ++d) {
            PlanetRecord r{start_s + d * day_s, {}};
            for (int h = 0; h <= 24; ++h) {
                const double a = 1.0e-7 * (d * day_s + h * 3600.0);
                r.samples.push_back({h * 3600.0, {7.4e8 * std::cos(a), 7.4e8 * std::sin(a), 1.0e7}});
            }
            planet.push_back(r);
        }
        write_planet_ephemeris(file("planet"), start_s, 1.0 / day_s, planet);
        write_planet_ephemeris(file("earth"), start_s, 1.0 / day_s, planet);

        std::vector<SatelliteSeries> satellites;
        for (int j = 1; j <= 4; ++j) {
            SatelliteSeries s{500 + j, 1.0 / day_s, {}};
            for (int d = 0; d < 10; ++d) {
                SatelliteRecord r{start_s + d * day_s, {}};
                for (int i = 0; i <= 48; ++i) {
                    const float a = 1.0e-5f * static_cast<float>(j * (d * day_s + i * 1800.0));
                    r.samples.push_back({i * 1800.0f, {4.0e5f * j * std::cos(a), 4.0e5f * j * std::sin(a), 0.0f}});
                }
                s.records.push_back(r);
            }
            satellites.push_back(s);
        }
        write_satellite_ephemeris(file("satellites"), start_s, start_s + 10 * day_s, satellites);

        std::vector<float> times;
        std::vector<Vec3f> positions;
        for (int i = 0; i < 480; ++i) {
            times.push_back(1800.0f * i);
            positions.push_back({-5.0e6f + 1.0e4f * i, 2.0e5f, 1.0e4f});
        }
        write_spacecraft_ephemeris(file("spacecraft"), start_s, times, positions);
    }
    ~MissionFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string file(const char* name) const { return (folder_ / name).string(); }

    void open(EphemerisState& state) const {
        state.earth_file_name = file("earth");
        state.planet_file_name = file("planet");
        state.satellite_file_name = file("satellites");
        double time = 0;
        open_spacecraft_ephemeris(state, file("spacecraft"), time);
        open_satellite_ephemeris(state);
    }

private:
    std::filesystem::path folder_;
};

const MissionFiles& mission() {
    static const MissionFiles files;
    return files;
}

// Time stepped by one minute, forward through one day (within one record),
// then back to its start: the main cycle's common case.
void stepping(benchmark::State& bench, int32_t identifier) {
    EphemerisState state;
    mission().open(state);
    Vec3d r{};
    double t = start_s + 3 * day_s;
    for (auto _ : bench) {
        get_body_position(state, identifier, t, r);
        benchmark::DoNotOptimize(r);
        t += step_s;
        if (t >= start_s + 4 * day_s - step_s) t = start_s + 3 * day_s;
    }
}

void BM_PlanetStepping(benchmark::State& bench) { stepping(bench, 5); }
void BM_SatelliteStepping(benchmark::State& bench) { stepping(bench, 503); }
void BM_SpacecraftStepping(benchmark::State& bench) { stepping(bench, 1000); }

// One pass of the main cycle's ephemeris stage: central body, Earth, Moon,
// spacecraft and four satellites, at a time stepped by one minute.
void BM_EphemerisStageStepping(benchmark::State& bench) {
    EphemerisState state;
    mission().open(state);
    Vec3d r{};
    double t = start_s + 3 * day_s;
    for (auto _ : bench) {
        for (int32_t id : {5, 3, 301, 1000, 501, 502, 503, 504}) {
            get_body_position(state, id, t, r);
            benchmark::DoNotOptimize(r);
        }
        t += step_s;
        if (t >= start_s + 4 * day_s - step_s) t = start_s + 3 * day_s;
    }
}

// Every request in another record: one 4096-byte record read per call.
void BM_PlanetRecordChange(benchmark::State& bench) {
    EphemerisState state;
    mission().open(state);
    Vec3d r{};
    bool second = false;
    for (auto _ : bench) {
        get_body_position(state, 5, start_s + (second ? 5.5 : 4.5) * day_s, r);
        benchmark::DoNotOptimize(r);
        second = !second;
    }
}

// The same for a satellite (a 2048-byte record).
void BM_SatelliteRecordChange(benchmark::State& bench) {
    EphemerisState state;
    mission().open(state);
    Vec3d r{};
    bool second = false;
    for (auto _ : bench) {
        get_body_position(state, 502, start_s + (second ? 5.5 : 4.5) * day_s, r);
        benchmark::DoNotOptimize(r);
        second = !second;
    }
}

BENCHMARK(BM_PlanetStepping);
BENCHMARK(BM_SatelliteStepping);
BENCHMARK(BM_SpacecraftStepping);
BENCHMARK(BM_EphemerisStageStepping);
BENCHMARK(BM_PlanetRecordChange);
BENCHMARK(BM_SatelliteRecordChange);

}  // namespace
}  // namespace skelmar
