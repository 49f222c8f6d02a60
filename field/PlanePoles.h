#pragma once

// The poles packed for the field sums in the plane z = 0. On x87 a load of an extended number
// from memory costs more than the square root of a term; a pair of doubles whose sum is
// exactly the extended value loads and joins far faster and gives the same bits. Z enters
// those sums only as (0 - Z)^2, which equals Z * Z, so that product is stored instead.

#include "field/Pole.h"
#include "platform/base/Extended.h"

#include <cmath>
#include <vector>

// hi + lo == v exactly, sign of a zero included.
struct TExactPair {
    double hi = 0;
    double lo = 0;
    Extended Joined() const { return Extended(hi) + Extended(lo); }
};

// False when v has no such pair: not finite, beyond the range of a double, or with bits below
// the smallest double.
inline bool SplitExactly(Extended v, TExactPair& pair)
{
    if (!std::isfinite(v))
        return false;
    pair.hi = static_cast<double>(v);
    pair.lo = v == 0 ? pair.hi : static_cast<double>(v - Extended(pair.hi));
    const Extended joined = pair.Joined();
    return std::isfinite(pair.hi) && joined == v && std::signbit(joined) == std::signbit(v);
}

class TPlanePole {
public:
    Extended X() const { return x_.Joined(); }
    Extended Y() const { return y_.Joined(); }
    Extended ZSquared() const { return zSquared_.Joined(); }
    Extended Charge() const { return charge_.Joined(); }
    // The squared distance in space from (x, y, 0), with (dx, dy) = (x, y) - (X, Y):
    // (dx^2 + dy^2) + dz^2 with dz^2 = (0 - Z)^2 = Z * Z, as SquaredSpaceDistance forms it.
    Extended SquaredDistance(Extended dx, Extended dy) const { return (dx * dx + dy * dy) + ZSquared(); }

    // False when one of the values has no exact pair.
    bool Pack(const TPol& pole)
    {
        return SplitExactly(pole.X, x_) && SplitExactly(pole.Y, y_) && SplitExactly(pole.Z * pole.Z, zSquared_)
               && SplitExactly(pole.Charge, charge_);
    }

private:
    TExactPair x_;
    TExactPair y_;
    TExactPair zSquared_;
    TExactPair charge_;
};

// The poles packed in list order; empty when one of them cannot be packed.
inline std::vector<TPlanePole> PackForThePlane(const std::vector<TPol>& poles)
{
    std::vector<TPlanePole> packed(poles.size());
    for (size_t i = 0; i < poles.size(); ++i)
        if (!packed[i].Pack(poles[i]))
            return {};
    return packed;
}
