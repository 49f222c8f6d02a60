#pragma once

// The two globals of a picture benchmark, set up for one run and freed afterwards: the plot
// surface at the main window's size (635 x 440, Scale 35) unless told otherwise, and the
// model with the scene that `build` puts into it.

#include "support/gui_application.h"

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <cstdint>
#include <functional>

class TScene {
public:
    explicit TScene(const std::function<void(TVecCalc&)>& build,
                    uint8_t plotMode = PlotVectors | PlotFieldLines, int32_t width = 635, int32_t height = 440)
    {
        EnsureGuiApplication("kelmora_bench");
        Koordinatensystem = new TKoordinatensystem(height, width);
        VecCalc = new TVecCalc;
        Koordinatensystem->PlotMode = plotMode;
        build(*VecCalc);
    }
    ~TScene()
    {
        SetTraceThreadCount(0);
        delete Koordinatensystem;
        Koordinatensystem = nullptr;
        delete VecCalc;
        VecCalc = nullptr;
    }
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;
};
