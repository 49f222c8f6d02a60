/*
 * Keeps a 0 by 0 plot surface with the trace ranges in the global pointer for the object's
 * lifetime, so lifetimes must not overlap.
 */
#include "support/trace_region.h"

#include "plot/Plots.h"

TTraceRegion::TTraceRegion()
{
    Koordinatensystem = new TKoordinatensystem(0, 0);
    Koordinatensystem->RangeX = kRangeX;
    Koordinatensystem->RangeY = kRangeY;
}

TTraceRegion::~TTraceRegion()
{
    delete Koordinatensystem;
    Koordinatensystem = nullptr;
}
