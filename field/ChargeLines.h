#pragma once

// Field lines in proportion to charge: the trace of TVecCalc::TraceFieldLines with
// LinesByCharge set.
//
// The pole of the largest |q| has L lines, every other pole round(L |q| / |q|max), at least
// one; a pole of charge 0 has none. A positive pole starts its lines on the start circle at
// equal angles. Where the net charge Q is negative, round(L |Q| / |q|max) lines arrive from
// far away: they are traced backward, against the field, from the start circles of the
// negative poles (see TraceLinesByCharge for the rule of their start angles). Where Q is
// positive, the lines that leave for far away are the forward lines that do not come back.
//
// A line that leaves the traced region is followed outside it with a longer step, until it
// comes back (and is drawn again from there), runs into a pole, or is far away for good.
// A line that comes within one step (plus the near distance) of a pole it runs into, heading
// into it, ends at the pole's centre.

#include "field/TraceBounds.h"
#include "field/Vektor.h"

#include <cstdint>
#include <vector>

// Where a line starts or ends when that is not a pole.
inline constexpr int32_t FarAwayEnd = -1; // far away: beyond every return
inline constexpr int32_t OpenEnd = -2;    // it stands still, runs out of budget or into a pole it cannot end in

struct TChargeLine {
    int32_t From = OpenEnd; // the pole it starts in (index in list order), or FarAwayEnd
    int32_t To = OpenEnd;   // the pole it ends in, FarAwayEnd or OpenEnd
    // The pieces of the line inside the traced region, in the direction of the field; every
    // piece has at least two points.
    std::vector<std::vector<Extended>> X;
    std::vector<std::vector<Extended>> Y;
};

// The lines of one entry of LinesX: those that start at a positive pole, or those that
// arrive from far away at a negative one.
struct TChargeLineGroup {
    int32_t Pole = 0; // index in list order
    std::vector<TChargeLine> Lines;
};

// The lines a pole of the given charge starts or receives when the largest |q| of the pole
// set is maxCharge: round(lineCount |q| / maxCharge), at least 1 and at most lineCount; none
// for a charge of 0 or a lineCount of 0 or below.
int32_t LinesForCharge(Extended charge, Extended maxCharge, int32_t lineCount);

// The lines of the model's poles, at its StepSize and ArraySize, in the region of the bounds,
// in the order of LinesX (see TVecCalc::TraceFieldLines). Where the net charge is negative,
// the lines from far away are shared among the negative poles by what each still lacks of its
// round(L |q| / |q|max) after the forward lines that arrive at it (by charge when none lacks
// any). Their start angles at a pole: backward traces from the start circle at the pole's
// equal angles, together with the directions the forward lines arrive from, mark which
// directions lead far away; the edges of these arcs are found by bisection, and the pole's
// share of lines is set at equal spacing along the arcs (at the pole's own equal angles when
// every direction leads far away). A backward line that does not get far away (it reaches a
// positive pole, so it is there as a forward line already) is dropped.
// Throws std::bad_alloc when the lines do not fit into memory. `shortened`, when given, tells
// whether the budget of the call (TraceBudget.h) took lines away or cut some.
std::vector<TChargeLineGroup> TraceLinesByCharge(TVecCalc& model, int32_t lineCount,
                                                 Extended startRadius, const TTraceBounds& bounds, bool* shortened = nullptr);

// The pieces of the groups' lines as the entries of LinesX and LinesY.
void StoreLinesByCharge(const std::vector<TChargeLineGroup>& groups, TLines& xs, TLines& ys);

// TraceLinesByCharge into the model's LinesX and LinesY, all lines or none; a shortage of
// memory is thrown as TFieldLinesMemoryError.
void TraceFieldLinesByCharge(TVecCalc& model, int32_t lineCount, Extended startRadius,
                             const TTraceBounds& bounds);
