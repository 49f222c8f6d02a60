// Renders a scene off screen into a PNG, to look at the picture without the GUI.
//
//     render_scene [--by-charge] OUTPUT.png [SCENE] [PLOTMODE] [WIDTH HEIGHT]
//
// SCENE is "example" (+1 at (1, 1), -1 at (-2, 1); the default), "single" (+1 at the
// origin), "dipole" (+1 at (-1, 0), -1 at (1, 0)), "offplane" (+1 at (-2, 1) one unit above
// the plane, -1 at (2, -1) in it), "negative" (-1 at the origin), "plus1-minus3" (+1 at
// (-1.5, 0), -3 at (1.5, 0)), "plus2-minus1" (+2 at (-1.5, 0), -1 at (1.5, 0)), "quadrupole"
// (+1 at (1, 1) and (-1, -1), -1 at (-1, 1) and (1, -1)) or "empty". PLOTMODE is the sum of
// the layers (1 arrows, 2 field lines, 4 equipotential lines) and defaults to 3; the size
// defaults to the main window's 635 x 440. --by-charge draws the field lines in proportion
// to charge (LinesByCharge). Run with QT_QPA_PLATFORM=offscreen on a machine without a
// display.

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
    } else if (name == "negative") {
        model.AddPol(0, 0, 0, -1);
    } else if (name == "plus1-minus3") {
        model.AddPol(-1.5L, 0, 0, 1);
        model.AddPol(1.5L, 0, 0, -3);
    } else if (name == "plus2-minus1") {
        model.AddPol(-1.5L, 0, 0, 2);
        model.AddPol(1.5L, 0, 0, -1);
    } else if (name == "quadrupole") {
        model.AddPol(1, 1, 0, 1);
        model.AddPol(-1, 1, 0, -1);
        model.AddPol(-1, -1, 0, 1);
        model.AddPol(1, -1, 0, -1);
    } else if (name != "empty") {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool byCharge = !args.empty() && args[0] == "--by-charge";
    if (byCharge)
        args.erase(args.begin());
    if (args.empty()) {
        std::fprintf(stderr, "usage: %s [--by-charge] OUTPUT.png [SCENE] [PLOTMODE] [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const std::string scene = args.size() > 1 ? args[1] : "example";
    const int plotMode = args.size() > 2 ? std::atoi(args[2].c_str()) : 3;
    const int width = args.size() > 4 ? std::atoi(args[3].c_str()) : 635;
    const int height = args.size() > 4 ? std::atoi(args[4].c_str()) : 440;

    Koordinatensystem = new TKoordinatensystem(height, width);
    VecCalc = new TVecCalc;
    VecCalc->LinesByCharge = byCharge;
    Koordinatensystem->PlotMode = static_cast<uint8_t>(plotMode);
    int rc = 0;
    if (!BuildScene(scene, *VecCalc)) {
        std::fprintf(stderr, "unknown scene '%s'\n", scene.c_str());
        rc = 2;
    } else {
        Koordinatensystem->Plot(false);
        if (!Koordinatensystem->Image().save(QString::fromLocal8Bit(args[0].c_str()), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", args[0].c_str());
            rc = 1;
        }
    }
    delete Koordinatensystem;
    Koordinatensystem = nullptr;
    delete VecCalc;
    VecCalc = nullptr;
    return rc;
}
