/*
 * Traces field lines one after another with fixed fourth-order Runge-Kutta steps in extended
 * precision. TraceFieldLines sizes the output and starts a ring of lines round each positive pole;
 * TraceLine then asks SlopeAt for the field's direction four times per step. Every pole's
 * contribution repeats the near test over the poles, so the work per sample grows with the square
 * of their number. NaN is the stop signal: it arises near a pole or where the field vanishes,
 * passes through the sums and ends the line.
 */
#include "support/literal_field.h"

#include "field/TraceBudget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace literal {

namespace {

constexpr Extended NearDistance = 0.01L;
constexpr Extended TwoPi = 6.283185307179586477L;
constexpr int32_t GrowthStep = 50;
constexpr Extended StallLimit = 1e-10L;

bool Near(TVecCalc& model, const TPos& point)
{
    for (int32_t i = 0; i < model.Count(); ++i)
        if (Distance(point, *model.Pols[i]) <= NearDistance)
            return true;
    return false;
}

// Dividing by the magnitude makes the step independent of the field's strength. A zero field has
// no direction, so it gives NaN instead of a division by zero.
Extended Norm(const TVector& v, Extended component)
{
    const Extended m = sqrtl((v.Ex * v.Ex + v.Ey * v.Ey) + v.Ez * v.Ez);
    if (m == 0 || std::isnan(m))
        return std::numeric_limits<Extended>::quiet_NaN();
    return component / m;
}

struct Slope {
    Extended x;
    Extended y;
};

Slope SlopeAt(TVecCalc& model, TVector& sample, Extended x, Extended y)
{
    sample.X = x;
    sample.Y = y;
    CalcField(model, sample);
    return {Norm(sample, sample.Ex), Norm(sample, sample.Ey)};
}

// xs and ys must hold at least one element on entry, since index 0 is written before any size
// check.
void TraceLine(TVecCalc& model, TVector& sample, Extended h, Extended boundX, Extended boundY,
               int32_t pointCap, Extended x, Extended y, std::vector<Extended>& xs,
               std::vector<Extended>& ys)
{
    for (int32_t k = 0;; ++k) {
        xs[static_cast<size_t>(k)] = x;
        ys[static_cast<size_t>(k)] = y;
        const Slope k1 = SlopeAt(model, sample, x, y);
        const Slope k2 = SlopeAt(model, sample, x + (h / 2) * k1.x, y + (h / 2) * k1.y);
        const Slope k3 = SlopeAt(model, sample, x + (h / 2) * k2.x, y + (h / 2) * k2.y);
        const Slope k4 = SlopeAt(model, sample, x + h * k3.x, y + h * k3.y);
        const Extended nx = x + (h / 6) * (k1.x + 2 * k2.x + 2 * k3.x + k4.x);
        const Extended ny = y + (h / 6) * (k1.y + 2 * k2.y + 2 * k3.y + k4.y);

        // Grows before the next pass writes index k + 1: with 500 elements, k = 499 extends them
        // to 550.
        if (static_cast<size_t>(k) == xs.size() - 1) {
            xs.resize(xs.size() + GrowthStep);
            ys.resize(ys.size() + GrowthStep);
        }

        // NaN needs its own test because its comparisons with the bounds are false.
        bool stop = std::isnan(nx) || std::isnan(ny) || std::fabs(nx) > boundX || std::fabs(ny) > boundY;
        if (!stop && k > 500) {
            const size_t before = static_cast<size_t>(k - 1);
            stop = (std::fabs(xs[before]) - std::fabs(nx)) < StallLimit
                   && (std::fabs(ys[before]) - std::fabs(ny)) < StallLimit;
        }
        // Keeps points 0 to k - 1, dropping the one just stored; a stop at k = 0 leaves an empty
        // line. The cap below keeps point k.
        if (stop) {
            xs.resize(static_cast<size_t>(k));
            ys.resize(static_cast<size_t>(k));
            return;
        }
        if (k + 1 >= pointCap) {
            xs.resize(static_cast<size_t>(k + 1));
            ys.resize(static_cast<size_t>(k + 1));
            return;
        }
        x = nx;
        y = ny;
    }
}

} // namespace

Extended Distance(const TPos& a, const TPos& b)
{
    return sqrtl(((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y)) + (a.Z - b.Z) * (a.Z - b.Z));
}

// Selector 1 gives x, 2 gives y, any other value 0. Being near any pole, not just this one, yields
// NaN. With displacement (3, 4, 0) and charge 1, d2 is 25 and the x component 3 / 125 = 0.024.
Extended FieldComponent(TVecCalc& model, const TPol& pole, const TPos& point, uint8_t selector)
{
    if (Near(model, point))
        return std::numeric_limits<Extended>::quiet_NaN();
    const Extended d2 = ((point.X - pole.X) * (point.X - pole.X) + (point.Y - pole.Y) * (point.Y - pole.Y))
                        + (point.Z - pole.Z) * (point.Z - pole.Z);
    Extended displacement = 0;
    if (selector == 1)
        displacement = point.X - pole.X;
    else if (selector == 2)
        displacement = point.Y - pole.Y;
    return (displacement * pole.Charge) / powl(d2, 1.5L);
}

void CalcField(TVecCalc& model, TVector& sample)
{
    sample.Ex = 0;
    sample.Ey = 0;
    for (int32_t i = 0; i < model.Count(); ++i) {
        sample.Ex += FieldComponent(model, *model.Pols[i], sample, 1);
        sample.Ey += FieldComponent(model, *model.Pols[i], sample, 2);
    }
}

void TraceFieldLines(TVecCalc& model, int32_t lineCount, Extended startRadius, const TTraceBounds& bounds,
                     TLines& linesX, TLines& linesY)
{
    const Extended h = model.StepSize;
    int64_t n = 0;
    for (int32_t i = 0; i < model.Count(); ++i)
        if (model.Pols[i]->Charge > 0)
            ++n;
    // The baseline is cut where the model is, so that it ends too.
    const int32_t lines = TracedLinesPerPole(lineCount, n, model.Count());
    // The 64-bit n keeps the product from overflowing 32 bits. The clamp below lifts an ArraySize
    // under 1 to the one element TraceLine needs.
    const int32_t pointCap = TracePointCapPerLine(n * lines, model.Count());
    const int32_t capacity = std::clamp(model.ArraySize, 1, pointCap);

    const std::vector<std::vector<Extended>> poleLines(static_cast<size_t>(lines),
                                                       std::vector<Extended>(static_cast<size_t>(capacity)));
    linesX.assign(static_cast<size_t>(n), poleLines);
    linesY.assign(static_cast<size_t>(n), poleLines);

    TVector sample;
    size_t i = 0;
    for (int32_t p = 0; p < model.Count(); ++p) {
        const TPol& pole = *model.Pols[p];
        if (!(pole.Charge > 0))
            continue;
        for (int32_t j = 0; j < lines; ++j) {
            // Four lines start at quarter turns: the first at +x, the last at +y.
            const Extended a = (TwoPi / lines) * (j + 1);
            TraceLine(model, sample, h, 2 * static_cast<Extended>(bounds.RangeX), 2 * static_cast<Extended>(bounds.RangeY),
                      pointCap, pole.X + startRadius * sinl(a), pole.Y + startRadius * cosl(a),
                      linesX[i][static_cast<size_t>(j)], linesY[i][static_cast<size_t>(j)]);
        }
        // Counts positive poles only, matching the rows sized by n.
        ++i;
    }
}

} // namespace literal
