// CalcField of the model against the step-by-step baseline, for 2 (the example), 10 and 100
// poles, over a fixed set of sample points that lie clear of every pole. The baseline repeats
// the near test over all poles for every term, so its cost grows as N^2 against the model's N.
// After the runs the program prints the ratio baseline / model for each pole count.
//
// The main window's read-out at the pointer (ReadoutAt: one sum per component) against the
// read-out formed pole by pole (each pole's FieldComponent, whose near test looks at every
// pole), for 50, 1000 and 10000 poles on a grid.

#include "support/literal_field.h"
#include "support/run_benchmarks.h"
#include "support/scenes.h"

#include "support/pole_by_pole_readout.h"

#include "field/Readout.h"
#include "field/Vektor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// A 9 x 7 grid over the picture's region, shifted off the integer points, without the points
// that come within 0.05 of a pole.
std::vector<TVector> SamplePoints(TVecCalc& model)
{
    std::vector<TVector> samples;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 7; ++j) {
            TVector v;
            v.X = -8.63L + 2.11L * i;
            v.Y = -5.77L + 1.87L * j;
            bool clear = true;
            for (int32_t p = 0; p < model.Count(); ++p)
                if (std::hypot(v.X - model.Pols[p]->X, v.Y - model.Pols[p]->Y) < 0.05L)
                    clear = false;
            if (clear)
                samples.push_back(v);
        }
    return samples;
}

// Wall time per CalcField of the last run of each benchmark, for the summary.
std::map<int, double> modelNanoseconds;
std::map<int, double> literalNanoseconds;

template <typename Evaluate>
void RunCalcField(benchmark::State& state, Evaluate evaluate, std::map<int, double>& record)
{
    const int poles = static_cast<int>(state.range(0));
    TVecCalc model;
    BuildSceneWithPoles(model, poles);
    std::vector<TVector> samples = SamplePoints(model);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (TVector& sample : samples) {
            evaluate(model, sample);
            benchmark::DoNotOptimize(sample.Ex);
            benchmark::DoNotOptimize(sample.Ey);
        }
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;

    const auto evaluations = static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(samples.size());
    state.SetItemsProcessed(evaluations);
    state.counters["poles"] = model.Count();
    state.counters["points"] = static_cast<double>(samples.size());
    record[poles] = elapsed.count() / static_cast<double>(evaluations);
}

void BM_CalcField_Model(benchmark::State& state)
{
    RunCalcField(
        state, [](TVecCalc& model, TVector& sample) { model.CalcField(sample); }, modelNanoseconds);
}

void BM_CalcField_Literal(benchmark::State& state)
{
    RunCalcField(
        state, [](TVecCalc& model, TVector& sample) { literal::CalcField(model, sample); },
        literalNanoseconds);
}

BENCHMARK(BM_CalcField_Model)->Arg(2)->Arg(10)->Arg(100);
BENCHMARK(BM_CalcField_Literal)->Arg(2)->Arg(10)->Arg(100);

std::map<int, double> readoutMicroseconds;
std::map<int, double> poleByPoleMicroseconds;

template <typename Read>
void RunReadout(benchmark::State& state, Read read, std::map<int, double>& record)
{
    const int poles = static_cast<int>(state.range(0));
    TVecCalc model;
    BuildPoleGrid(model, poles);
    TPos point; // between the grid's poles, as a pointer over the picture would be
    point.X = 0.031L;
    point.Y = -0.047L;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const TReadout reading = read(model, point);
        benchmark::DoNotOptimize(reading);
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    record[poles] = elapsed.count() / static_cast<double>(state.iterations());
}

void BM_Readout(benchmark::State& state)
{
    RunReadout(
        state, [](TVecCalc& model, const TPos& point) { return ReadoutAt(model, point); },
        readoutMicroseconds);
}

void BM_ReadoutPoleByPole(benchmark::State& state)
{
    RunReadout(state, ReadoutPoleByPole, poleByPoleMicroseconds);
}

BENCHMARK(BM_Readout)->Arg(50)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadoutPoleByPole)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!RunBenchmarks(argc, argv))
        return 1;

    std::printf("\nCalcField, ns per evaluation     model    baseline   baseline/model\n");
    for (const auto& [poles, model] : modelNanoseconds) {
        const auto literal = literalNanoseconds.find(poles);
        if (literal == literalNanoseconds.end())
            continue;
        std::printf("%4d poles                  %10.1f %11.1f %12.1f\n", poles, model, literal->second,
                    literal->second / model);
    }

    std::printf("\nRead-out, us per pointer move   one sum   pole by pole   pole by pole / one sum\n");
    for (const auto& [poles, once] : readoutMicroseconds) {
        const auto byPole = poleByPoleMicroseconds.find(poles);
        if (byPole == poleByPoleMicroseconds.end())
            std::printf("%5d poles                  %9.1f\n", poles, once);
        else
            std::printf("%5d poles                  %9.1f %14.1f %14.1f\n", poles, once, byPole->second,
                        byPole->second / once);
    }
    return 0;
}
