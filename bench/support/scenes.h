#pragma once

#include "field/Vektor.h"

// Fixed pole sets shared by the benchmarks. The builders append to the model's pole set
// directly (not through AddPol, whose duplicate test looks at the global model), so they work
// on any TVecCalc, global or not. Every call builds exactly the same poles.

// +1 at (1, 1, 0) and -1 at (-2, 1, 0): the main window's example.
void BuildExampleScene(TVecCalc& model);

// poleCount poles in the plane z = 0 with charges of alternating sign (+, -, +, ...) and
// magnitudes 1, 1.5, 2 in turn, spread over |x| <= 8, |y| <= 5, no two closer than 0.5.
// Positions come from a low-discrepancy sequence, so the scene is the same on every run.
void BuildMixedScene(TVecCalc& model, int poleCount);

// The scene of a benchmark argument: the example for 2 poles, else a mixed scene of poles.
void BuildSceneWithPoles(TVecCalc& model, int poles);
