// The exact picture of fixed scenes, pinned to its bits: the raster of Plot(false), the stream
// of shapes that the SVG and PDF exports are drawn from (every position unrounded, in the order
// those targets receive them), and the SVG file itself. A change of any sum, step, lattice or
// drawing rule that moves one pixel or one exported coordinate shows as another fingerprint.
// The fingerprints were taken before the sums of the exact picture learnt to skip work.

#include "plot_fixture.h"
#include "shape_fingerprint.h"

#include "bench/support/scenes.h"
#include "plot/PictureExport.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

class ExactPicturePinsTest : public PlotTest {};

TEST_F(ExactPicturePinsTest, TheExactPictureAndItsExportsKeepTheirBits)
{
    struct Case {
        const char* name;
        std::function<void(TVecCalc&)> build;
        uint8_t layers;
        Extended step;
        bool byCharge;
        uint64_t raster;
        uint64_t shapes;
        uint64_t joinedShapes;
        uint64_t svg;
    };
    constexpr uint8_t all = PlotVectors | PlotFieldLines | PlotEquipotentials;
    const auto offPlane = [](TVecCalc& m) {
        m.Pols.Add(new TPol(1.5L, 0.25L, 0.3L, 2));
        m.Pols.Add(new TPol(-2.2L, -1, 0, -1.5L));
        m.Pols.Add(new TPol(0.1L, 2.7L, -0.6L, -0.7L));
        m.Pols.Add(new TPol(-4, 3, 0, 0.4L));
    };
    const Case cases[] = {
        {"example", BuildExampleScene, all, 0.05L, false,
         0x8570ff80f47e4379ull, 0xf642af93066cf027ull, 0x34aa9ca07452d287ull, 0x37cf1554c276c0e0ull},
        {"10 mixed poles", [](TVecCalc& m) { BuildMixedScene(m, 10); }, all, 0.05L, false,
         0x877217eb2554a65aull, 0x2430c46fcd4a6e80ull, 0x4c23e8bebbfd4151ull, 0x927ea81d23d85a09ull},
        {"50 mixed poles", [](TVecCalc& m) { BuildMixedScene(m, 50); }, all, 0.05L, false,
         0x2e4bcd9c9bc13db0ull, 0xd2b2e2aa68e40b5aull, 0x3349a4827ded1e8full, 0x60ae1f4d10a9aac3ull},
        {"200 mixed poles", [](TVecCalc& m) { BuildMixedScene(m, 200); }, all, 0.05L, false,
         0x2f1f023583fcc8cdull, 0xeb069a8a82759ec7ull, 0x1e394705a1911d62ull, 0xeb9980ff454881ffull},
        {"poles off the plane, step 0.02", offPlane, all, 0.02L, false,
         0x8b5f4611c5480359ull, 0x27420e7fb02b1cd1ull, 0x5a841960cd2b8c22ull, 0xe1724752fe62865cull},
        {"10 mixed poles on the potential map", [](TVecCalc& m) { BuildMixedScene(m, 10); },
         all | PlotPotentialMap, 0.05L, false,
         0x34c5ae5859d2665dull, 0x3000d6dc957713aeull, 0x6b7697098d83e73full, 0xdced4b9a7694872cull},
        {"10 mixed poles, lines by charge", [](TVecCalc& m) { BuildMixedScene(m, 10); }, all, 0.05L, true,
         0xb8ca00472ef48da6ull, 0x9c1c4b2149e455ceull, 0xd91a55a1c38dae93ull, 0x6e7866627426f5aeull},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VecCalc->Pols.Clear();
        c.build(*VecCalc);
        VecCalc->StepSize = c.step;
        VecCalc->LinesByCharge = c.byCharge;
        plot().PlotMode = c.layers;
        plot().Plot(false);

        TFnv raster;
        TShapeFingerprint::AddImage(raster, plot().Image());
        TShapeFingerprint shapes(false);
        plot().DrawPicture(shapes);
        TShapeFingerprint joined(true);
        plot().DrawPicture(joined);
        const QString svgPath = dir.filePath(QStringLiteral("picture.svg"));
        QString error;
        ASSERT_TRUE(ExportPicture(plot(), svgPath, QSize(), error)) << error.toStdString();
        QFile svgFile(svgPath);
        ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
        const QByteArray svgBytes = svgFile.readAll();
        TFnv svg;
        svg.Add(svgBytes.constData(), static_cast<size_t>(svgBytes.size()));

        EXPECT_EQ(raster.Value(), c.raster) << std::hex << "0x" << raster.Value();
        EXPECT_EQ(shapes.Value(), c.shapes) << std::hex << "0x" << shapes.Value();
        EXPECT_EQ(joined.Value(), c.joinedShapes) << std::hex << "0x" << joined.Value();
        EXPECT_EQ(svg.Value(), c.svg) << std::hex << "0x" << svg.Value();
    }
}

} // namespace
