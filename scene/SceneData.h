#pragma once

#include "field/MeasureTools.h"
#include "field/TestCharge.h"
#include "platform/base/Extended.h"

#include <cstdint>
#include <vector>

// Everything a scene file holds, as plain values: the poles in list order and the settings
// and layers that go with them. The defaults are those of a new scene.
struct TScenePole {
    Extended X = 0;
    Extended Y = 0;
    Extended Z = 0;
    Extended Charge = 0;

    bool operator==(const TScenePole&) const = default;
};

struct TSceneData {
    std::vector<TScenePole> Poles;
    int32_t Lines = 30;      // field lines per pole
    int32_t ArraySize = 500; // initial point capacity of a traced line
    int32_t Scale = 35;      // pixels per world unit
    Extended Step = 0.05L;   // Runge-Kutta step size
    bool Vectors = true;     // the layers of the picture
    bool FieldLines = false;
    bool Equipotentials = false;
    bool PotentialMap = false; // at most one of the two colour maps
    bool FieldStrengthMap = false;
    bool LinesByCharge = false;                // field lines in proportion to charge
    bool NullPoints = false;                   // the points where the field vanishes
    TMeasureTools Tools{};                     // probes, voltmeters, labelled levels
    std::vector<TTestCharge> TestCharges = {}; // in list order
};
