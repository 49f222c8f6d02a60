#pragma once

#include "field/Vektor.h"

#include <cstdint>

// The field evaluation and the line tracer written out step by step, without any of the
// model's shortcuts: every field term repeats the near test over all poles (2 N^2 distances
// per CalcField), the power is powl(d^2, 1.5), and the tracer runs on one thread, gives every
// line its initial arrays of ArraySize points up front and ends a line by a stall test on the
// difference of absolute values (|x| and |y| shrink by less than 1e-10 over two steps). It is
// the baseline the benchmarks measure the model against.
//
// It reads the poles, StepSize and ArraySize of the model it is given, through Count() and
// Pols[i] in every loop, and changes nothing of the model but what Count() packs.
namespace literal {

Extended Distance(const TPos& a, const TPos& b);

// (displacement * charge) / (d^2)^1.5 with d the distance in space, or NaN when the point is
// 0.01 or nearer to any pole.
Extended FieldComponent(TVecCalc& model, const TPol& pole, const TPos& point, uint8_t selector);

// Ex and Ey of the sample, summed over the poles in list order.
void CalcField(TVecCalc& model, TVector& sample);

// Traces lineCount lines from a circle of startRadius around every positive pole of the
// model into linesX and linesY, in the region of the bounds. A line is cut at the same point
// cap as in the model's tracer, so that the baseline always ends too.
void TraceFieldLines(TVecCalc& model, int32_t lineCount, Extended startRadius, const TTraceBounds& bounds,
                     TLines& linesX, TLines& linesY);

} // namespace literal
