// The cost of the measuring tools in a picture of the designed size (635 x 440 at scale 35):
// the search for the field's zeros over the visible region and the trace of one labelled
// level, for 2 (the example dipole), 10 and 100 poles on a ring; and, for comparison, the
// redraw of the plain picture with the default layers of the same scene.

#include "field/FieldZeros.h"
#include "field/LevelThroughPoint.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr Extended Scale = 35;
const TFieldZeroSearch Picture{-9.07L, 9.07L, -6.29L, 6.29L, 8 / Scale, 0.5L / Scale};
const TLevelRegion Region{-9.2L, 9.2L, -6.4L, 6.4L, 2 / Scale, 0.001L / Scale};

std::vector<TPol> Scene(int64_t poles)
{
    if (poles == 2)
        return {TPol(1, 1, 0, 1e-9L), TPol(-2, 1, 0, -1e-9L)};
    std::vector<TPol> ring;
    for (int64_t i = 0; i < poles; ++i) {
        const Extended angle = 2 * std::numbers::pi_v<Extended> * Extended(i) / Extended(poles);
        ring.emplace_back(4 * std::cos(angle), 4 * std::sin(angle), 0, i % 2 == 0 ? 1e-9L : -1e-9L);
    }
    return ring;
}

void FieldZerosOfThePicture(benchmark::State& state)
{
    const std::vector<TPol> poles = Scene(state.range(0));
    size_t found = 0;
    for (auto _ : state)
        found = FindFieldZeros(poles, Picture).size();
    state.counters["zeros"] = double(found);
}
BENCHMARK(FieldZerosOfThePicture)->Arg(2)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void LevelThroughAPoint(benchmark::State& state)
{
    const std::vector<TPol> poles = Scene(state.range(0));
    size_t vertices = 0;
    for (auto _ : state)
        vertices = TraceLevelThrough(poles, 0.3L, 0.2L, Region).X.size();
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(LevelThroughAPoint)->Arg(2)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
