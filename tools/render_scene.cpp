// Renders a scene off screen into a PNG, to look at the picture without the GUI.
//
//     render_scene OUTPUT.png [SCENE] [PLOTMODE] [WIDTH HEIGHT]
//
// SCENE is "example" (+1 at (1, 1), -1 at (-2, 1); the default), "single" (+1 at the
// origin), "dipole" (+1 at (-1, 0), -1 at (1, 0)), "offplane" (+1 at (-2, 1) one unit above
// the plane, -1 at (2, -1) in it) or "empty". PLOTMODE is the sum of the layers (1 arrows,
// 2 field lines, 4 equipotential lines) and defaults to 3; the size defaults to the main
// window's 635 x 440. Run with QT_QPA_PLATFORM=offscreen on a machine
// without a display.

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool BuildScene(const std::string& name, TVecCalc& model)
{
    if (name == "example") {
        model.AddPol(1, 1, 0, 1);
        model.AddPol(-2, 1, 0, -1);
    } else if (name == "single") {
        model.AddPol(0, 0, 0, 1);
    } else if (name == "dipole") {
        model.AddPol(-1, 0, 0, 1);
        model.AddPol(1, 0, 0, -1);
    } else if (name == "offplane") {
        model.AddPol(-2, 1, 1, 1);
        model.AddPol(2, -1, 0, -1);
    } else if (name != "empty") {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [SCENE] [PLOTMODE] [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const std::string scene = argc > 2 ? argv[2] : "example";
    const int plotMode = argc > 3 ? std::atoi(argv[3]) : 3;
    const int width = argc > 5 ? std::atoi(argv[4]) : 635;
    const int height = argc > 5 ? std::atoi(argv[5]) : 440;

    Koordinatensystem = new TKoordinatensystem(height, width);
    VecCalc = new TVecCalc;
    Koordinatensystem->PlotMode = static_cast<uint8_t>(plotMode);
    int rc = 0;
    if (!BuildScene(scene, *VecCalc)) {
        std::fprintf(stderr, "unknown scene '%s'\n", scene.c_str());
        rc = 2;
    } else {
        Koordinatensystem->Plot(false);
        if (!Koordinatensystem->Image().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            rc = 1;
        }
    }
    delete Koordinatensystem;
    Koordinatensystem = nullptr;
    delete VecCalc;
    VecCalc = nullptr;
    return rc;
}
