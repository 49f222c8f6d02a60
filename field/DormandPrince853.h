#pragma once

// The explicit Runge-Kutta pair of Dormand and Prince of order 8 with the error estimators of
// orders 5 and 3 of Hairer and Wanner ("DOP853", Hairer, Nørsett, Wanner: Solving Ordinary
// Differential Equations I, 2nd ed., section II.10), for an autonomous system y' = f(y) of N
// extended components. Its coefficients are rationals and rationals with sqrt(6), formed here
// in extended precision: a coefficient rounded to double would spoil a step at 1e-17.

#include "platform/base/Extended.h"

#include <array>
#include <cmath>
#include <cstddef>

struct TDop853Tableau {
    static constexpr int Stages = 12;
    Extended A[Stages][Stages] = {};
    Extended B[Stages] = {};
    // The weights of the two error estimates: b - b^(5) and b - b^(3).
    Extended E5[Stages] = {};
    Extended E3[Stages] = {};
};

// Built once, on first use (thread-safe).
const TDop853Tableau& Dop853Tableau();

template <std::size_t N>
using TOdeVector = std::array<Extended, N>;

// One step of length h from y0, whose slope f(y0) is f0: the new value y1 and the two error
// estimates. False, with y1 untouched, when f gives no finite slope at a stage (f returns
// false there).
template <std::size_t N, typename Slope>
bool Dop853Step(const Slope& f, const TOdeVector<N>& y0, const TOdeVector<N>& f0, Extended h,
                TOdeVector<N>& y1, TOdeVector<N>& error5, TOdeVector<N>& error3)
{
    const TDop853Tableau& tableau = Dop853Tableau();
    constexpr int stages = TDop853Tableau::Stages;
    TOdeVector<N> k[stages];
    k[0] = f0;
    for (int s = 1; s < stages; ++s) {
        TOdeVector<N> y = y0;
        for (std::size_t c = 0; c < N; ++c) {
            Extended sum = 0;
            for (int j = 0; j < s; ++j)
                sum += tableau.A[s][j] * k[j][c];
            y[c] += h * sum;
        }
        if (!f(y, k[s]))
            return false;
    }
    for (std::size_t c = 0; c < N; ++c) {
        Extended sum = 0;
        Extended e5 = 0;
        Extended e3 = 0;
        for (int j = 0; j < stages; ++j) {
            sum += tableau.B[j] * k[j][c];
            e5 += tableau.E5[j] * k[j][c];
            e3 += tableau.E3[j] * k[j][c];
        }
        y1[c] = y0[c] + h * sum;
        error5[c] = h * e5;
        error3[c] = h * e3;
    }
    return true;
}

// The combined error of a step as a fraction of the tolerance (accept at <= 1): the fifth-order
// estimate, damped by the third-order one where the two disagree, as the method prescribes.
// scale[c] is the allowed error of component c.
template <std::size_t N>
Extended Dop853Error(const TOdeVector<N>& error5, const TOdeVector<N>& error3, const TOdeVector<N>& scale)
{
    Extended sum5 = 0;
    Extended sum3 = 0;
    for (std::size_t c = 0; c < N; ++c) {
        const Extended r5 = error5[c] / scale[c];
        const Extended r3 = error3[c] / scale[c];
        sum5 += r5 * r5;
        sum3 += r3 * r3;
    }
    const Extended denominator = sum5 + 0.01L * sum3;
    if (denominator == 0)
        return 0;
    return sum5 / std::sqrt(Extended(N) * denominator);
}
