#pragma once

#include "platform/base/Extended.h"

#include <cstdint>

// A point in space, in world units.
class TPos {
public:
    Extended X = 0;
    Extended Y = 0;
    Extended Z = 0;
};

// Who a pole is, for the whole run of the program: lists and undo steps find a pole by it,
// never by its address, which a freed pole may pass on to a new one.
using TPoleId = uint64_t;

// A point charge. Charge > 0 makes it a source of field lines.
class TPol : public TPos {
public:
    // A new pole, with an identity no pole had before.
    TPol(Extended x, Extended y, Extended z, Extended charge);
    Extended Charge = 0;
    // A copy keeps it; a pole brought back by an undo step is given its old one again.
    TPoleId Id;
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

// The Coulomb factor 1 / (4 pi eps0) with eps0 = 8.8542e-12.
inline constexpr Extended CoulombFactor = 8987539421.5115615055L;
