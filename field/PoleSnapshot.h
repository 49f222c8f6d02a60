#pragma once

// The poles of a model copied for the worker threads, and the sums over such a copy.

#include "field/FieldSum.h"
#include "field/PlanePoles.h"
#include "field/PoleLanes.h"
#include "field/Vektor.h"

#include <cmath>
#include <vector>

// A copy of the poles, read by the worker threads of the tracer and of the equipotentials.
// It also holds them packed for the sums in the plane z = 0 (TPlanePole), where every pole
// can be packed without changing a bit, and in lanes of doubles for the drafts' sums there.
class PoleSnapshot {
public:
    explicit PoleSnapshot(TVecCalc& model)
    {
        const PoleSetView view(model);
        poles_.reserve(static_cast<size_t>(view.Count()));
        for (int32_t i = 0; i < view.Count(); ++i)
            poles_.push_back(view[i]);
        plane_ = PackForThePlane(poles_);
        lanes_ = TPoleLanes<double>(poles_);
    }
    int32_t Count() const { return static_cast<int32_t>(poles_.size()); }
    const std::vector<TPol>& Poles() const { return poles_; }
    const TPol& operator[](int32_t i) const { return poles_[static_cast<size_t>(i)]; }
    // Empty when a pole cannot be packed exactly (or there are none).
    const std::vector<TPlanePole>& Plane() const { return plane_; }
    // Not usable when a pole lies beyond the lanes' range (or there are none).
    const TPoleLanes<double>& Lanes() const { return lanes_; }

private:
    std::vector<TPol> poles_;
    std::vector<TPlanePole> plane_;
    TPoleLanes<double> lanes_;
};

// SumField and SumPotential of the snapshot. In the plane z = 0 and with the poles packed they
// run the same arithmetic in the same order on the packed values (the same bits), and each term
// loads no extended number from memory, the slowest part of the term before. Near a pole they
// leave it to the sums over the poles themselves.
inline void SumField(const PoleSnapshot& poles, Extended x, Extended y, Extended z, Extended& ex, Extended& ey)
{
    if (z == 0 && !poles.Plane().empty() && SumFieldClearOfPoles(poles.Plane(), x, y, ex, ey))
        return;
    SumField<PoleSnapshot>(poles, x, y, z, ex, ey);
}

inline Extended SumPotential(const PoleSnapshot& poles, Extended x, Extended y, Extended z)
{
    if (z == 0 && !poles.Plane().empty()) {
        const Extended v = PotentialClearOfPoles(poles.Plane(), x, y);
        if (!std::isnan(v))
            return v;
    }
    return SumPotential<PoleSnapshot>(poles, x, y, z);
}

// The sums of a draft at (x, y, 0), in double precision over the lanes: within a few units in
// the 16th digit of SumField and SumPotential, and several times cheaper. Near a pole, or
// with poles beyond the lanes' range, they are those sums rounded to double.
inline void DraftField(const PoleSnapshot& poles, double x, double y, double& ex, double& ey)
{
    if (poles.Lanes().Usable() && poles.Lanes().Field(x, y, ex, ey))
        return;
    Extended fx;
    Extended fy;
    SumField(poles, Extended(x), Extended(y), Extended(0), fx, fy);
    ex = static_cast<double>(fx);
    ey = static_cast<double>(fy);
}

// DraftField at N points at once (two to TPoleLanes::MaxPointsAtOnce): the same bits as
// DraftField at each.
template <int N>
void DraftFieldAt(const PoleSnapshot& poles, const double (&x)[N], const double (&y)[N], double (&ex)[N],
                  double (&ey)[N])
{
    bool clear[N] = {};
    if (poles.Lanes().Usable())
        poles.Lanes().FieldAt<N>(x, y, ex, ey, clear);
    for (int p = 0; p < N; ++p)
        if (!clear[p])
            DraftField(poles, x[p], y[p], ex[p], ey[p]);
}

// DraftPotential and, in the same pass over the lanes, the magnitude of the field there (as
// CalcField gives it, without the Coulomb factor), all in double: NaN near a pole.
inline double DraftPotentialAndField(const PoleSnapshot& poles, double x, double y, double& field)
{
    double sum;
    double ex;
    double ey;
    if (poles.Lanes().Usable() && poles.Lanes().PotentialAndField(x, y, sum, ex, ey)) {
        field = std::sqrt(ex * ex + ey * ey);
        return static_cast<double>(CoulombFactor) * sum;
    }
    Extended fx;
    Extended fy;
    SumField(poles, Extended(x), Extended(y), Extended(0), fx, fy);
    field = static_cast<double>(std::sqrt(fx * fx + fy * fy));
    return static_cast<double>(SumPotential(poles, Extended(x), Extended(y), Extended(0)));
}

inline Extended DraftPotential(const PoleSnapshot& poles, Extended x, Extended y)
{
    double sum;
    if (poles.Lanes().Usable() && poles.Lanes().Potential(static_cast<double>(x), static_cast<double>(y), sum))
        return CoulombFactor * Extended(sum);
    return SumPotential(poles, x, y, Extended(0));
}
