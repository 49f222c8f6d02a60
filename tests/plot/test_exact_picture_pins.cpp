// The exact picture of fixed scenes, pinned to its bits: the raster of Plot(false), the stream
// of shapes that the SVG and PDF exports are drawn from (every position unrounded, in the order
// those targets receive them), and the SVG file itself. A change of any sum, step, lattice or
// drawing rule that moves one pixel or one exported coordinate shows as another fingerprint.
// The fingerprints were taken before the sums of the exact picture learnt to skip work.

#include "plot_fixture.h"

#include "bench/support/scenes.h"
#include "plot/PictureExport.h"
#include "plot/PictureGeometry.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

namespace {

class TFnv {
public:
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    template <typename T>
    void AddValue(T value)
    {
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// Every shape with every field that a target reads, in arrival order.
class TShapeFingerprint : public TPictureSink {
public:
    explicit TShapeFingerprint(bool joins) : joins_(joins) {}
    uint64_t Value() const { return f_.Value(); }

    void Rect(const TPictureRect& r) override
    {
        f_.AddValue('R');
        for (const int32_t v : {r.X1, r.Y1, r.X2, r.Y2})
            f_.AddValue(v);
        f_.AddValue(r.Color);
    }
    void Line(const TPictureLine& line) override
    {
        f_.AddValue('L');
        f_.AddValue(line.Color);
        f_.AddValue(line.Width);
        f_.AddValue(static_cast<int>(line.Steps));
        f_.AddValue(line.Points.size());
        for (const TPicturePoint& p : line.Points) {
            f_.AddValue(p.px);
            f_.AddValue(p.py);
            f_.AddValue(p.x);
            f_.AddValue(p.y);
        }
    }
    void Disc(const TPictureDisc& d) override
    {
        f_.AddValue('D');
        for (const int32_t v : {d.X1, d.Y1, d.X2, d.Y2})
            f_.AddValue(v);
        for (const double v : {d.CentreX, d.CentreY, d.Radius, d.Width})
            f_.AddValue(v);
        f_.AddValue(d.Fill);
        f_.AddValue(d.Outline);
    }
    void Dot(const TPictureDot& d) override
    {
        f_.AddValue('P');
        f_.AddValue(d.X);
        f_.AddValue(d.Y);
        f_.AddValue(d.Color);
    }
    void Text(const TPictureText& t) override
    {
        f_.AddValue('T');
        for (const int32_t v : {t.X, t.Y, t.CellWidth, t.CellHeight})
            f_.AddValue(v);
        f_.Add(t.Text.constData(), static_cast<size_t>(t.Text.size()) * sizeof(QChar));
        f_.AddValue(t.Color);
        f_.AddValue(t.Background);
    }
    void Image(const TPictureImage& image) override
    {
        f_.AddValue('I');
        AddImage(f_, image.Image);
    }
    bool JoinsContours() const override { return joins_; }

    static void AddImage(TFnv& f, const QImage& image)
    {
        f.AddValue(image.width());
        f.AddValue(image.height());
        for (int y = 0; y < image.height(); ++y)
            f.Add(image.constScanLine(y), static_cast<size_t>(image.bytesPerLine()));
    }

private:
    bool joins_;
    TFnv f_;
};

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
