#pragma once

#include "platform/base/Extended.h"

#include <cstdint>
#include <vector>

// The potential in extended precision (SumPotential, the same bits) at every Step-th pixel of
// every Step-th row of a picture of Width x Height, row by row: what the exact potential map
// sums for the equipotentials' lattice of the same step, so that the lattice sums none again.
struct TSampledPotential {
    int32_t Step = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<Extended> Values;

    // For a picture of this size, every value 0.
    void Resize(int32_t width, int32_t height)
    {
        Width = width;
        Height = height;
        Values.assign(static_cast<size_t>(Columns()) * static_cast<size_t>(Rows()), 0);
    }
    int32_t Columns() const { return Step > 0 ? (Width + Step - 1) / Step : 0; }
    int32_t Rows() const { return Step > 0 ? (Height + Step - 1) / Step : 0; }
    // Whether the pixel has a value here.
    bool Holds(int32_t column, int32_t row) const
    {
        return Step > 0 && column >= 0 && row >= 0 && column % Step == 0 && row % Step == 0 && column < Width
               && row < Height;
    }
    Extended& At(int32_t column, int32_t row) { return Values[Index(column, row)]; }
    Extended At(int32_t column, int32_t row) const { return Values[Index(column, row)]; }

private:
    size_t Index(int32_t column, int32_t row) const
    {
        return static_cast<size_t>(row / Step) * static_cast<size_t>(Columns()) + static_cast<size_t>(column / Step);
    }
};
