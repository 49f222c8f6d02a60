#pragma once

#include "field/Vektor.h"

#include <cstddef>

// The points of all lines of all poles.
size_t TotalPoints(const TLines& lines);
