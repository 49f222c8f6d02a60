#include "field/PoleLanes.h"

#include "field/FieldSum.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <immintrin.h>

namespace {

// Whether the processor has the 512-bit vector registers (and the system keeps them): read
// once, before any sum.
const bool HasAvx512 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
}();

template <typename Real>
bool WithinMagnitude(Extended v, Real bound)
{
    return std::fabs(v) <= static_cast<Extended>(bound); // false for a NaN
}

template <typename Real>
bool ChargeWithinMagnitude(Extended q, Real bound)
{
    return q == 0 || (WithinMagnitude(q, bound) && std::fabs(q) >= 1 / static_cast<Extended>(bound));
}

// The zero-masking forms of the 512-bit instructions with every lane in the mask: the plain ones
// start from an undefined register, which GCC 12 warns of.
constexpr __mmask8 AllLanes = 0xFF;

// A block of eight poles in the 512-bit registers.
struct TAvx512Block {
    __m512d x;
    __m512d y;
    __m512d zSquared;
    __m512d charge;
};

template <typename Block>
[[gnu::target("avx512f"), gnu::always_inline]] inline TAvx512Block Avx512BlockOf(const Block& block)
{
    return {_mm512_load_pd(reinterpret_cast<const double*>(&block.x)),
            _mm512_load_pd(reinterpret_cast<const double*>(&block.y)),
            _mm512_load_pd(reinterpret_cast<const double*>(&block.zSquared)),
            _mm512_load_pd(reinterpret_cast<const double*>(&block.charge))};
}

// The sums of the lanes and their nearest squared distance.
struct TAvx512Sums {
    __m512d a;
    __m512d b;
    __m512d c;
    __m512d nearest;
};

[[gnu::target("avx512f"), gnu::always_inline]] inline TAvx512Sums NoSums()
{
    return {_mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd(),
            _mm512_set1_pd(std::numeric_limits<double>::infinity())};
}

// The way from the poles to a point, and 1 / its length.
struct TAvx512Distance {
    __m512d dx;
    __m512d dy;
    __m512d inverse;
};

// 1 / sqrt(d2): the processor's estimate (to 14 bits) and two Newton steps, which leave it
// within about an ulp; 0 for an overflowing d2 (a point far out), as a division gives it.
[[gnu::target("avx512f"), gnu::always_inline]] inline __m512d InverseRoot(__m512d d2)
{
    const __m512d halfD2 = _mm512_mul_pd(_mm512_set1_pd(0.5), d2);
    __m512d inverse = _mm512_maskz_rsqrt14_pd(AllLanes, d2);
    for (int step = 0; step < 2; ++step)
        inverse = _mm512_mul_pd(inverse,
                                _mm512_fnmadd_pd(_mm512_mul_pd(halfD2, inverse), inverse, _mm512_set1_pd(1.5)));
    const __m512d infinity = _mm512_set1_pd(std::numeric_limits<double>::infinity());
    return _mm512_mask_blend_pd(_mm512_cmp_pd_mask(d2, infinity, _CMP_EQ_OQ), inverse, _mm512_setzero_pd());
}

// The way from the block's poles to (px, py), its nearest squared length kept in the sums.
[[gnu::target("avx512f"), gnu::always_inline]] inline TAvx512Distance Avx512DistanceTo(const TAvx512Block& poles,
                                                                                       __m512d px, __m512d py,
                                                                                       TAvx512Sums& sums)
{
    const __m512d dx = _mm512_sub_pd(px, poles.x);
    const __m512d dy = _mm512_sub_pd(py, poles.y);
    const __m512d d2 = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy)), poles.zSquared);
    sums.nearest = _mm512_maskz_min_pd(AllLanes, d2, sums.nearest);
    return {dx, dy, InverseRoot(d2)};
}

// The field's terms of the block at (px, py) added to sums a and b.
[[gnu::target("avx512f"), gnu::always_inline]] inline void AddFieldTerms(const TAvx512Block& poles, __m512d px,
                                                                         __m512d py, TAvx512Sums& sums)
{
    const TAvx512Distance d = Avx512DistanceTo(poles, px, py, sums);
    const __m512d factor = _mm512_mul_pd(_mm512_mul_pd(poles.charge, d.inverse), _mm512_mul_pd(d.inverse, d.inverse));
    sums.a = _mm512_add_pd(sums.a, _mm512_mul_pd(d.dx, factor));
    sums.b = _mm512_add_pd(sums.b, _mm512_mul_pd(d.dy, factor));
}

// Whether a pole may be near on some lane, as JoinLanes decides it.
[[gnu::target("avx512f"), gnu::always_inline]] inline bool MayBeNear(const TAvx512Sums& sums)
{
    return _mm512_cmp_pd_mask(sums.nearest, _mm512_set1_pd(static_cast<double>(MaybeNearSquared)), _CMP_LT_OQ) != 0;
}

// The eight lanes' sum: the halves added, then their halves, then the last two. (The library's
// reduction starts from an undefined register, which GCC 12 warns of.)
[[gnu::target("avx512f")]] double JoinPairwise(__m512d lanes)
{
    const __m256d quads = _mm256_add_pd(_mm512_maskz_extractf64x4_pd(0xF, lanes, 0), _mm512_maskz_extractf64x4_pd(0xF, lanes, 1));
    const __m128d pairs = _mm_add_pd(_mm256_castpd256_pd128(quads), _mm256_extractf128_pd(quads, 1));
    return _mm_cvtsd_f64(_mm_add_sd(pairs, _mm_unpackhi_pd(pairs, pairs)));
}

} // namespace

template <typename Real>
TPoleLanes<Real>::TPoleLanes(const std::vector<TPol>& poles)
{
    static_assert(alignof(TBlock) == sizeof(TPack), "a block's packs lie on their own alignment");
    for (const TPol& pole : poles)
        if (!WithinMagnitude(pole.X, MaxMagnitude) || !WithinMagnitude(pole.Y, MaxMagnitude)
            || !WithinMagnitude(pole.Z, MaxMagnitude) || !ChargeWithinMagnitude(pole.Charge, MaxMagnitude))
            return;
    if (poles.empty())
        return;
    // The padding: no charge, so every term of it is 0, and so far away that it is never near.
    const Real farAway = 4 * MaxMagnitude;
    const TBlock padding = {TPack{} + farAway, TPack{} + farAway, TPack{}, TPack{}};
    blocks_.assign((poles.size() + Width - 1) / Width, padding);
    for (size_t i = 0; i < poles.size(); ++i) {
        TBlock& block = blocks_[i / Width];
        const size_t lane = i % Width;
        block.x[lane] = static_cast<Real>(poles[i].X);
        block.y[lane] = static_cast<Real>(poles[i].Y);
        const Real z = static_cast<Real>(poles[i].Z);
        block.zSquared[lane] = z * z;
        block.charge[lane] = static_cast<Real>(poles[i].Charge);
    }
}

// The one loop of both sums, on Width lanes at once. Each lane keeps its sums and its nearest
// squared distance; the near test comes after the loop, so that the loop has no branch.
template <typename Real>
template <typename TPoleLanes<Real>::TSum Sum>
bool TPoleLanes<Real>::Lanes(Real x, Real y, Real& first, Real& second, Real& third) const
{
    if constexpr (std::is_same_v<Real, double> && Width == 8) {
        if (HasAvx512)
            return Avx512Lanes<Sum>(x, y, first, second, third);
    }
    return PortableLanes<Sum>(x, y, first, second, third);
}

template <typename Real>
template <typename TPoleLanes<Real>::TSum Sum>
[[gnu::target_clones("avx2", "default")]] bool TPoleLanes<Real>::PortableLanes(
    Real x, Real y, Real& first, Real& second, Real& third) const
{
    TPack a = {};
    TPack b = {};
    TPack c = {};
    TPack nearest = a + std::numeric_limits<Real>::infinity();
    for (const TBlock& block : blocks_) {
        const TPack dx = x - block.x;
        const TPack dy = y - block.y;
        const TPack d2 = (dx * dx + dy * dy) + block.zSquared;
        nearest = d2 < nearest ? d2 : nearest;
        TPack root;
        for (int l = 0; l < Width; ++l)
            root[l] = std::sqrt(d2[l]);
        if constexpr (Sum == TSum::Field) {
            const TPack factor = block.charge / (d2 * root);
            a += dx * factor;
            b += dy * factor;
        } else if constexpr (Sum == TSum::Potential) {
            a += block.charge / root;
        } else {
            const TPack term = block.charge / root;
            const TPack factor = term / d2;
            a += dx * factor;
            b += dy * factor;
            c += term;
        }
    }
    Real lanesA[Width];
    Real lanesB[Width];
    Real lanesC[Width];
    Real lanesNearest[Width];
    for (int l = 0; l < Width; ++l) {
        lanesA[l] = a[l];
        lanesB[l] = b[l];
        lanesC[l] = c[l];
        lanesNearest[l] = nearest[l];
    }
    return JoinLanes(lanesA, lanesB, lanesC, lanesNearest, first, second, third);
}

// The lanes' sums joined in one fixed order; false when a pole may be near.
template <typename Real>
bool TPoleLanes<Real>::JoinLanes(const Real* a, const Real* b, const Real* c, const Real* nearest, Real& first,
                                 Real& second, Real& third)
{
    Real sumA = 0;
    Real sumB = 0;
    Real sumC = 0;
    for (int l = 0; l < Width; ++l) {
        if (nearest[l] < Real(MaybeNearSquared))
            return false;
        sumA += a[l];
        sumB += b[l];
        sumC += c[l];
    }
    first = sumA;
    second = sumB;
    third = sumC;
    return true;
}

// The loop on the 512-bit registers, one block at once. The division and the square root of a
// term, the slowest steps of the loop, give way to the processor's estimate of 1 / sqrt(d^2)
// (InverseRoot): a term comes out within a few ulps of the portable loop's.
template <typename Real>
template <typename TPoleLanes<Real>::TSum Sum>
[[gnu::target("avx512f")]] bool TPoleLanes<Real>::Avx512Lanes(
    Real x, Real y, Real& first, Real& second, Real& third) const
{
    static_assert(std::is_same_v<Real, double> && Width == 8, "a block fills one register");
    const __m512d px = _mm512_set1_pd(x);
    const __m512d py = _mm512_set1_pd(y);
    TAvx512Sums sums = NoSums();
    for (const TBlock& block : blocks_) {
        const TAvx512Block poles = Avx512BlockOf(block);
        if constexpr (Sum == TSum::Field) {
            AddFieldTerms(poles, px, py, sums);
        } else {
            const TAvx512Distance d = Avx512DistanceTo(poles, px, py, sums);
            const __m512d term = _mm512_mul_pd(poles.charge, d.inverse);
            if constexpr (Sum == TSum::Both) {
                const __m512d factor = _mm512_mul_pd(term, _mm512_mul_pd(d.inverse, d.inverse));
                sums.a = _mm512_add_pd(sums.a, _mm512_mul_pd(d.dx, factor));
                sums.b = _mm512_add_pd(sums.b, _mm512_mul_pd(d.dy, factor));
                sums.c = _mm512_add_pd(sums.c, term);
            } else {
                sums.a = _mm512_add_pd(sums.a, term);
            }
        }
    }
    if (MayBeNear(sums))
        return false;
    first = JoinPairwise(sums.a);
    second = JoinPairwise(sums.b);
    third = JoinPairwise(sums.c);
    return true;
}

template <typename Real>
template <int N>
void TPoleLanes<Real>::FieldAt(const Real (&x)[N], const Real (&y)[N], Real (&ex)[N], Real (&ey)[N],
                               bool (&clear)[N]) const
{
    static_assert(N >= 1 && N <= MaxPointsAtOnce, "a few points at once");
    if constexpr (std::is_same_v<Real, double> && Width == 8) {
        if (HasAvx512) {
            Avx512FieldAt<N>(x, y, ex, ey, clear);
            return;
        }
    }
    for (int p = 0; p < N; ++p)
        clear[p] = Field(x[p], y[p], ex[p], ey[p]);
}

// Field's loop for N points at once: the same steps for each point as Avx512Lanes takes, so
// the same bits, while the processor works on the points' terms side by side.
template <typename Real>
template <int N>
[[gnu::target("avx512f")]] void TPoleLanes<Real>::Avx512FieldAt(const Real (&x)[N], const Real (&y)[N],
                                                                Real (&ex)[N], Real (&ey)[N],
                                                                bool (&clear)[N]) const
{
    __m512d px[N];
    __m512d py[N];
    TAvx512Sums sums[N];
    for (int p = 0; p < N; ++p) {
        px[p] = _mm512_set1_pd(x[p]);
        py[p] = _mm512_set1_pd(y[p]);
        sums[p] = NoSums();
    }
    for (const TBlock& block : blocks_) {
        const TAvx512Block poles = Avx512BlockOf(block);
        for (int p = 0; p < N; ++p)
            AddFieldTerms(poles, px[p], py[p], sums[p]);
    }
    for (int p = 0; p < N; ++p) {
        clear[p] = !MayBeNear(sums[p]);
        if (clear[p]) {
            ex[p] = JoinPairwise(sums[p].a);
            ey[p] = JoinPairwise(sums[p].b);
        }
    }
}

template <typename Real>
bool TPoleLanes<Real>::Field(Real x, Real y, Real& ex, Real& ey) const
{
    Real unused;
    return Lanes<TSum::Field>(x, y, ex, ey, unused);
}

template <typename Real>
bool TPoleLanes<Real>::Potential(Real x, Real y, Real& sum) const
{
    Real unused;
    return Lanes<TSum::Potential>(x, y, sum, unused, unused);
}

template <typename Real>
bool TPoleLanes<Real>::PotentialAndField(Real x, Real y, Real& sum, Real& ex, Real& ey) const
{
    return Lanes<TSum::Both>(x, y, ex, ey, sum);
}

template <typename Real>
void TPoleLanes<Real>::PotentialAndFieldAlong(Real y, const Real* xs, size_t count, Real* sums, Real* exs, Real* eys,
                                              bool* clear) const
{
    if constexpr (std::is_same_v<Real, double> && Width == 8) {
        if (HasAvx512) {
            Avx512Along(y, xs, count, sums, exs, eys, clear);
            return;
        }
    }
    for (size_t i = 0; i < count; ++i)
        clear[i] = PotentialAndField(xs[i], y, sums[i], exs[i], eys[i]);
}

// Eight points in the lanes of one register, the poles one after the other: the terms as in
// Avx512Lanes, and each point's sums in the poles' order.
template <typename Real>
[[gnu::target("avx512f")]] void TPoleLanes<Real>::Avx512Along(
    Real y, const Real* xs, size_t count, Real* sums, Real* exs, Real* eys, bool* clear) const
{
    static_assert(std::is_same_v<Real, double> && Width == 8, "a register holds eight points");
    const __m512d py = _mm512_set1_pd(y);
    const __m512d maybeNear = _mm512_set1_pd(static_cast<double>(MaybeNearSquared));
    for (size_t first = 0; first < count; first += Width) {
        const size_t points = std::min<size_t>(Width, count - first);
        const auto mask = static_cast<__mmask8>(points == Width ? AllLanes : (1U << points) - 1);
        const __m512d px = _mm512_maskz_loadu_pd(mask, xs + first);
        __m512d a = _mm512_setzero_pd();
        __m512d b = _mm512_setzero_pd();
        __m512d c = _mm512_setzero_pd();
        __m512d nearest = _mm512_set1_pd(std::numeric_limits<double>::infinity());
        for (const TBlock& block : blocks_) {
            for (int l = 0; l < Width; ++l) {
                const __m512d dx = _mm512_sub_pd(px, _mm512_set1_pd(block.x[l]));
                const __m512d dy = _mm512_sub_pd(py, _mm512_set1_pd(block.y[l]));
                const __m512d d2 = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy)),
                                                 _mm512_set1_pd(block.zSquared[l]));
                nearest = _mm512_maskz_min_pd(AllLanes, d2, nearest);
                const __m512d inverse = InverseRoot(d2);
                const __m512d term = _mm512_mul_pd(_mm512_set1_pd(block.charge[l]), inverse);
                const __m512d factor = _mm512_mul_pd(term, _mm512_mul_pd(inverse, inverse));
                a = _mm512_add_pd(a, _mm512_mul_pd(dx, factor));
                b = _mm512_add_pd(b, _mm512_mul_pd(dy, factor));
                c = _mm512_add_pd(c, term);
            }
        }
        _mm512_mask_storeu_pd(exs + first, mask, a);
        _mm512_mask_storeu_pd(eys + first, mask, b);
        _mm512_mask_storeu_pd(sums + first, mask, c);
        // Clear unless nearer than the near test's bound, as JoinLanes decides.
        const __mmask8 clearLanes = _mm512_cmp_pd_mask(nearest, maybeNear, _CMP_NLT_UQ);
        for (size_t k = 0; k < points; ++k)
            clear[first + k] = ((clearLanes >> k) & 1U) != 0;
    }
}

template class TPoleLanes<double>;
template void TPoleLanes<double>::FieldAt<2>(const double (&)[2], const double (&)[2], double (&)[2],
                                             double (&)[2], bool (&)[2]) const;
template void TPoleLanes<double>::FieldAt<3>(const double (&)[3], const double (&)[3], double (&)[3],
                                             double (&)[3], bool (&)[3]) const;
template void TPoleLanes<double>::FieldAt<4>(const double (&)[4], const double (&)[4], double (&)[4],
                                             double (&)[4], bool (&)[4]) const;
