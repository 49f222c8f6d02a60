#pragma once

#include "platform/base/Extended.h"

// The length of a field vector and its unit direction for every finite field.
//
// The plain sqrt(ex^2 + ey^2 + ez^2) overflows to infinity once a component passes about
// 1e2466 and drops to zero below about 1e-2466, although the field is finite and has a
// direction. Where the squares stay in range the plain form is used, bit for bit as before;
// beyond that the components are first scaled by a power of two, which is exact.

// |(ex, ey, ez)|. NaN when a component is NaN, infinity when one is infinite or when the length
// itself lies beyond the largest extended value (only for components within a factor of
// sqrt(3) of it).
Extended FieldMagnitude(Extended ex, Extended ey, Extended ez = 0);

// component / |(ex, ey, ez)|, or NaN where the field has no direction (zero, or a component
// NaN); finite for every finite non-zero field. component is one of ex, ey, ez.
Extended FieldUnitComponent(Extended ex, Extended ey, Extended ez, Extended component);
