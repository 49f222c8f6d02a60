#pragma once

#include "platform/Extended.h"
#include "platform/ObjectList.h"

#include <cstdint>
#include <vector>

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

    // The unit direction of the field; NaN where the field is zero or not a number.
    Extended NormX() const;
    Extended NormY() const;
};

// [positive pole][line][point]
using TLines = std::vector<std::vector<std::vector<Extended>>>;

// The field model: the pole set, field and potential evaluation and field-line tracing.
//
// The field of a pole of charge q at P, at a point R of the plane z = 0, is
//     E = q * (R - P)_xy / |R - P|_xy^3          (no physical constant, z ignored)
// and the potential is
//     phi = k * sum q / |R - P|                  (in space, k = 1 / (4 pi eps0))
// with eps0 = 8.8542e-12, k = 8987539421.5115615055. A point 0.01 or nearer to any pole
// (measured in space) is "near": its field is NaN and its potential +INF.
//
// Used on the GUI thread only; TraceFieldLines spreads its lines over worker threads that
// read the poles and write only their own lines.
class TVecCalc {
public:
    TVecCalc();
    TVecCalc(const TVecCalc&) = delete;
    TVecCalc& operator=(const TVecCalc&) = delete;

    TLines LinesX;
    TLines LinesY;
    TObjectList<TPol> Pols;
    int32_t ArraySize = 500;
    Extended StepSize = 0.05L;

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
    // into LinesX and LinesY.
    void TraceFieldLines(int32_t lineCount, Extended startRadius);
};

// The Coulomb factor 1 / (4 pi eps0) with eps0 = 8.8542e-12.
inline constexpr Extended CoulombFactor = 8987539421.5115615055L;

// Number of worker threads for TraceFieldLines; 0 means one per hardware thread. The traced
// lines do not depend on it.
void SetTraceThreadCount(int32_t threads);
int32_t TraceThreadCount();

extern TVecCalc* VecCalc;
