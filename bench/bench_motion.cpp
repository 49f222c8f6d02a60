// The cost of a test charge's motion: one Kepler orbit around a pole (e = 0.5), the release
// beside the example dipole until it hits the negative pole, and the same release among the
// ten poles of "two rows", each integrated to the reference accuracy; and the track that a
// picture draws after a minute of the orbit (the steps and their points), so that a frame's
// work for a long motion is known. The counters give the steps per motion.

#include "field/ChargeMotion.h"
#include "plot/PictureGeometry.h"
#include "plot/TestChargeLayer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr Extended Q = 1e-9L;
constexpr Extended M = 1e-3L;

// One orbit of a = 1 m, e = 0.5 around -1 C.
void BM_KeplerOrbit(benchmark::State& state)
{
    const TChargeMotion motion({TPol(0, 0, 0, -1)}, Q, M, {0.2L});
    const Extended mu = CoulombFactor * Q / M;
    const Extended period = 2 * std::numbers::pi_v<Extended> * std::sqrt(1 / mu);
    const TMotionState start{0, 0.5L, 0, 0, std::sqrt(mu * 3)};
    size_t steps = 0;
    for (auto _ : state) {
        const TMotionPath path = TraceMotion(motion, start, period);
        steps = path.States.size() - 1;
        benchmark::DoNotOptimize(path.States.back().X);
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_KeplerOrbit)->Unit(benchmark::kMicrosecond);

std::vector<TPol> TwoRows()
{
    std::vector<TPol> poles;
    for (int x = -4; x <= 4; x += 2) {
        poles.emplace_back(x, 2, 0, 1);
        poles.emplace_back(x, -2, 0, -1);
    }
    return poles;
}

void BM_ReleaseUntilItHits(benchmark::State& state)
{
    const std::vector<TPol> poles = state.range(0) == 2 ? std::vector<TPol>{TPol(1, 1, 0, 1), TPol(-2, 1, 0, -1)} : TwoRows();
    const TChargeMotion motion(poles, Q, M, {0.2L, 90, 60});
    const TMotionState start = state.range(0) == 2 ? TMotionState{0, -1, 0, 0, 0} : TMotionState{0, -3, 1, 0, 0};
    size_t steps = 0;
    for (auto _ : state) {
        const TMotionPath path = TraceMotion(motion, start, 10);
        steps = path.States.size() - 1;
        benchmark::DoNotOptimize(path.States.back().X);
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_ReleaseUntilItHits)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

// Counts what a frame hands to its target.
class TCountingSink : public TPictureSink {
public:
    void Rect(const TPictureRect&) override {}
    void Line(const TPictureLine& line) override { points += line.Points.size(); }
    void Disc(const TPictureDisc&) override {}
    void Dot(const TPictureDot&) override {}
    void Text(const TPictureText&) override {}
    size_t points = 0;
};

// The track of the orbit after a minute on the screen at the slowdown the clock chooses for
// it (about 20 orbits), as every frame of the animation emits it.
void BM_TrackOfAMinute(benchmark::State& state)
{
    const TChargeMotion motion({TPol(0, 0, 0, -1)}, Q, M, {0.2L});
    const Extended mu = CoulombFactor * Q / M;
    const Extended period = 2 * std::numbers::pi_v<Extended> * std::sqrt(1 / mu);
    TTestChargeTrack track;
    track.Passed = TraceMotion(motion, {0, 0.5L, 0, 0, std::sqrt(mu * 3)}, 20 * period).States;
    track.Now = track.Passed.back();
    track.Passed.pop_back();
    const TPixelMapping mapping{635, 440, 317, 220, 35};
    size_t points = 0;
    for (auto _ : state) {
        TCountingSink sink;
        EmitTestCharge(track, mapping, sink);
        points = sink.points;
    }
    state.counters["steps"] = double(track.Passed.size());
    state.counters["points"] = double(points);
}
BENCHMARK(BM_TrackOfAMinute)->Unit(benchmark::kMicrosecond);

} // namespace
