#pragma once

// Layer field (library kelmora_field), the unit Vektor: the field model, its poles, the field
// and the potential and the tracing of field lines, without Qt. It includes only itself and
// platform/base. docs/architecture.md maps the layers.

#include "field/Lines.h"
#include "field/Pole.h"
#include "field/TraceBounds.h"
#include "field/TraceDraft.h"
#include "field/TraceInputs.h"
#include "platform/base/Extended.h"
#include "platform/base/ObjectList.h"

#include <cstdint>
#include <new>
#include <optional>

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
    // Whether the last trace drew fewer lines per pole than asked for, or cut lines short, to
    // stay within its budget (field/TraceBudget.h).
    bool LinesShortened = false;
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

    // The inputs of a trace of the model as it is now (see TTraceInputs).
    TTraceInputs TraceInputs(int32_t lineCount, Extended startRadius, const TTraceBounds& bounds);
    // True when LinesX and LinesY hold the complete exact lines of these inputs: the last
    // trace was exact, it succeeded, the inputs are the same, and the lines have not been
    // replaced or emptied since.
    bool LinesTracedWith(const TTraceInputs& inputs) const;
    // The inputs of the lines in LinesX and LinesY when an exact trace gave them.
    const std::optional<TTraceInputs>& TracedWith() const { return tracedWith_; }
    // Lines traced by another model (a copy drawn on another thread) as if this one had traced
    // them: for the region, from the inputs (none: not an exact trace's), shortened or not.
    void AdoptLines(TLines xs, TLines ys, const TTraceBounds& tracedFor, const std::optional<TTraceInputs>& inputs,
                    bool shortened);

private:
    // The inputs of the lines in LinesX and LinesY, when they are an exact trace's, and how
    // the arrays looked after it.
    std::optional<TTraceInputs> tracedWith_;
    struct TLinesShape {
        const void* xs = nullptr;
        const void* ys = nullptr;
        size_t xCount = 0;
        size_t yCount = 0;
        bool operator==(const TLinesShape&) const = default;
    };
    TLinesShape ShapeOfLines() const { return {LinesX.data(), LinesY.data(), LinesX.size(), LinesY.size()}; }
    TLinesShape tracedShape_;
    void KeepTracedWith(TTraceInputs inputs);
};

// The poles of a model, counted once, for the sums over them.
class PoleSetView {
public:
    explicit PoleSetView(TVecCalc& model)
        : model_(model), count_(model.Count())
    {
    }
    int32_t Count() const { return count_; }
    const TPol& operator[](int32_t i) const { return *model_.Pols[i]; }

private:
    TVecCalc& model_;
    int32_t count_;
};

// Thrown by TraceFieldLines when its lines do not fit into memory. what() is the message for
// the user, in UTF-8.
class TFieldLinesMemoryError : public std::bad_alloc {
public:
    const char* what() const noexcept override;
};

// Number of threads for TraceFieldLines and the equipotentials; 0 means one per CPU that the
// process may use now (its affinity mask and cgroup quota). The traced lines and the
// pictures do not depend on it.
void SetTraceThreadCount(int32_t threads);
int32_t TraceThreadCount();

extern TVecCalc* VecCalc;
