#pragma once

// The poles in lanes, for the field and potential sums of a draft in the plane z = 0: in a
// number type of the processor's vector registers (double), column by column (all x, all y,
// all z^2, all charges) in blocks of Width poles, padded with poles of no charge far away, so
// that the processor forms Width terms at once. A draft needs its sums only to well within a
// pixel; an exact picture never uses these (see FieldSum.h).
//
// The terms are those of FieldSum.h, in the number type: with (dx, dy) = (x, y) - (X, Y) and
// d^2 = (dx^2 + dy^2) + Z^2, the field adds dx * (q / (d^2 sqrt(d^2))) and dy * (...), the
// potential q / sqrt(d^2). Lane l sums the poles l, l + Width, l + 2 Width, ...; the lanes are
// joined in one fixed order, so a sum is the same on every run and every thread of a machine.
// On a processor with 512-bit vector registers 1 / sqrt(d^2) comes from the processor's
// estimate refined to about an ulp, several times cheaper than a root and a division: its sums
// differ from the other processors' in the last few bits.

#include "field/Pole.h"

#include <cstddef>
#include <limits>
#include <vector>

template <typename Real>
class TPoleLanes {
public:
    static constexpr int Width = 8;

    TPoleLanes() = default;
    // Empty (Usable() false) when a pole lies outside the range where the sums in Real keep
    // their precision (MaxMagnitude), or there are none.
    explicit TPoleLanes(const std::vector<TPol>& poles);

    bool Usable() const { return !blocks_.empty(); }

    // The field sum at (x, y, 0); false, with ex and ey untouched, when a pole may be near
    // (its squared distance below MaybeNearSquared of FieldSum.h), where the exact sum decides.
    bool Field(Real x, Real y, Real& ex, Real& ey) const;
    // The sum of q / distance at (x, y, 0), without the Coulomb factor; false as Field.
    bool Potential(Real x, Real y, Real& sum) const;
    // Both sums in one pass, for a sample that needs the potential and its slope.
    bool PotentialAndField(Real x, Real y, Real& sum, Real& ex, Real& ey) const;

    // Field at N points at once (N up to MaxPointsAtOnce), the same bits for each as Field;
    // clear[p] tells whether ex[p] and ey[p] hold the sums (Field's result), else they are
    // untouched. For lines traced side by side: the processor works on the other points while
    // one waits.
    static constexpr int MaxPointsAtOnce = 4;
    template <int N>
    void FieldAt(const Real (&x)[N], const Real (&y)[N], Real (&ex)[N], Real (&ey)[N], bool (&clear)[N]) const;
    // PotentialAndField at the points (xs[i], y, 0) for i < count, into sums[i], exs[i] and
    // eys[i]; clear[i] tells whether they hold them (false where a pole may be near). The
    // processors with 512-bit registers take eight points at once, the poles one by one, which
    // serves a lattice of few poles as well as one of many.
    void PotentialAndFieldAlong(Real y, const Real* xs, size_t count, Real* sums, Real* exs, Real* eys,
                                bool* clear) const;

    // Coordinates up to this magnitude, and charges of no more and no less than its inverse
    // (or 0), keep every term of a sum at a point of the picture, its square and the square of
    // the sum far inside Real's range: 2^(max_exponent / 16), 2^64 for a double.
    static constexpr Real MaxMagnitude = [] {
        Real m = 1;
        for (int e = 0; e < std::numeric_limits<Real>::max_exponent / 16; ++e)
            m *= 2;
        return m;
    }();

private:
    enum class TSum {
        Field,
        Potential,
        Both,
    };
    template <TSum Sum>
    bool Lanes(Real x, Real y, Real& first, Real& second, Real& third) const;
    template <TSum Sum>
    bool PortableLanes(Real x, Real y, Real& first, Real& second, Real& third) const;
    template <TSum Sum>
    [[gnu::target("avx512f")]] bool Avx512Lanes(Real x, Real y, Real& first, Real& second, Real& third) const;
    template <int N>
    [[gnu::target("avx512f")]] void Avx512FieldAt(const Real (&x)[N], const Real (&y)[N], Real (&ex)[N],
                                                  Real (&ey)[N], bool (&clear)[N]) const;
    [[gnu::target("avx512f")]] void Avx512Along(Real y, const Real* xs, size_t count, Real* sums, Real* exs, Real* eys, bool* clear) const;
    static bool JoinLanes(const Real* a, const Real* b, const Real* c, const Real* nearest, Real& first,
                          Real& second, Real& third);

    // Width lanes at once: GCC's vector type, which the compiler maps onto the vector
    // registers there are (four SSE2 registers for eight doubles, two AVX registers; the
    // processors with 512-bit registers take a loop of their own, Avx512Lanes). Its
    // alignment is that of Real: GCC gives the type in a template a smaller alignment than
    // the AVX code assumes, and a load that needs none costs the same.
    typedef Real TPack __attribute__((vector_size(sizeof(Real) * Width), aligned(alignof(Real))));
    // Width poles, each value in its lane; a block starts on a multiple of its packs' size.
    struct alignas(sizeof(Real) * Width) TBlock {
        TPack x;
        TPack y;
        TPack zSquared;
        TPack charge;
    };
    std::vector<TBlock> blocks_;
};

extern template class TPoleLanes<double>;
