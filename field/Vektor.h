#pragma once

#include "field/Lines.h"
#include "field/TraceBounds.h"
#include "field/TraceDraft.h"
#include "platform/base/Extended.h"
#include "platform/base/ObjectList.h"

#include <cstdint>
#include <new>

// A point in space, in world units.
class TPos {
public:
    Extended X = 0;
    Extended Y = 0;
    Extended Z = 0;
};

// A point charge. Charge > 0 makes it a source of field lines.
class TPol : public TPos {
public:
    TPol(Extended x, Extended y, Extended z, Extended charge);
    Extended Charge = 0;
};

// A field sample: a point with the field there. Ez is never written and stays 0.
class TVector : public TPos {
public:
    Extended Ex = 0;
    Extended Ey = 0;
    Extended Ez = 0;

    // The unit direction of the field; NaN where the field is zero or not a number, finite
    // for every other finite field, however large or small.
    Extended NormX() const;
    Extended NormY() const;
};

// The field model: the pole set, field and potential evaluation and field-line tracing.
//
// Poles P_i with charges q_i, a point R, distances |R - P_i| in space, all in world units.
// The potential is
//     phi(R) = k * sum_i q_i / |R - P_i|,          k = 1 / (4 pi eps0) = 8987539421.5115615055
// with eps0 = 8.8542e-12. The field is the in-plane part (x and y) of the Coulomb field
// without its factor k:
//     E(R) = sum_i q_i * (R - P_i)_xy / |R - P_i|^3 = -grad_xy phi(R) / k
// so it agrees with the potential for poles in the plane and off it. Straight below or above
// a pole its field has no x or y part and adds 0. A point 0.01 or nearer to any pole is
// "near": its field is NaN and its potential +INF.
//
// Used on the GUI thread only; TraceFieldLines spreads its lines over worker threads that
// read a copy of the poles and write only lines of their own.
class TVecCalc {
public:
    TVecCalc();
    TVecCalc(const TVecCalc&) = delete;
    TVecCalc& operator=(const TVecCalc&) = delete;

    TLines LinesX;
    TLines LinesY;
    // The region LinesX and LinesY were last traced for; none before the first trace.
    TTraceBounds LinesTracedFor{0, 0};
    TObjectList<TPol> Pols;
    int32_t ArraySize = 500;
    Extended StepSize = 0.05L;
    // Field lines in proportion to charge (see field/ChargeLines.h); off, the lines are those
    // of the plain trace described at TraceFieldLines.
    bool LinesByCharge = false;

    // Packs the pole set and returns its number of poles.
    int32_t Count();
    // Index of the new pole, or -1 when a pole lies closer than 0.1 on every axis.
    int32_t AddPol(Extended x, Extended y, Extended z, Extended charge);
    // True when a pole of the global model lies closer than tolerance on every axis.
    bool PolExists(Extended x, Extended y, Extended z, Extended tolerance);

    Extended Distance(const TPos& a, const TPos& b) const;
    Extended FieldComponent(const TPol& pole, const TPos& point, uint8_t selector);
    void CalcField(TVector& sample);
    Extended Potential(const TPos& point);

    // Traces lineCount lines from a circle of radius startRadius around every positive pole
    // into LinesX and LinesY; a line ends when it leaves |x| <= 2 RangeX, |y| <= 2 RangeY.
    // LinesX[i][j][k]: i the positive poles in list order, j their lines, k the points.
    //
    // With LinesByCharge every pole starts or receives lines in proportion to its charge,
    // and a line that leaves the region is followed until it comes back. LinesX[i][j] is then
    // one piece of a line, the part of it inside the region, with its points in the direction
    // of the field:
    //   - first one entry per positive pole in list order, with the pieces of its lines in
    //     the order of their start angles, the pieces of one line one after another;
    //   - then one entry per negative pole that receives lines from far away (only when the
    //     net charge is negative), in list order, with the pieces of those lines, each line
    //     from far away to the pole's centre.
    // A line that ends in a negative pole ends with the pole's centre.
    // Without bounds it takes those of CurrentTraceBounds(). When the work fails (no memory,
    // or an error in a worker thread) the error reaches the caller, every thread has ended
    // and LinesX and LinesY hold no lines: they get all the new lines or none.
    void TraceFieldLines(int32_t lineCount, Extended startRadius);
    void TraceFieldLines(int32_t lineCount, Extended startRadius, const TTraceBounds& bounds);
    // A draft of the lines (TTraceDraft), for frames that another picture follows soon.
    void TraceFieldLines(int32_t lineCount, Extended startRadius, const TTraceBounds& bounds,
        const TTraceDraft& draft);
};

// Thrown by TraceFieldLines when its lines do not fit into memory. what() is the message for
// the user, in UTF-8.
class TFieldLinesMemoryError : public std::bad_alloc {
public:
    const char* what() const noexcept override;
};

// The Coulomb factor 1 / (4 pi eps0) with eps0 = 8.8542e-12.
inline constexpr Extended CoulombFactor = 8987539421.5115615055L;

// Number of threads for TraceFieldLines and the equipotentials; 0 means one per CPU that the
// process may use now (its affinity mask and cgroup quota). The traced lines and the
// pictures do not depend on it.
void SetTraceThreadCount(int32_t threads);
int32_t TraceThreadCount();

extern TVecCalc* VecCalc;
