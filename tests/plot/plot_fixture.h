#pragma once

// The two globals as the main window creates them, at its designed paint-area size, and a
// few probes of the picture.

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>

class PlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Koordinatensystem = new TKoordinatensystem(440, 635);
        VecCalc = new TVecCalc;
    }
    void TearDown() override
    {
        delete Koordinatensystem;
        Koordinatensystem = nullptr;
        delete VecCalc;
        VecCalc = nullptr;
    }

    static TKoordinatensystem& plot() { return *Koordinatensystem; }
    static TColor at(int32_t x, int32_t y) { return Koordinatensystem->Canvas().Pixels(x, y); }

    // Pixels of the colour in [x1, x2) x [y1, y2), clipped to the picture.
    static int countIn(TColor colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        int n = 0;
        for (int32_t y = std::max(y1, 0); y < std::min(y2, plot().Height()); ++y)
            for (int32_t x = std::max(x1, 0); x < std::min(x2, plot().Width()); ++x)
                n += at(x, y) == colour ? 1 : 0;
        return n;
    }
    static int count(TColor colour) { return countIn(colour, 0, 0, plot().Width(), plot().Height()); }

    // What a fresh surface of the same size shows: the axes alone.
    static QImage axesOnly()
    {
        const TKoordinatensystem fresh(plot().Height(), plot().Width());
        return fresh.Image();
    }
};
