#pragma once

// The measuring tools placed on the picture, as plain values in world units (m) and coulombs:
// probes (the field and the potential at a point), voltmeters (the voltage from A to B and
// the work on a charge moved along it) and labelled levels (the equipotential through a
// point). The scene holds them with its poles; the picture draws them from these values.

#include "platform/base/Extended.h"

#include <cmath>
#include <vector>

struct TToolPoint {
    Extended X = 0;
    Extended Y = 0;
};

struct TVoltmeter {
    TToolPoint A;
    TToolPoint B;
    Extended Charge = 1e-9L; // the test charge of W = q U, in C
};

struct TMeasureTools {
    std::vector<TToolPoint> Probes;
    std::vector<TVoltmeter> Voltmeters;
    std::vector<TToolPoint> Levels;

    bool Empty() const { return Probes.empty() && Voltmeters.empty() && Levels.empty(); }
};

// Equal in every bit that counts: the same values, a NaN equal to a NaN.
inline bool SameToolValue(Extended a, Extended b)
{
    return a == b ? std::signbit(a) == std::signbit(b) : (std::isnan(a) && std::isnan(b));
}

inline bool SameToolPoint(const TToolPoint& a, const TToolPoint& b)
{
    return SameToolValue(a.X, b.X) && SameToolValue(a.Y, b.Y);
}

inline bool SameTools(const TMeasureTools& a, const TMeasureTools& b)
{
    const auto samePoints = [](const std::vector<TToolPoint>& p, const std::vector<TToolPoint>& q) {
        if (p.size() != q.size())
            return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (!SameToolPoint(p[i], q[i]))
                return false;
        return true;
    };
    if (!samePoints(a.Probes, b.Probes) || !samePoints(a.Levels, b.Levels) || a.Voltmeters.size() != b.Voltmeters.size())
        return false;
    for (size_t i = 0; i < a.Voltmeters.size(); ++i) {
        const TVoltmeter& v = a.Voltmeters[i];
        const TVoltmeter& w = b.Voltmeters[i];
        if (!SameToolPoint(v.A, w.A) || !SameToolPoint(v.B, w.B) || !SameToolValue(v.Charge, w.Charge))
            return false;
    }
    return true;
}
