// The cost of one pole term of the field sum (SumField, as the tracer evaluates it: one square
// root and two divisions in extended precision, and the near test) against its floor, a loop
// that does nothing but one square root and two divisions per term on the same numbers. After
// the runs the program prints the ns per term of both and their ratio.

#include "support/run_benchmarks.h"
#include "support/scenes.h"

#include "field/PoleSnapshot.h"
#include "field/Vektor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPoles = 50;

// Points of the picture's region along a curve that keeps clear of the poles.
std::vector<TPos> SamplePoints(const PoleSnapshot& poles)
{
    std::vector<TPos> points;
    for (int i = 0; points.size() < 64; ++i) {
        TPos p;
        p.X = -8.5L + 0.271L * (i % 63);
        p.Y = -5.5L + 0.173L * (i % 64);
        if (!IsNearAnyPole(poles, p.X, p.Y, p.Z))
            points.push_back(p);
    }
    return points;
}

double poleTermNs = 0;
double floorNs = 0;

template <typename Body>
void Measure(benchmark::State& state, double& record, const Body& body)
{
    int64_t terms = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        terms += body();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    record = elapsed.count() / static_cast<double>(terms);
    state.SetItemsProcessed(terms);
    state.counters["ns_per_term"] = record;
}

void BM_PoleTerm(benchmark::State& state)
{
    TVecCalc model;
    BuildMixedScene(model, kPoles);
    const PoleSnapshot poles(model);
    const std::vector<TPos> points = SamplePoints(poles);
    Measure(state, poleTermNs, [&] {
        for (const TPos& p : points) {
            Extended ex;
            Extended ey;
            SumField(poles, p.X, p.Y, Extended(0), ex, ey);
            benchmark::DoNotOptimize(ex);
            benchmark::DoNotOptimize(ey);
        }
        return static_cast<int64_t>(points.size()) * poles.Count();
    });
}

// One square root and two divisions per term, on the squared distances and the products of
// displacement and charge of the same points and poles, summed as the field sum does.
void BM_PoleTermFloor(benchmark::State& state)
{
    TVecCalc model;
    BuildMixedScene(model, kPoles);
    const PoleSnapshot poles(model);
    const std::vector<TPos> points = SamplePoints(poles);
    struct Term {
        Extended squared, px, py;
    };
    std::vector<std::vector<Term>> terms;
    for (const TPos& p : points) {
        std::vector<Term>& row = terms.emplace_back();
        for (int32_t i = 0; i < poles.Count(); ++i) {
            const Extended dx = p.X - poles[i].X;
            const Extended dy = p.Y - poles[i].Y;
            row.push_back({SquaredSpaceDistance(dx, dy, -poles[i].Z), dx * poles[i].Charge, dy * poles[i].Charge});
        }
    }
    Measure(state, floorNs, [&] {
        for (const std::vector<Term>& row : terms) {
            Extended ex = 0;
            Extended ey = 0;
            for (const Term& t : row) {
                const Extended root = std::sqrt(t.squared);
                ex += t.px / root;
                ey += t.py / root;
            }
            benchmark::DoNotOptimize(ex);
            benchmark::DoNotOptimize(ey);
        }
        return static_cast<int64_t>(terms.size()) * poles.Count();
    });
}

BENCHMARK(BM_PoleTerm);
BENCHMARK(BM_PoleTermFloor);

} // namespace

int main(int argc, char** argv)
{
    if (!RunBenchmarks(argc, argv))
        return 1;
    if (poleTermNs > 0 && floorNs > 0)
        std::printf("\nPole term %.2f ns, floor (one sqrt, two divisions) %.2f ns: ratio %.2f\n", poleTermNs,
                    floorNs, poleTermNs / floorNs);
    return 0;
}
