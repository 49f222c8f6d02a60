#pragma once

// The contour steps of the equipotential layer last computed, kept with everything they were
// computed from, so that the same picture drawn once more (an export or the screen's device
// pixels after a redraw, a switch of another layer) marches no lattice again. The steps depend
// on nothing else; any thread may ask.

#include "field/Pole.h"
#include "plot/ContourJoin.h"
#include "plot/Equipotentials.h"
#include "plot/PixelMapping.h"

#include <functional>
#include <memory>
#include <vector>

// The steps of each lattice row of cells, in order.
using TLevelRows = std::vector<std::vector<TContourStep>>;

// The steps for these inputs: the remembered ones when the inputs are the same as theirs, else
// those that `compute` gives, which are then remembered instead.
std::shared_ptr<const TLevelRows> LevelRowsFor(const std::vector<TPol>& poles, const TPixelMapping& plot,
                                               const TEquipotentialOptions& options, const std::function<TLevelRows()>& compute);
