#pragma once

#include "field/Pole.h"

#include <cstdint>
#include <vector>

// A vector of poles seen as a pole set of the field sums (FieldSum.h): Count() and [i].
class TPoleVector {
public:
    explicit TPoleVector(const std::vector<TPol>& poles) : poles_(poles) {}
    int32_t Count() const { return static_cast<int32_t>(poles_.size()); }
    const TPol& operator[](int32_t i) const { return poles_[static_cast<size_t>(i)]; }

private:
    const std::vector<TPol>& poles_;
};
