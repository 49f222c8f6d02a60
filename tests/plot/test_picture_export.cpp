// The picture drawn by the painter and written to PNG, SVG and PDF: that it shows what the
// exact raster shows, how the files are built, and that a failed export loses nothing.

#include "plot_fixture.h"

#include "plot/ContourJoin.h"
#include "plot/PictureExport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// ---- comparing pictures ----

// The colours the layers draw in: red field lines and positive discs, green equipotential
// lines, blue arrows and negative discs.
enum class Hue {
    Red,
    Green,
    Blue,
};

// Whether an antialiased pixel shows the hue. Red and blue are told from everything else by
// their excess over the green channel: 64 or more is red (0xFF0000) or blue (0x0000FF) laid
// over white with a quarter coverage or more, and also the two mixed where a line crosses an
// arrow, or red darkened by a black outline. Green (0x008000) is green exceeding both red and
// blue by 32 or more: a quarter coverage over white. Black, white and grey show no hue.
bool Shows(QRgb pixel, Hue hue)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    switch (hue) {
    case Hue::Red:
        return r - g >= 64;
    case Hue::Blue:
        return b - g >= 64;
    case Hue::Green:
        return g - std::max(r, b) >= 32;
    }
    return false;
}

// The image as opaque RGB32 over white.
QImage OverWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

std::vector<QPoint> PixelsOf(const QImage& image, Hue hue)
{
    std::vector<QPoint> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Shows(image.pixel(x, y), hue))
                found.emplace_back(x, y);
    return found;
}

// Whether the pixel shows the hue or one that is drawn over it: the field lines (red) over the
// equipotential lines (green), the arrows (blue) over both. Where layers cross, the two
// pictures may put the upper one over different pixels of the lower.
bool ShowsOrCovers(QRgb pixel, Hue hue)
{
    switch (hue) {
    case Hue::Green:
        return Shows(pixel, Hue::Green) || Shows(pixel, Hue::Red) || Shows(pixel, Hue::Blue);
    case Hue::Red:
        return Shows(pixel, Hue::Red) || Shows(pixel, Hue::Blue);
    case Hue::Blue:
        return Shows(pixel, Hue::Blue);
    }
    return false;
}

// The pixels of the hue in `a` with no pixel in `b` within one pixel (in either direction,
// diagonals included) that shows the hue or covers it. Beyond the border counts as a match:
// the other picture's pixel of a line along the border may lie just outside it.
std::vector<QPoint> Unmatched(const QImage& a, const QImage& b, Hue hue)
{
    std::vector<QPoint> lonely;
    for (const QPoint p : PixelsOf(a, hue)) {
        bool matched = false;
        for (int dy = -1; dy <= 1 && !matched; ++dy)
            for (int dx = -1; dx <= 1 && !matched; ++dx)
                matched = !b.valid(p.x() + dx, p.y() + dy) || ShowsOrCovers(b.pixel(p.x() + dx, p.y() + dy), hue);
        if (!matched)
            lonely.push_back(p);
    }
    return lonely;
}

// Every red, green and blue pixel of each picture has one of its hue within a pixel in the
// other, and each hue is there in some quantity (at least `least` pixels in the raster).
void ExpectSamePicture(const QImage& raster, const QImage& painted, int least, const std::string& what)
{
    ASSERT_EQ(raster.size(), painted.size()) << what;
    const QImage a = OverWhite(raster);
    const QImage b = OverWhite(painted);
    const std::pair<Hue, const char*> hues[] = {{Hue::Red, "red"}, {Hue::Green, "green"}, {Hue::Blue, "blue"}};
    for (const auto& [hue, name] : hues) {
        EXPECT_GE(PixelsOf(a, hue).size(), size_t(least)) << what << ": " << name << " in the raster";
        for (const auto& [from, to, direction] : {std::tuple{&a, &b, "raster"}, std::tuple{&b, &a, "painted"}}) {
            const std::vector<QPoint> lonely = Unmatched(*from, *to, hue);
            EXPECT_TRUE(lonely.empty()) << what << ": " << lonely.size() << " " << name << " pixels of the "
                                        << direction << " picture have none near them in the other, the first at "
                                        << (lonely.empty() ? QPoint() : lonely[0]).x() << ","
                                        << (lonely.empty() ? QPoint() : lonely[0]).y();
        }
    }
}

// ---- scenes ----

struct Pole {
    Extended x, y, z, charge;
};

const std::vector<Pole> kExample = {{1, 1, 0, 1}, {-2, 1, 0, -1}};

void ShowAllLayers(const std::vector<Pole>& poles)
{
    for (const Pole& p : poles)
        ASSERT_GE(VecCalc->AddPol(p.x, p.y, p.z, p.charge), 0);
    Koordinatensystem->PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
    Koordinatensystem->Plot(false);
}

int FieldLinesDrawn()
{
    int lines = 0;
    for (const auto& pole : VecCalc->LinesX)
        for (const auto& line : pole)
            lines += line.size() > 1 ? 1 : 0;
    return lines;
}

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// The standard output of a tool; fails the test when it does not run cleanly.
QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PictureExportTest : public PlotTest {
protected:
    QString Path(const QString& name) const { return folder_.filePath(name); }

    // Exports with no size and expects success.
    void Export(const QString& fileName)
    {
        QString error;
        ASSERT_TRUE(ExportPicture(plot(), fileName, QSize(), error)) << error.toStdString();
    }

    QTemporaryDir folder_;
};

// ---- the painted picture ----

TEST_F(PictureExportTest, PaintedPictureAgreesWithTheRasterWithinAPixel)
{
    const std::pair<const char*, std::vector<Pole>> scenes[] = {
        {"example", kExample},
        {"four poles of mixed charges", {{-4, 2, 0, 2}, {3, 3, 0, -1.5L}, {0, -3, 0, 1}, {5, -2, 0.5L, -1}}},
    };
    for (const auto& [name, poles] : scenes) {
        VecCalc->Pols.Clear();
        ShowAllLayers(poles);
        ExpectSamePicture(plot().Image(), RenderPicture(plot(), 1), 300, name);
    }
}

// At ratio 2 the image has twice the pixels and says so; a disc is as wide as high, and a line
// is one device pixel wide.
TEST_F(PictureExportTest, AtRatioTwoDiscsAreRoundAndLinesOneDevicePixelWide)
{
    const QImage axes = RenderPicture(plot(), 2);
    ASSERT_EQ(axes.size(), QSize(1270, 880));
    EXPECT_EQ(axes.devicePixelRatio(), 2);
    const auto darkIn = [&](int x0, int y0, int dx, int dy, int steps) {
        int dark = 0;
        for (int i = 0; i < steps; ++i)
            dark += qGray(axes.pixel(x0 + i * dx, y0 + i * dy)) < 128 ? 1 : 0;
        return dark;
    };
    const int ox = 2 * plot().OriginX, oy = 2 * plot().OriginY;
    EXPECT_EQ(darkIn(ox + 30, oy - 8, 0, 1, 17), 1) << "across the x axis between two ticks";
    EXPECT_EQ(darkIn(ox - 8, oy - 30, 1, 0, 17), 1) << "across the y axis between two ticks";

    ShowAllLayers(kExample);
    plot().PlotMode = 0; // the discs alone, without the lines that leave them
    plot().Plot(false);
    const QImage picture = RenderPicture(plot(), 2);
    // The red of the positive pole's disc around its centre, at 2 * (OX + 35, OY - 35).
    const int cx = 2 * (plot().OriginX + 35), cy = 2 * (plot().OriginY - 35);
    int left = cx, right = cx, top = cy, bottom = cy;
    for (int y = cy - 20; y <= cy + 20; ++y)
        for (int x = cx - 20; x <= cx + 20; ++x)
            if (qRed(picture.pixel(x, y)) > 200 && qGreen(picture.pixel(x, y)) < 60) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    const int width = right - left + 1, height = bottom - top + 1;
    EXPECT_LE(std::abs(width - height), 1) << width << " x " << height;
    EXPECT_NEAR(width, 26, 2) << "a radius of 7 pixels, 14 device pixels, less the outline";
}

// ---- PNG ----

TEST_F(PictureExportTest, PngAtItsOwnSizeIsTheRasterElseTheSameRegionScaledToFit)
{
    ShowAllLayers(kExample);
    Export(Path("picture.png"));
    EXPECT_EQ(QImage(Path("picture.png")).convertToFormat(QImage::Format_RGB32), plot().Image());

    // The red disc's centre: at the pole's position, the picture scaled uniformly and centred.
    struct Case {
        QSize size;
        double scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {{1270, 880}, 2, 0, 0},
        {{1270, 440}, 1, 317.5, 0},
        {{635, 880}, 1, 0, 220},
        {{318, 220}, 318.0 / 635, 0, 0.0796},
    };
    const double poleX = plot().OriginX + 35 + 0.5, poleY = plot().OriginY - 35 + 0.5;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.size.width()) + "x" + std::to_string(c.size.height());
        QString error;
        ASSERT_TRUE(ExportPicture(plot(), Path("sized.png"), c.size, error)) << error.toStdString();
        const QImage image = QImage(Path("sized.png"));
        ASSERT_EQ(image.size(), c.size) << name;
        const double ex = c.offsetX + c.scale * poleX, ey = c.offsetY + c.scale * poleY;
        double sx = 0, sy = 0, n = 0;
        for (int y = int(ey) - 20; y <= int(ey) + 20; ++y)
            for (int x = int(ex) - 20; x <= int(ex) + 20; ++x)
                if (image.valid(x, y) && qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60)
                    sx += x + 0.5, sy += y + 0.5, n += 1;
        ASSERT_GT(n, 0) << name;
        EXPECT_NEAR(sx / n, ex, 1.5) << name;
        EXPECT_NEAR(sy / n, ey, 1.5) << name;
        // Beside the scaled picture all is white.
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                const bool beside = x + 1 < c.offsetX || y + 1 < c.offsetY || x > c.offsetX + c.scale * 635 + 1
                                    || y > c.offsetY + c.scale * 440 + 1;
                if (beside) {
                    ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << name << " at " << x << "," << y;
                }
            }
        }
    }
}

// ---- SVG ----

struct SvgContent {
    QString width, height, viewBox;
    std::map<QString, std::vector<QString>> pathsByStroke; // the d of each path
    std::vector<QString> texts;
    std::vector<std::pair<QString, double>> circles; // fill and radius
};

// The elements of the SVG with the stroke and fill they inherit from their groups.
SvgContent ReadSvg(const QByteArray& bytes)
{
    SvgContent svg;
    QXmlStreamReader xml(bytes);
    std::vector<std::pair<QString, QString>> inherited{{QStringLiteral("none"), QStringLiteral("none")}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            inherited.pop_back();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        auto [stroke, fill] = inherited.back();
        if (a.hasAttribute(QStringLiteral("stroke")))
            stroke = a.value(QStringLiteral("stroke")).toString();
        if (a.hasAttribute(QStringLiteral("fill")))
            fill = a.value(QStringLiteral("fill")).toString();
        inherited.emplace_back(stroke, fill);
        const QStringView name = xml.name();
        if (name == QLatin1String("svg")) {
            svg.width = a.value(QStringLiteral("width")).toString();
            svg.height = a.value(QStringLiteral("height")).toString();
            svg.viewBox = a.value(QStringLiteral("viewBox")).toString();
        } else if (name == QLatin1String("path")) {
            svg.pathsByStroke[stroke].push_back(a.value(QStringLiteral("d")).toString());
        } else if (name == QLatin1String("circle")) {
            svg.circles.emplace_back(fill, a.value(QStringLiteral("r")).toDouble());
        } else if (name == QLatin1String("text")) {
            svg.texts.push_back(xml.readElementText());
            inherited.pop_back(); // readElementText consumed the end of the element
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

// The first and the last point of a path's data, and whether it is closed: it comes back to
// its start (a painter path has no element that closes it).
struct Ends {
    QPointF first, last;
    bool closed;
};

Ends EndsOf(const QString& d)
{
    static const QRegularExpression number(QStringLiteral("-?[0-9.]+(?:e-?[0-9]+)?"));
    std::vector<double> values;
    for (auto it = number.globalMatch(d); it.hasNext();)
        values.push_back(it.next().captured().toDouble());
    if (values.size() < 4)
        return {};
    const QPointF first(values[0], values[1]), last(values[values.size() - 2], values.back());
    return {first, last, QLineF(first, last).length() < 1e-3};
}

TEST_F(PictureExportTest, SvgHasAPathPerFieldLineJoinedLevelsCirclesAndTextLabels)
{
    ShowAllLayers(kExample);
    Export(Path("picture.svg"));
    const SvgContent svg = ReadSvg(Contents(Path("picture.svg")));
    EXPECT_EQ(svg.width, QStringLiteral("635"));
    EXPECT_EQ(svg.height, QStringLiteral("440"));
    EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 635 440"));
    if (const QString xmllint = Tool("xmllint"); !xmllint.isEmpty())
        RunTool(xmllint, {QStringLiteral("--noout"), Path("picture.svg")});

    const auto paths = [&](const char* stroke) {
        const auto found = svg.pathsByStroke.find(QString::fromLatin1(stroke));
        return found == svg.pathsByStroke.end() ? std::vector<QString>() : found->second;
    };
    EXPECT_EQ(int(paths("#ff0000").size()), FieldLinesDrawn()) << "one path per field line";
    EXPECT_EQ(paths("#0000ff").size(), size_t(19 * 13 - 2)) << "one path per arrow; none on the two poles";

    // The pieces of the levels are joined: no two open pieces end at the same point.
    const std::vector<QString> levels = paths("#008000");
    ASSERT_GE(levels.size(), 17u);
    std::vector<QPointF> ends;
    for (const QString& d : levels) {
        const Ends e = EndsOf(d);
        if (!e.closed) {
            ends.push_back(e.first);
            ends.push_back(e.last);
        }
    }
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i + 1; j < ends.size(); ++j)
            EXPECT_GT(QLineF(ends[i], ends[j]).length(), 1e-3) << "pieces meet at " << ends[i].x() << "," << ends[i].y();

    std::vector<QString> labels;
    for (const int n : {9, 6})
        for (int i = 1; i <= n; ++i)
            labels.insert(labels.end(), {QString::number(i), QString::number(-i)});
    std::vector<QString> texts = svg.texts;
    std::sort(texts.begin(), texts.end());
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(texts, labels);

    const std::vector<std::pair<QString, double>> discs = {{QStringLiteral("#ff0000"), 7}, {QStringLiteral("#0000ff"), 7}};
    EXPECT_EQ(svg.circles, discs);
}

// The levels of a single pole are circles: each is one closed path, or one that the picture's
// border cuts.
TEST_F(PictureExportTest, SvgLevelsAroundASinglePoleAreClosedPaths)
{
    VecCalc->AddPol(0, 0, 0, 1);
    plot().PlotMode = PlotEquipotentials;
    plot().Plot(false);
    Export(Path("single.svg"));
    const std::vector<QString> levels = ReadSvg(Contents(Path("single.svg"))).pathsByStroke[QStringLiteral("#008000")];
    ASSERT_FALSE(levels.empty());
    const auto onBorder = [&](QPointF p) {
        return p.x() < 2 || p.y() < 2 || p.x() > plot().Width() - 2 || p.y() > plot().Height() - 2;
    };
    int closed = 0;
    for (const QString& d : levels) {
        const Ends e = EndsOf(d);
        closed += e.closed ? 1 : 0;
        EXPECT_TRUE(e.closed || (onBorder(e.first) && onBorder(e.last))) << d.left(80).toStdString();
    }
    EXPECT_GE(closed, 5) << "the rings inside the picture";
}

TEST_F(PictureExportTest, SvgRendersLikeTheRasterInAnotherRenderer)
{
    const QString rsvg = Tool("rsvg-convert");
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed";
    ShowAllLayers(kExample);
    Export(Path("picture.svg"));
    RunTool(rsvg, {QStringLiteral("-o"), Path("rendered.png"), Path("picture.svg")});
    ExpectSamePicture(plot().Image(), QImage(Path("rendered.png")), 300, "rsvg-convert");
}

// ---- PDF ----

TEST_F(PictureExportTest, PdfIsOnePageOfThePicturesAspectDrawnInVectors)
{
    ShowAllLayers(kExample);
    Export(Path("picture.pdf"));
    EXPECT_TRUE(Contents(Path("picture.pdf")).startsWith("%PDF-"));
    const QString pdfinfo = Tool("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    const QString info = RunTool(pdfinfo, {Path("picture.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QRegularExpressionMatch page = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(page.hasMatch()) << info.toStdString();
    const double width = page.captured(1).toDouble(), height = page.captured(2).toDouble();
    EXPECT_EQ(width, 476.25) << "635 pixels at 96 pixels to the inch, to the fraction";
    EXPECT_EQ(height, 330);
    // Every box of the page is the picture's size.
    const QString boxes = RunTool(pdfinfo, {QStringLiteral("-box"), Path("picture.pdf")});
    const QRegularExpression box(QStringLiteral("(Media|Crop|Trim)Box:\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)"));
    int found = 0;
    for (auto it = box.globalMatch(boxes); it.hasNext(); ++found) {
        const QRegularExpressionMatch m = it.next();
        SCOPED_TRACE(m.captured(1).toStdString());
        EXPECT_EQ(m.captured(2).toDouble(), 0);
        EXPECT_EQ(m.captured(3).toDouble(), 0);
        EXPECT_EQ(m.captured(4).toDouble(), 476.25);
        EXPECT_EQ(m.captured(5).toDouble(), 330);
    }
    EXPECT_EQ(found, 3) << boxes.toStdString();

    const QString pdfimages = Tool("pdfimages");
    if (!pdfimages.isEmpty()) {
        const QStringList rows = RunTool(pdfimages, {QStringLiteral("-list"), Path("picture.pdf")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(rows.size(), 2) << "a header and no image: " << rows.join(QLatin1Char('\n')).toStdString();
    }
}

// ---- failures ----

TEST_F(PictureExportTest, AFailedExportSaysWhyAndLeavesAnExistingFileAsItWas)
{
    ShowAllLayers(kExample);
    QFile blocker(Path("a file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile old(Path("old.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the picture of last week");
    old.close();

    struct Case {
        const char* name;
        QString fileName;
        QSize size;
        const char* reason; // a part of the message
    };
    const Case cases[] = {
        {"a folder that cannot be made", Path("a file/picture.png"), QSize(), "Ein Teil des Pfades ist kein Ordner."},
        {"an unknown format", Path("old.bmp"), QSize(), "„.bmp“ ist unbekannt"},
        {"no suffix", Path("old"), QSize(), "keine Endung"},
        {"an empty size", Path("old.png"), QSize(0, 440), "ungültig"},
        {"a size beyond the limit", Path("old.png"), QSize(MaxExportSide + 1, 10), "zu groß"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(ExportPicture(plot(), c.fileName, c.size, error)) << c.name;
        const QString start = QStringLiteral("Das Bild konnte nicht nach „%1“ exportiert werden: ").arg(c.fileName);
        EXPECT_TRUE(error.startsWith(start)) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.name << ": " << error.toStdString();
        EXPECT_EQ(Contents(Path("old.png")), QByteArray("the picture of last week")) << c.name;
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList({QStringLiteral("a file"), QStringLiteral("old.png")}))
            << c.name << ": nothing new in the folder";
    }

    Export(Path("old.png"));
    EXPECT_EQ(QImage(Path("old.png")).convertToFormat(QImage::Format_RGB32), plot().Image()) << "then replaced whole";
}

// ---- joining contour steps ----

TEST(ContourJoinTest, StepsJoinThroughSharedCrossingsWhateverTheirDirection)
{
    const auto point = [](int i) { return TPicturePoint{i, 0, double(i), 0}; };
    const auto step = [&](int from, int to) { return TContourStep{point(from), point(to), from, to}; };
    const auto xs = [](const std::vector<TPicturePoint>& piece) {
        std::vector<int> out;
        for (const TPicturePoint& p : piece)
            out.push_back(p.px);
        return out;
    };
    struct Case {
        const char* name;
        std::vector<TContourStep> steps;
        std::vector<std::vector<int>> pieces;
    };
    const Case cases[] = {
        {"a chain found from its middle, one step reversed", {step(2, 3), step(1, 2), step(4, 3)}, {{1, 2, 3, 4}}},
        {"a closed ring", {step(1, 2), step(3, 2), step(3, 4), step(1, 4)}, {{1, 2, 3, 4, 1}}},
        {"two pieces in the order of their first steps", {step(7, 8), step(1, 2), step(8, 9)}, {{7, 8, 9}, {1, 2}}},
        {"a crossing of three steps joins two", {step(1, 0), step(0, 2), step(0, 3)}, {{1, 0, 2}, {0, 3}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<int>> pieces;
        for (const std::vector<TPicturePoint>& piece : JoinContourSteps(c.steps))
            pieces.push_back(xs(piece));
        EXPECT_EQ(pieces, c.pieces) << c.name;
    }
}

} // namespace
