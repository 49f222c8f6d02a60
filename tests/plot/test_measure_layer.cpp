// The measuring tools over the picture: their labels in the tools' number format, their marks
// and colours, labels that keep clear of their own marks, levels that follow the poles, and
// the labels as text in an SVG.

#include "plot_fixture.h"

#include "platform/gui/NumberConversions.h"
#include "plot/MeasureLabels.h"
#include "plot/MeasureLayer.h"
#include "plot/PictureExport.h"

#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every shape the layer hands over, in order.
class RecordingSink : public TPictureSink {
public:
    void Rect(const TPictureRect& rect) override { rects.push_back(rect); }
    void Line(const TPictureLine& line) override { lines.push_back(line); }
    void Disc(const TPictureDisc& disc) override { discs.push_back(disc); }
    void Dot(const TPictureDot& dot) override { dots.push_back(dot); }
    void Text(const TPictureText& text) override { texts.push_back(text); }

    // QString::toStdString gives UTF-8, so the results compare directly with plain literals such
    // as "φ = —", and gtest prints them readably when a check fails.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> all;
        for (const TPictureText& text : texts)
            all.push_back(text.Text.toStdString());
        return all;
    }
    // Each kind of shape has its own vector, so order holds within a kind but not between kinds: a
    // test can say that "A" comes before "B", not that a box came before its text.
    std::vector<TPictureRect> rects;
    std::vector<TPictureLine> lines;
    std::vector<TPictureDisc> discs;
    std::vector<TPictureDot> dots;
    std::vector<TPictureText> texts;
};

// The box is half-open: X1 and Y1 belong to it, X2 and Y2 do not. A box from 10 to 20 covers
// columns 10 to 19, so a mark at 20 touches it without being covered.
bool Covers(const TPictureRect& box, int32_t x, int32_t y)
{
    return x >= box.X1 && x < box.X2 && y >= box.Y1 && y < box.Y2;
}

// The separator of the test, put back afterwards.
class Separator {
public:
    explicit Separator(QChar separator) { SetDecimalSeparator(separator); }
    // The null QChar is set here, not the separator found on construction. Two of these must
    // therefore not overlap, or the end of the inner one would also undo the outer one.
    ~Separator() { SetDecimalSeparator(QChar()); }
};

TEST(MeasureLabels, InTheToolsNumberFormatInThreeLocales)
{
    // One coulomb at the origin: E = k / r^2, phi = k / r.
    const std::vector<TPol> pole{TPol(0, 0, 0, 1)};
    struct Locale {
        QChar separator;
        const char* probe[2];
        const char* voltmeter[2];
        const char* level;
    };
    const Locale locales[] = {
        {QLatin1Char(','), {"E = 8,99·10⁹ V/m", "φ = 8,99·10⁹ V"}, {"U = φ(A) − φ(B) = 2,25·10⁹ V", "W = q·U = 2,25 J für q = 1·10⁻⁹ C"}, "φ = 1,8·10⁹ V"},
        {QLatin1Char('.'), {"E = 8.99·10⁹ V/m", "φ = 8.99·10⁹ V"}, {"U = φ(A) − φ(B) = 2.25·10⁹ V", "W = q·U = 2.25 J für q = 1·10⁻⁹ C"}, "φ = 1.8·10⁹ V"},
        {QChar(u'\u066B'), {"E = 8٫99·10⁹ V/m", "φ = 8٫99·10⁹ V"}, {"U = φ(A) − φ(B) = 2٫25·10⁹ V", "W = q·U = 2٫25 J für q = 1·10⁻⁹ C"}, "φ = 1٫8·10⁹ V"},
    };
    for (const Locale& locale : locales) {
        // Lives for one pass of the loop, so the labels below are built while it is in force and
        // it is gone before the next separator is set.
        const Separator separator(locale.separator);
        // The point lies at distance 1 from the pole, so E and φ have the same number, k itself.
        const QStringList probe = ProbeLabel(FieldReadingAt(pole, 0, -1), false);
        ASSERT_EQ(probe.size(), 2);
        EXPECT_EQ(probe[0].toStdString(), locale.probe[0]);
        EXPECT_EQ(probe[1].toStdString(), locale.probe[1]);
        // A is 2 from the pole and B is 4, so U = k/2 − k/4 = k/4, about 2.247·10⁹ V. Times q =
        // 10⁻⁹ C that makes 2.247 J, and both round to 2.25.
        const QStringList voltmeter = VoltmeterLabel(VoltageBetween(pole, 2, 0, 0, 4, 1e-9L), 1e-9L);
        ASSERT_EQ(voltmeter.size(), 2);
        EXPECT_EQ(voltmeter[0].toStdString(), locale.voltmeter[0]);
        EXPECT_EQ(voltmeter[1].toStdString(), locale.voltmeter[1]);
        // k/5 is about 1.798·10⁹, which is 1.80 to three digits; the expected 1,8 shows that a
        // trailing zero is dropped.
        EXPECT_EQ(LevelLabel(CoulombFactor / 5).join('|').toStdString(), locale.level);
    }
    const Separator comma(QLatin1Char(','));
    // The same two points swapped, so U changes its sign. W = 2·10⁻⁶ · −2.247·10⁹ is about −4494
    // J, shown to three digits as −4490 and without a power of ten.
    const QStringList negative = VoltmeterLabel(VoltageBetween(pole, 0, 4, 2, 0, 2e-6L), 2e-6L);
    EXPECT_EQ(negative.join('|').toStdString(), "U = φ(A) − φ(B) = −2,25·10⁹ V|W = q·U = −4490 J für q = 2·10⁻⁶ C");
}

TEST(MeasureLabels, NoValuesOnAPoleAndTheKindsOfZeros)
{
    const std::vector<TPol> pole{TPol(0, 0, 0, 1)};
    EXPECT_EQ(ProbeLabel(FieldReadingAt(pole, 0.1L, 0), true).join('|').toStdString(), "E = —|φ = —");
    // The flag is false here, so the dash has to follow from the reading alone. k / 0.001 would
    // still be a finite number: the label gives up close to a pole, not just at a distance of
    // zero.
    EXPECT_EQ(ProbeLabel(FieldReadingAt(pole, 0.001L, 0), false).join('|').toStdString(), "E = —|φ = —");
    // A sits exactly on the pole, where the potential has no value. U and W both lose their number
    // but keep their units, and the charge q is still shown.
    EXPECT_EQ(VoltmeterLabel(VoltageBetween(pole, 0, 0, 1, 0, 1e-9L), 1e-9L).join('|').toStdString(),
              "U = φ(A) − φ(B) = — V|W = q·U = — J für q = 1·10⁻⁹ C");
    EXPECT_EQ(FieldZeroLabel(TFieldZeroKind::Saddle).join('|').toStdString(), "E = 0|Sattelpunkt");
    EXPECT_EQ(FieldZeroLabel(TFieldZeroKind::Minimum).join('|').toStdString(), "E = 0|Minimum");
    EXPECT_EQ(FieldZeroLabel(TFieldZeroKind::Maximum).join('|').toStdString(), "E = 0|Maximum");
}

class MeasureLayerTest : public PlotTest {
protected:
    // The poles go straight to the emitter, so these tests need nothing in VecCalc; just the
    // radius, the mapping and the canvas come from the plot. Each call fills a new sink, which
    // lets a test compare two results.
    RecordingSink Emit(const std::vector<TPol>& poles, const TMeasureTools& tools, bool zeros = false)
    {
        RecordingSink sink;
        EmitMeasureTools(poles, tools, {plot().PolRadius, zeros}, plot().Mapping(), plot().Canvas(), sink);
        return sink;
    }
    const std::vector<TPol> dipole{TPol(1, 1, 0, 1), TPol(-2, 1, 0, -1)};
};

TEST_F(MeasureLayerTest, NothingWithoutTools)
{
    const RecordingSink sink = Emit(dipole, {});
    EXPECT_TRUE(sink.rects.empty() && sink.lines.empty() && sink.discs.empty() && sink.texts.empty());
}

TEST_F(MeasureLayerTest, AProbesCrossArrowAndLabelClearOfThem)
{
    TMeasureTools tools;
    // Halfway between the poles in x and half a unit above their line, well away from both discs.
    // The distances are equal and the charges opposite, so the field there points straight to the
    // left.
    tools.Probes = {{-0.5L, 1.5L}};
    const RecordingSink sink = Emit(dipole, tools);
    const int32_t px = plot().XToPixel(-0.5L);
    const int32_t py = plot().YToPixel(1.5L);
    ASSERT_EQ(sink.lines.size(), 3u) << "two strokes of the cross and the arrow";
    for (const TPictureLine& line : sink.lines)
        EXPECT_EQ(line.Color, clBlack);
    // The order of the lines is part of the check: first the horizontal stroke from its left end,
    // then the vertical one from its top, then the arrow.
    EXPECT_EQ(sink.lines[0].Points.front().px, px - ProbeCrossHalf);
    EXPECT_EQ(sink.lines[1].Points.front().py, py - ProbeCrossHalf);
    EXPECT_EQ(sink.lines[2].Points.front().px, px) << "the arrow starts at the point";
    ASSERT_EQ(sink.rects.size(), 1u);
    const TPictureRect& box = sink.rects[0];
    EXPECT_EQ(box.Color, clWhite);
    for (const TPictureLine& line : sink.lines)
        for (const TPicturePoint& p : line.Points)
            EXPECT_FALSE(Covers(box, p.px, p.py)) << "the box covers the probe's mark at " << p.px << ", " << p.py;
    ASSERT_EQ(sink.texts.size(), 2u) << "one text a line";
    EXPECT_EQ(sink.texts[0].Text.left(4).toStdString(), "E = ");
    EXPECT_EQ(sink.texts[1].Text.left(4).toStdString(), "φ = ");
    for (const TPictureText& text : sink.texts)
        EXPECT_TRUE(text.X >= box.X1 && text.X + text.CellWidth <= box.X2 && text.Y >= box.Y1 && text.Y + text.CellHeight <= box.Y2);
}

TEST_F(MeasureLayerTest, AProbeOverADiscShowsNoValuesAndNoArrow)
{
    TMeasureTools tools;
    // 0.1 units beside the centre of the positive pole, which is inside its disc but not on the
    // pole itself.
    tools.Probes = {{1.1L, 1}};
    const RecordingSink sink = Emit(dipole, tools);
    EXPECT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"E = —", "φ = —"}));
}

TEST_F(MeasureLayerTest, AVoltmetersSegmentEndsAndLabelOffTheSegment)
{
    // A level segment, a steep one, and a long slanted one whose A lies to the right of B, so the
    // label has to find room beside different directions.
    for (const TVoltmeter& voltmeter : {TVoltmeter{{-1, 1}, {0, 1}, 1e-9L}, TVoltmeter{{0, -2}, {0.5L, 2}, 1e-9L},
                                        TVoltmeter{{2, 2}, {-3, -1}, 3e-9L}}) {
        TMeasureTools tools;
        tools.Voltmeters = {voltmeter};
        const RecordingSink sink = Emit(dipole, tools);
        ASSERT_EQ(sink.lines.size(), 1u);
        const TPictureLine& segment = sink.lines[0];
        EXPECT_EQ(segment.Points.front().px, plot().XToPixel(voltmeter.A.X));
        EXPECT_EQ(segment.Points.back().py, plot().YToPixel(voltmeter.B.Y));
        EXPECT_EQ(sink.discs.size(), 2u);
        const std::vector<std::string> texts = sink.Texts();
        // The letters of the two ends come first, then the two lines of values. A single box is
        // expected below, so the letters have none of their own.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0], "A");
        EXPECT_EQ(texts[1], "B");
        EXPECT_TRUE(texts[2].starts_with("U = φ(A) − φ(B) = ")) << texts[2];
        EXPECT_TRUE(texts[3].starts_with("W = q·U = ")) << texts[3];
        ASSERT_EQ(sink.rects.size(), 1u);
        // Not one pixel of the segment under the label's box.
        const TPicturePoint& a = segment.Points.front();
        const TPicturePoint& b = segment.Points.back();
        // The segment is sampled at 201 points. The longest one spans 5 units in x and 3 in y, so
        // at 35 pixels a unit a step is 175/200 of a pixel in x and no column is skipped.
        for (int i = 0; i <= 200; ++i) {
            const double x = a.x + (b.x - a.x) * i / 200;
            const double y = a.y + (b.y - a.y) * i / 200;
            EXPECT_FALSE(Covers(sink.rects[0], int32_t(std::lround(x)), int32_t(std::lround(y))));
        }
    }
}

TEST_F(MeasureLayerTest, TheFieldZerosOfTwoEqualChargesAndOfThree)
{
    const RecordingSink two = Emit({TPol(-2.5L, 0, 0, 1), TPol(2.5L, 0, 0, 1)}, {}, true);
    ASSERT_EQ(two.lines.size(), 1u);
    EXPECT_EQ(two.lines[0].Color, FieldZeroColor);
    EXPECT_EQ(two.Texts(), (std::vector<std::string>{"E = 0", "Sattelpunkt"}));
    const int32_t cx = plot().XToPixel(0);
    const int32_t cy = plot().YToPixel(0);
    // The ring's exact coordinates are measured, not the rounded px and py, which could not keep
    // to the radius within 1e-9.
    for (const TPicturePoint& p : two.lines[0].Points)
        EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), FieldZeroRingRadius, 1e-9);
    EXPECT_FALSE(Covers(two.rects[0], cx + FieldZeroRingRadius, cy - FieldZeroRingRadius));

    // With h = √3 the three poles form an equilateral triangle, each at distance 2 from the
    // origin. The fields cancel at the centre, where the potential is lowest within the plane, and
    // at one saddle towards each side.
    const Extended h = std::sqrt(3.0L);
    const RecordingSink three = Emit({TPol(0, 2, 0, 1), TPol(-h, -1, 0, 1), TPol(h, -1, 0, 1)}, {}, true);
    std::vector<std::string> texts = three.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sattelpunkt"), 3);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Minimum"), 1);
    EXPECT_TRUE(Emit(dipole, {}, true).lines.empty()) << "the example dipole has none";
}

TEST_F(MeasureLayerTest, ALevelTwoPixelsWideThroughItsPointFollowingThePoles)
{
    TMeasureTools tools;
    tools.Levels = {{0.5L, 0}};
    std::vector<TPol> poles{TPol(-1, 0, 0, 1e-9L), TPol(1, 0, 0, -1e-9L)};
    const RecordingSink before = Emit(poles, tools);
    ASSERT_EQ(before.lines.size(), 1u);
    const TPictureLine& level = before.lines[0];
    EXPECT_EQ(level.Color, LevelColor);
    EXPECT_EQ(level.Width, 2);
    EXPECT_EQ(level.Points.front().px, level.Points.back().px) << "closed round the negative pole";
    // The point is 1.5 from the positive pole and 0.5 from the negative one: k · 10⁻⁹ · (1/1.5 −
    // 1/0.5) is about −12 V. A negative level closes round the negative pole.
    const QString value = LevelLabel(CoulombFactor * 1e-9L * (1 / 1.5L - 1 / 0.5L)).front();
    EXPECT_EQ(before.Texts(), std::vector<std::string>{value.toStdString()});
    EXPECT_FALSE(Covers(before.rects[0], plot().XToPixel(0.5L), plot().YToPixel(0)));

    // The point is now 1.5 from both poles, so its potential is 0 and the level turns from a ring
    // into the straight line x = 0.5 between them. That is why both the number of points and the
    // label must differ.
    poles[1].X = 2; // a drag of the pole: the point stays, its level and value change
    const RecordingSink after = Emit(poles, tools);
    ASSERT_EQ(after.lines.size(), 1u);
    EXPECT_NE(after.lines[0].Points.size(), level.Points.size());
    EXPECT_NE(after.Texts(), before.Texts());
    EXPECT_EQ(after.discs[0].X1, before.discs[0].X1) << "the point stays where it was put";
}

TEST_F(MeasureLayerTest, EveryLabelLineIsATextOfTheSvg)
{
    // Unlike the tests above, this one goes through the plot itself, so the poles belong in
    // VecCalc and the tools in plot().Tools. Two equal charges put a field zero at the origin.
    VecCalc->AddPol(1, 0, 0, 1e-9L);
    VecCalc->AddPol(-1, 0, 0, 1e-9L);
    plot().Tools.Probes = {{0, 1}};
    plot().Tools.Voltmeters = {{{-0.5L, -1}, {0.5L, -1}, 1e-9L}};
    plot().Tools.Levels = {{0, 2}};
    plot().NullPoints = true;
    plot().Plot(false);
    RecordingSink sink;
    plot().DrawPicture(sink);
    // The expected texts are whatever the same picture hands to a sink, in that order, so the
    // comparison below covers the sequence as well as the wording.
    std::vector<QString> expected;
    for (const TPictureText& text : sink.texts)
        expected.push_back(text.Text);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tools.svg"));
    QString error;
    ASSERT_TRUE(ExportPicture(plot(), path, QSize(), error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(file.readAll());
    std::vector<QString> texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts.push_back(xml.readElementText());
    // Also fails when a text element has child elements, since readElementText reports those as an
    // error by default: each label line has to be plain text.
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(texts, expected) << QStringList(texts.begin(), texts.end()).join('|').toStdString() << "\n"
                               << QStringList(expected.begin(), expected.end()).join('|').toStdString();
    for (const char* line : {"E = 0", "Sattelpunkt", "A", "B"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromUtf8(line)), texts.end()) << line;
    // Counts by the start of the text, so "φ = " does not also count the voltmeter's line, where φ
    // comes later.
    const auto counted = [&](const char* start) {
        return std::count_if(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(QString::fromUtf8(start)); });
    };
    EXPECT_EQ(counted("E = "), 2) << "the probe's and the zero's";
    EXPECT_EQ(counted("φ = "), 2) << "the probe's and the level's";
    EXPECT_EQ(counted("U = φ(A) − φ(B) = "), 1);
    EXPECT_EQ(counted("W = q·U = "), 1);
}

} // namespace
