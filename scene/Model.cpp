/*
 * Checks that the global model exists and looks up poles by index, given a live VecCalc.
 */
#include "scene/Model.h"

#include "field/Vektor.h"
#include "plot/Plots.h"

bool ModelExists()
{
    return Koordinatensystem != nullptr && VecCalc != nullptr;
}

TPol* ExistingPol(int32_t index)
{
    if (index < 0 || index >= VecCalc->Count())
        return nullptr;
    return VecCalc->Pols[index];
}
