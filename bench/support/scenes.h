#pragma once

#include "field/Vektor.h"

#include <cmath>
#include <vector>

// Fixed pole sets shared by the benchmarks and the tools. The builders append to the model's
// pole set directly (not through AddPol, whose duplicate test looks at the global model), so
// they work on any TVecCalc, global or not. Every call builds exactly the same poles.

// +1 at (1, 1, 0) and -1 at (-2, 1, 0): the main window's example.
inline void BuildExampleScene(TVecCalc& model)
{
    model.Pols.Add(new TPol(1, 1, 0, 1));
    model.Pols.Add(new TPol(-2, 1, 0, -1));
}

namespace scenes {

constexpr long double kHalfWidth = 8;  // |x| <= 8
constexpr long double kHalfHeight = 5; // |y| <= 5
constexpr long double kMinSpacing = 0.5L;

// The additive recurrence of the plastic number (the "R2" sequence): well spread points in
// the unit square without any random generator.
constexpr long double kStepX = 0.75487766624669276005L;
constexpr long double kStepY = 0.56984029099805326591L;

inline long double Frac(long double v) { return v - std::floor(v); }

// Rounded to hundredths so the coordinates read well in a debugger.
inline long double Hundredths(long double v) { return std::round(v * 100) / 100; }

} // namespace scenes

// poleCount poles in the plane z = 0 with charges of alternating sign (+, -, +, ...) and
// magnitudes 1, 1.5, 2 in turn, spread over |x| <= 8, |y| <= 5, no two closer than 0.5.
// Positions come from a low-discrepancy sequence, so the scene is the same on every run.
inline void BuildMixedScene(TVecCalc& model, int poleCount)
{
    using namespace scenes;
    std::vector<TPol*> placed;
    // The sequence fills the area densely, so candidates run out only for far more poles
    // than fit at the spacing (several hundred); the bound keeps the loop finite even then.
    const long long maxCandidates = 1000LL + 100LL * (poleCount > 0 ? poleCount : 0);
    for (long long n = 1; static_cast<int>(placed.size()) < poleCount && n <= maxCandidates; ++n) {
        const long double x = Hundredths((2 * Frac(0.5L + n * kStepX) - 1) * kHalfWidth);
        const long double y = Hundredths((2 * Frac(0.5L + n * kStepY) - 1) * kHalfHeight);
        bool free = true;
        for (const TPol* p : placed)
            if (std::hypot(p->X - x, p->Y - y) < kMinSpacing) {
                free = false;
                break;
            }
        if (!free)
            continue;
        const int i = static_cast<int>(placed.size());
        const long double magnitude = 1 + 0.5L * (i % 3);
        auto* pole = new TPol(x, y, 0, i % 2 == 0 ? magnitude : -magnitude);
        placed.push_back(pole);
        model.Pols.Add(pole);
    }
}

// The scene of a benchmark argument: the example for 2 poles, else a mixed scene of poles.
inline void BuildSceneWithPoles(TVecCalc& model, int poles)
{
    if (poles == 2)
        BuildExampleScene(model);
    else
        BuildMixedScene(model, poles);
}

// poleCount poles of alternating sign (+1, -1, ...) on a square grid of spacing 0.15 centred
// on the origin, row by row: the dense scenes at the scene file's limit of 10000 poles.
inline void BuildPoleGrid(TVecCalc& model, int poleCount, long double charge = 1, bool alternating = true)
{
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<long double>(poleCount > 0 ? poleCount : 0))));
    for (int i = 0; i < poleCount; ++i) {
        const long double x = (i % side - (side - 1) / 2.0L) * 0.15L;
        const long double y = (i / side - (side - 1) / 2.0L) * 0.15L;
        model.Pols.Add(new TPol(x, y, 0, alternating && i % 2 == 1 ? -charge : charge));
    }
}
