// A whole-span event search, every kind, on the shipped missions with the
// most to find: Voyager 1 at Saturn (nine moons, rings, 36 hours) and
// Voyager 2 at Jupiter (five moons, two days), at the default 60 s step and
// at a fine 10 s step. The mission is loaded once; each iteration searches
// afresh (the ephemeris records stay cached as in the viewer).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "event_mission.hpp"
#include "event_search.hpp"

namespace skelmar::events {
namespace {

void whole_span(benchmark::State& bench, const std::string& control_file, double step_s) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(SKELMAR_BINARY_DIR) / "missions");
    auto m = load_event_mission(control_file);
    SearchRequest r;
    r.start_s = m->span_start();
    r.end_s = m->span_end();
    r.step_s = step_s;
    for (int32_t k = 0; k < event_kind_count; ++k) r.kinds.push_back(static_cast<EventKind>(k));
    std::size_t found = 0;
    for (auto _ : bench) {
        const std::vector<Event> events = search_events(*m, r);
        found = events.size();
        benchmark::DoNotOptimize(events.data());
    }
    bench.counters["events"] = static_cast<double>(found);
    bench.counters["span_h"] = (r.end_s - r.start_s) / 3600.0;
    std::filesystem::current_path(previous);
}

void BM_SaturnVoyager1WholeSpan(benchmark::State& s) { whole_span(s, "v1s.ctr", 60.0); }
void BM_SaturnVoyager1WholeSpanStep10s(benchmark::State& s) { whole_span(s, "v1s.ctr", 10.0); }
void BM_JupiterVoyager2TwoDays(benchmark::State& s) { whole_span(s, "v2j.ctr", 60.0); }
void BM_NeptuneVoyager2WholeSpan(benchmark::State& s) { whole_span(s, "v2n.ctr", 60.0); }

BENCHMARK(BM_SaturnVoyager1WholeSpan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturnVoyager1WholeSpanStep10s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JupiterVoyager2TwoDays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeptuneVoyager2WholeSpan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skelmar::events
