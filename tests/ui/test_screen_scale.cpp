// The picture on screens of any device pixel ratio: at ratio 1 the exact raster, at ratio 2 (the
// run of these tests under QT_SCALE_FACTOR=2, or a second screen of ratio 2 in another run) the
// same picture in device pixels, shown and copied alike and drawn anew after every change.

#include "editing_fixture.h"

#include "platform/Dialogs.h"
#include "platform/gui/NumberConversions.h"
#include "plot/PictureExport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

using ScreenScaleTest = EditingTest;

qreal Ratio() { return Form1->PaintBox1->devicePixelRatioF(); }

// What the paint area must show at its ratio: the raster itself at 1, else the picture drawn
// for the device pixels.
QImage Expected()
{
    if (Ratio() == 1)
        return Picture();
    return RenderPicture(*Koordinatensystem, Ratio()).convertToFormat(QImage::Format_RGB32);
}

QImage Copied()
{
    QGuiApplication::clipboard()->clear();
    Key(Form1, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->image();
}

// The smallest rectangle inside `around` holding every pixel of a red disc with its black
// outline: red or black, or either laid over white with half coverage or more (green below
// half), and not blue, as the arrows are.
QRect DiscExtent(const QImage& image, const QRect& around)
{
    QRect extent;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGreen(pixel) < 128 && qBlue(pixel) - qRed(pixel) < 64)
                extent |= QRect(x, y, 1, 1);
        }
    return extent;
}

// The pixels of a run across a line that are not white, and whether each is dark.
struct Crossing {
    int notWhite = 0;
    int dark = 0;
};

Crossing Across(const QImage& image, QPoint from, QPoint step, int count)
{
    Crossing crossing;
    for (int i = 0; i < count; ++i) {
        const QRgb pixel = image.pixel(from + step * i);
        crossing.notWhite += (pixel & 0xFFFFFF) != 0xFFFFFF;
        crossing.dark += qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
    }
    return crossing;
}

TEST_F(ScreenScaleTest, AtRatio2ShowsAndCopiesThePictureInDevicePixels)
{
    if (Ratio() != 2)
        GTEST_SKIP() << "needs a device pixel ratio of 2, as under QT_SCALE_FACTOR=2";
    Form1->Button1->click();
    const QImage copied = Copied();
    EXPECT_EQ(copied.size(), QSize(1270, 880));
    EXPECT_EQ(copied.devicePixelRatio(), 2);
    EXPECT_EQ(OnScreen(), copied.convertToFormat(QImage::Format_RGB32)) << "shown as copied";
    EXPECT_EQ(OnScreen(), Expected());

    // The positive pole's disc, away from the axes and the arrows: round, twice the raster's.
    const QPoint centre = PixelOf(1, 1);
    const QRect around(centre - QPoint(12, 12), QSize(25, 25));
    const QRect raster = DiscExtent(Picture(), around);
    const QRect fine = DiscExtent(copied, QRect(around.topLeft() * 2, around.size() * 2));
    ASSERT_GE(raster.width(), 10);
    EXPECT_EQ(fine.width(), fine.height());
    EXPECT_NEAR(fine.width(), 2 * raster.width(), 1);
    // Centres of the pixels covered, in device pixels.
    const QPointF offCentre = QRectF(fine).center() - 2 * QRectF(raster).center();
    EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << ", " << offCentre.y();
}

TEST_F(ScreenScaleTest, AtRatio2APngExportHoldsThePictureAsShown)
{
    if (Ratio() != 2)
        GTEST_SKIP() << "needs a device pixel ratio of 2, as under QT_SCALE_FACTOR=2";
    Form1->Button1->click();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("bild.png"));
    SetFileDialogHook([&path](TFileDialogKind, const QString&) { return path; });
    Key(Form1, Qt::Key_E, Qt::ControlModifier);
    SetFileDialogHook({});
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(1270, 880));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), OnScreen()) << "the lines one device pixel wide, as shown";
}

TEST_F(ScreenScaleTest, AtRatio2TheAxesAreOneDevicePixelWide)
{
    if (Ratio() != 2)
        GTEST_SKIP() << "needs a device pixel ratio of 2, as under QT_SCALE_FACTOR=2";
    const QImage copied = Copied();
    // Half way between two ticks, where no label reaches, six device pixels either side.
    const int between = Koordinatensystem->Scale / 2;
    const QPoint origin(2 * Koordinatensystem->OriginX, 2 * Koordinatensystem->OriginY);
    const Crossing xAxis = Across(copied, origin + QPoint(2 * between, -6), {0, 1}, 13);
    EXPECT_EQ(xAxis.notWhite, 1);
    EXPECT_EQ(xAxis.dark, 1);
    const Crossing yAxis = Across(copied, origin + QPoint(-6, 2 * between), {1, 0}, 13);
    EXPECT_EQ(yAxis.notWhite, 1);
    EXPECT_EQ(yAxis.dark, 1);
}

// Moves the pointer over the paint area as the platform reports real input: to the window, in
// logical pixels that are converted to device pixels and back on their way. It steps aside
// first, as a move to where the pointer is already is not reported.
void PointAt(QPoint pixel)
{
    QWindow* window = Form1->windowHandle();
    const QPoint inWindow = Form1->PaintBox1->mapTo(Form1, pixel);
    QTest::mouseMove(window, inWindow + QPoint(3, 3));
    QTest::mouseMove(window, inWindow);
}

QStringList Readout()
{
    return {Form1->Label1->text(), Form1->Label2->text(), Form1->Label3->text(), Form1->Label4->text()};
}

TEST_F(ScreenScaleTest, ReadsOutTheFieldAtTheLogicalPixelUnderThePointer)
{
    struct Case {
        const char* name;
        Extended x, y; // the pointer, in world units, beside a unit pole at the origin
        QStringList readout;
    };
    const Case cases[] = {
        {"on the pole", 0, 0, {"Ex: NAN", "Ey: NAN", "EBetrag: NAN", "Potential: INF"}},
        {"at distance 1", 1, 0, {"Ex: 1.0000", "Ey: 0.0000", "EBetrag: 1.0000", "Potential: 8.98754E9"}},
        {"at distance 2 above", 0, 2, {"Ex: 0.0000", "Ey: 0.2500", "EBetrag: 0.2500", "Potential: 4.49377E9"}},
        {"3-4-5 triangle", 3, 4, {"Ex: 0.0240", "Ey: 0.0320", "EBetrag: 0.0400", "Potential: 1.79751E9"}},
    };
    SetDecimalSeparator('.');
    ASSERT_GE(VecCalc->AddPol(0, 0, 0, 1), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointAt(PixelOf(c.x, c.y));
        EXPECT_EQ(Readout(), c.readout);
    }
    SetDecimalSeparator(QChar());
}

TEST_F(ScreenScaleTest, EveryChangeShowsTheNewPictureAtTheScreensRatio)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"at start", [] {}},
        {"Beispiel", [] { Form1->Button1->click(); }},
        {"field lines", [] { Form1->CB_Feldlinien->click(); }},
        {"equipotentials", [] { Form1->CB_Potlinien->click(); }},
        {"a wider window", [] { Form1->resize(735, 545); }},
        {"the wheel", [] { TurnWheel(120); }},
        {"a pole dragged", [] { Drag(PixelOf(1, 1), {20, 10}); }},
        {"a lower window", [] { Form1->resize(735, 500); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const QImage shown = OnScreen();
        EXPECT_EQ(shown.size(), QSize(Koordinatensystem->Width(), Koordinatensystem->Height()) * Ratio());
        EXPECT_EQ(shown, Expected());
        EXPECT_EQ(Copied().convertToFormat(QImage::Format_RGB32), shown);
    }
}

TEST_F(ScreenScaleTest, FollowsTheWindowOntoAScreenOfAnotherRatio)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
        GTEST_SKIP() << "needs two screens of different device pixel ratios";
    Form1->Button1->click();
    Form1->CB_Feldlinien->click();
    for (QScreen* screen : {screens[1], screens[0]}) {
        SCOPED_TRACE(screen->name().toStdString());
        Form1->move(screen->availableGeometry().topLeft() + QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form1->screen() == screen; }));
        EXPECT_EQ(Ratio(), screen->devicePixelRatio());
        EXPECT_EQ(OnScreen(), Expected());
    }
    EXPECT_EQ(Ratio(), screens[0]->devicePixelRatio());
}

} // namespace
