#pragma once

// The main window's scene for a benchmark: poleCount poles (the example for 2, as
// BuildSceneWithPoles makes them), arrows, field lines and equipotentials on, loaded as a file
// is, and its exact picture shown.

#include "support/scenes.h"

#include "field/Vektor.h"
#include "scene/Scene.h"
#include "ui/Forms.h"
#include "ui/Main.h"

#include <QString>

inline void LoadSceneWithPoles(int poleCount)
{
    TVecCalc poles;
    BuildSceneWithPoles(poles, poleCount);
    TSceneData data;
    for (int32_t i = 0; i < poles.Count(); ++i) {
        const TPol& p = *poles.Pols[i];
        data.Poles.push_back({p.X, p.Y, p.Z, p.Charge});
    }
    data.FieldLines = true;
    data.Equipotentials = true;
    Form1->Scene().Load(data, QString());
    WaitForExactPicture(-1);
}
