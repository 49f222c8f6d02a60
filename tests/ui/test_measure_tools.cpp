// The measuring tools on the picture as the user makes them: the menu's entries, the second
// click of a voltmeter, drags of the handles, the Delete key, the voltmeter's dialog, the
// snap onto a field zero and the switch of the field zeros, every change one undo step.

#include "editing_fixture.h"

#include "field/Readout.h"
#include "platform/files/AtomicWrite.h"
#include "platform/gui/NumberConversions.h"
#include "plot/MeasureLayer.h"
#include "scene/Scene.h"
#include "scene/SceneData.h"
#include "ui/ToolMouse.h"
#include "ui/VoltageProfileWindow.h"
#include "ui/VoltmeterDialog.h"

#include "menu_bar.h"
#include "picture_menu.h"
#include "support/context_menu.h"

#include <QApplication>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cerrno>
#include <string>

namespace {

// The entries exactly as shown: they serve both to pick an entry and to compare whole sections of
// the menu. The last one is also looked up in the menu bar's "Ansicht" menu.
const QString kProbe = QStringLiteral("Messsonde hier setzen");
const QString kVoltage = QStringLiteral("Spannung messen von hier");
const QString kLevel = QStringLiteral("Äquipotentiallinie hier");
const QString kZeros = QStringLiteral("Feldfreie Punkte");

class MeasureToolsTest : public EditingTest {
protected:
    // Reads the tools from the coordinate system that draws them, live on every call, so the
    // checks see a drag or an undo at once.
    static const TMeasureTools& Tools() { return Koordinatensystem->Tools; }
    // The undo stack's position: it grows by one with each step and falls with each undo, so tests
    // compare it with a value taken just before the action.
    static int Steps() { return Form1->UndoStack->index(); }
    static void Undo() { Key(Form1, Qt::Key_Z, Qt::ControlModifier); }
    static void Redo() { Key(Form1, Qt::Key_Y, Qt::ControlModifier); }
    // The tools' entries of the menu at the pixel: the section after the poles'.
    static QStringList ToolEntries(QPoint pixel)
    {
        QStringList all;
        // Queued before the menu opens, so that it runs while the menu is up. It notes the entries
        // and closes the menu with Escape; if there is no popup the list stays empty, and so does
        // the result.
        QTimer::singleShot(0, Area(), [&all] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            for (QAction* action : menu->actions())
                all << (action->isSeparator() ? QStringLiteral("-") : action->text());
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        ChooseInContextMenu(Area(), pixel, QString());
        // Separators are noted as "-", so poles' entries A and B, a separator and tools' entries C
        // and D join to "A|B|-|C|D". Splitting at "|-|" leaves "C|D" as the second section. With
        // fewer than two sections there are no tool entries.
        const QStringList sections = all.join('|').split(QStringLiteral("|-|"));
        return sections.size() > 1 ? sections[1].split('|') : QStringList();
    }
};

TEST_F(MeasureToolsTest, TheMenuPlacesEachToolOnTheSnapStepAsOneStep)
{
    Form1->Button1->click(); // the example dipole
    const int before = Steps();
    // One pixel is 1/35 of a unit, about 0.03, so the click is slightly off the snap step in both
    // directions. The probe must still come out at exactly 0.3 and -1.2.
    const QPoint at = PixelOf(0.3L, -1.2L) + QPoint(1, -1);
    EXPECT_EQ(ToolEntries(at), (QStringList{kProbe, kVoltage, kLevel, kZeros}));
    ChooseInContextMenu(Area(), at, kProbe);
    ASSERT_EQ(Tools().Probes.size(), 1u);
    EXPECT_EQ(Tools().Probes[0].X, 0.3L);
    EXPECT_EQ(Tools().Probes[0].Y, -1.2L);
    // Over an existing tool the section offers what can be done with that tool instead of placing
    // another one there.
    EXPECT_EQ(ToolEntries(at), (QStringList{QStringLiteral("Messsonde löschen"), kZeros})) << "over the new probe";
    ChooseInContextMenu(Area(), PixelOf(0.5L, -2), kLevel);
    ASSERT_EQ(Tools().Levels.size(), 1u);
    EXPECT_EQ(Steps(), before + 2);
    EXPECT_EQ(Picture(), Redrawn());
    EXPECT_TRUE(Form1->Scene().Modified());

    // Steps go back in reverse order, so the level disappears first and the probe only with the
    // second undo.
    Undo();
    EXPECT_TRUE(Tools().Levels.empty());
    EXPECT_EQ(Tools().Probes.size(), 1u);
    Undo();
    EXPECT_TRUE(Tools().Empty());
    Redo();
    EXPECT_EQ(Tools().Probes.size(), 1u);
    EXPECT_EQ(Picture(), Redrawn());
}

TEST_F(MeasureToolsTest, AVoltmeterFromHereToTheNextClick)
{
    Form1->Button1->click();
    const int before = Steps();
    ChooseInContextMenu(Area(), PixelOf(0, 0), kVoltage);
    // Choosing the entry fixes only the first point. Nothing enters the scene until the second
    // click, so the whole voltmeter is one step.
    ASSERT_TRUE(Form1->ToolMouse->AwaitingSecondPoint());
    EXPECT_TRUE(Tools().Voltmeters.empty());
    QTest::mouseClick(Area(), Qt::LeftButton, {}, PixelOf(2, 0));
    ASSERT_EQ(Tools().Voltmeters.size(), 1u);
    const TVoltmeter& v = Tools().Voltmeters[0];
    EXPECT_EQ(v.A.X, 0);
    EXPECT_EQ(v.B.X, 2);
    EXPECT_EQ(v.Charge, 1e-9L);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_FALSE(Form1->ToolMouse->AwaitingSecondPoint());
    EXPECT_EQ(Poles().size(), 2u) << "the click made no pole and moved none";

    ChooseInContextMenu(Area(), PixelOf(0, -2), kVoltage);
    // Escape has to end the waiting completely: the click that follows must be an ordinary one and
    // not supply the second point after all.
    Key(Form1, Qt::Key_Escape);
    EXPECT_FALSE(Form1->ToolMouse->AwaitingSecondPoint());
    QTest::mouseClick(Area(), Qt::LeftButton, {}, PixelOf(2, -2));
    EXPECT_EQ(Tools().Voltmeters.size(), 1u) << "Escape gave the second point up";
}

TEST_F(MeasureToolsTest, DraggingAToolIsOneStepAndEscapePutsItBack)
{
    Form1->Button1->click();
    ChooseInContextMenu(Area(), PixelOf(-0.5L, -1), kProbe);
    // Three pixels off the probe still count as over its handle and twelve do not; the shape of
    // the cursor shows the difference.
    Hover(PixelOf(-0.5L, -1) + QPoint(3, 0));
    EXPECT_EQ(Area()->cursor().shape(), Qt::OpenHandCursor) << "over the probe's handle";
    Hover(PixelOf(-0.5L, -1) + QPoint(12, 0));
    EXPECT_EQ(Area()->cursor().shape(), Qt::ArrowCursor);
    const int before = Steps();
    // Screen y grows downwards, so -70 pixels is up. At 35 pixels per unit the probe goes from
    // (-0.5, -1) to (0.5, 1).
    Drag(PixelOf(-0.5L, -1), QPoint(35, -70)); // one unit right, two up
    ASSERT_EQ(Tools().Probes.size(), 1u);
    EXPECT_EQ(Tools().Probes[0].X, 0.5L);
    EXPECT_EQ(Tools().Probes[0].Y, 1);
    EXPECT_EQ(Steps(), before + 1);
    // The example's poles are untouched, so the drag took hold of the probe alone.
    EXPECT_EQ(Poles(), (std::vector<PoleState>{{1, 1, 0, 1}, {-2, 1, 0, -1}}));
    EXPECT_EQ(Picture(), Redrawn());
    Undo();
    EXPECT_EQ(Tools().Probes[0].X, -0.5L);

    Press(PixelOf(-0.5L, -1));
    MoveHeld(PixelOf(-0.5L, -1) + QPoint(20, 20));
    QCoreApplication::processEvents();
    // The scene already changes during the drag, before any step exists. That is why Escape has to
    // restore the old place itself and cannot leave it to undo.
    EXPECT_NE(Tools().Probes[0].X, -0.5L) << "the probe follows the pointer";
    Key(Form1, Qt::Key_Escape);
    // The button is released only after Escape, at a different place, and must not drop the probe
    // there. The count is back at its old value since the undo above, and the cancelled drag adds
    // no step.
    Release(PixelOf(-0.5L, -1) + QPoint(20, 20));
    EXPECT_EQ(Tools().Probes[0].X, -0.5L);
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(Picture(), Redrawn());
}

// A tool's drag changes the scene on each move before the move reaches the picture: the
// read-out is computed once per move, at the pointer's new place, for the scene the move made.
TEST_F(MeasureToolsTest, EachMoveOfAToolsDragComputesTheReadoutOnceWhereThePointerIs)
{
    Form1->Button1->click();
    const QPoint probe = PixelOf(-0.5L, -1);
    ChooseInContextMenu(Area(), probe, kProbe);
    Hover(probe);
    // Lets everything the hover has started finish before the hook is set, so that the count below
    // begins at zero.
    QCoreApplication::processEvents();
    std::vector<TPos> readouts;
    // The hook refers to a local list, so it has to be taken out again before the test returns.
    SetReadoutHook([&readouts](const TPos& point) { readouts.push_back(point); });
    Press(probe);
    QPoint at = probe;
    for (int i = 1; i <= 3; ++i) {
        at = probe + QPoint(7 * i, -5 * i);
        MoveHeld(at);
        QCoreApplication::processEvents();
        // After move i there are exactly i computations in all. Pressing the button must therefore
        // cause none, and a move must not cause one for the scene change and another for the
        // pointer.
        ASSERT_EQ(readouts.size(), static_cast<size_t>(i)) << "move " << i;
        EXPECT_EQ(readouts.back().X, Koordinatensystem->PixelToX(at.x()));
        EXPECT_EQ(readouts.back().Y, Koordinatensystem->PixelToY(at.y()));
    }
    EXPECT_NE(Tools().Probes[0].X, -0.5L) << "the probe follows the pointer";
    Key(Form1, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(readouts.size(), 4u) << "putting the probe back is a change without a move";
    SetReadoutHook({});
    const QString shown = Form1->Label4->text();
    // Asks for the read-out once more at the same place. If the label had been left with values
    // from the drag, the text would change now.
    Form1->PaintBox1MouseMove(at.x(), at.y());
    EXPECT_EQ(Form1->Label4->text(), shown) << "the read-out is that of the scene as it is";
    Release(at);
}

TEST_F(MeasureToolsTest, AProbeDroppedNextToAFieldZeroSnapsOntoIt)
{
    TSceneData data;
    // Equal charges on both sides cancel midway: each field there is 1 / 2.5² = 0.16, in opposite
    // directions, so the field zero lies at (0, 0).
    data.Poles = {{-2.5L, 0, 0, 1}, {2.5L, 0, 0, 1}};
    Form1->Scene().Load(data, QString());
    ChooseInContextMenu(Area(), PixelOf(0, 0) + QPoint(3, 2), kProbe);
    ASSERT_EQ(Tools().Probes.size(), 1u);
    EXPECT_NEAR(double(Tools().Probes[0].X), 0, 1e-15) << "onto the saddle, not onto the snap step";
    EXPECT_NEAR(double(Tools().Probes[0].Y), 0, 1e-15);
    // Thirty pixels are about 0.86 units, far enough for the probe to leave the zero and stay
    // where it is dropped.
    Drag(PixelOf(0, 0), QPoint(30, 0));
    EXPECT_GT(Tools().Probes[0].X, 0.5L);
    // The drag starts at +30 and ends at (30 - 27, 4) = (3, 4), which is 5 pixels from the zero
    // and close enough to snap again.
    Drag(PixelOf(0, 0) + QPoint(30, 0), QPoint(-27, 4));
    EXPECT_NEAR(double(Tools().Probes[0].X), 0, 1e-15) << "dropped 5 pixels off it";
    EXPECT_NEAR(double(Tools().Probes[0].Y), 0, 1e-15);
}

TEST_F(MeasureToolsTest, DeleteOverAToolAndItsMenuEntry)
{
    Form1->Button1->click();
    ChooseInContextMenu(Area(), PixelOf(1, 1) + QPoint(1, 1), kProbe); // over the pole's disc
    ChooseInContextMenu(Area(), PixelOf(-1, -1), kLevel);
    const int before = Steps();
    EXPECT_EQ(ToolEntries(PixelOf(-1, -1) + QPoint(2, 0)), (QStringList{QStringLiteral("Äquipotentiallinie löschen"), kZeros}));
    // Delete acts on what is under the pointer, and here that is both a pole and a probe; the tool
    // goes first.
    Hover(PixelOf(1, 1) + QPoint(1, 1));
    Key(Form1, Qt::Key_Delete);
    EXPECT_TRUE(Tools().Probes.empty());
    EXPECT_EQ(Poles().size(), 2u) << "the probe over the pole went, not the pole";
    ChooseInContextMenu(Area(), PixelOf(-1, -1), QStringLiteral("Äquipotentiallinie löschen"));
    EXPECT_TRUE(Tools().Empty());
    EXPECT_EQ(Steps(), before + 2);
    // Deleting by key and deleting by menu are separate steps, so two undos are needed to bring
    // back both tools.
    Undo();
    Undo();
    EXPECT_EQ(Tools().Probes.size(), 1u);
    EXPECT_EQ(Tools().Levels.size(), 1u);
}

TEST_F(MeasureToolsTest, TheVoltmetersDialogTakesTheEditorsNumbers)
{
    Form1->Button1->click();
    ChooseInContextMenu(Area(), PixelOf(0, 0), kVoltage);
    QTest::mouseClick(Area(), Qt::LeftButton, {}, PixelOf(2, 0));
    const int before = Steps();
    // The middle of the segment from (0, 0) to (2, 0), away from both end points, so the line
    // itself answers the double click.
    QTest::mouseDClick(Area(), Qt::LeftButton, {}, PixelOf(1, 0));
    auto* dialog = Form1->findChild<TVoltmeterDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->BX->text(), QStringLiteral("2"));
    dialog->AX->setText(QStringLiteral("0,5"));
    // AX now holds a good number, with a decimal comma, and the charge a bad one. The dialog must
    // take all of its fields or none, so A stays where it was.
    dialog->Charge->setText(QStringLiteral("x"));
    dialog->Apply();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Fehler bei der Eingabe")});
    EXPECT_EQ(Tools().Voltmeters[0].A.X, 0) << "nothing changed";
    dialog->Charge->setText(QStringLiteral("3e-9"));
    // The field for AX still holds 0,5 from the refused attempt. Both changes therefore arrive
    // together and make one step.
    dialog->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Tools().Voltmeters[0].A.X, 0.5L);
    EXPECT_EQ(Tools().Voltmeters[0].Charge, 3e-9L);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(Poles().size(), 2u);
}

TEST_F(MeasureToolsTest, TheFieldZerosSwitchIsALayerOfTheScene)
{
    TSceneData data;
    data.Poles = {{-2.5L, 0, 0, 1}, {2.5L, 0, 0, 1}};
    Form1->Scene().Load(data, QString());
    const QImage without = Picture();
    ChooseInContextMenu(Area(), PixelOf(3, 3), kZeros);
    EXPECT_TRUE(Koordinatensystem->NullPoints);
    EXPECT_TRUE(Form1->Scene().Data().NullPoints);
    EXPECT_TRUE(Form1->Scene().Modified());
    EXPECT_EQ(Picture(), Redrawn());
    // The zero of the two equal poles is at (0, 0), so a point one ring radius to its right lies
    // on the ring drawn around it.
    EXPECT_EQ(Picture().pixel(PixelOf(0, 0) + QPoint(FieldZeroRingRadius, 0)), QColor(0xC0, 0x00, 0xC0).rgb());
    ChooseInContextMenu(Area(), PixelOf(3, 3), kZeros);
    EXPECT_FALSE(Koordinatensystem->NullPoints);
    EXPECT_EQ(Picture(), without) << "off, the picture is as before, pixel for pixel";
    // Loading has left the stack at position 0, so the position itself counts the two switches.
    EXPECT_EQ(Steps(), 2) << "each switch one step";
    Undo();
    EXPECT_TRUE(Koordinatensystem->NullPoints);
    EXPECT_TRUE(Form1->findChild<QAction*>(QStringLiteral("FieldZerosAction"))->isChecked());
    Undo();
    // With both switches undone the scene is back in the state it was loaded in, so it no longer
    // counts as changed.
    EXPECT_FALSE(Form1->Scene().Modified());
}

TEST_F(MeasureToolsTest, ALevelFollowsADragOfAPoleAndItsUndo)
{
    Form1->Button1->click();
    ChooseInContextMenu(Area(), PixelOf(2, -1), kLevel);
    const QImage before = Picture();
    // The function is called on the spot and counts the pixels in exactly the level's dark green.
    // The count shows that the line was there before the drag, so the comparisons below have
    // something to lose.
    const int green = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == QColor(0x00, 0x64, 0x00).rgb() ? 1 : 0;
        return n;
    }(before);
    EXPECT_GT(green, 100) << "the level is drawn";
    // One unit right and one down. The level is the equipotential line through its fixed point,
    // and the potential at that point changes with the pole, so another line has to be drawn.
    Drag(PixelOf(1, 1), QPoint(35, 35)); // the positive pole to (2, 0), next to the level's point
    EXPECT_EQ(Tools().Levels[0].X, 2) << "the point stays where it was put";
    EXPECT_NE(Picture(), before) << "its level is traced anew";
    EXPECT_EQ(Picture(), Redrawn());
    Form1->Scene().Undo();
    EXPECT_EQ(Picture(), before);
}

TEST_F(MeasureToolsTest, TheMeasureMenuPlacesWithTheNextClicks)
{
    Form1->Button1->click();
    QMenu* measure = BarMenu(QStringLiteral("Messen"));
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(EntryTexts(*measure),
              (QStringList{QStringLiteral("Messsonde setzen"), QStringLiteral("Spannung messen"),
                           QStringLiteral("Äquipotentiallinie durch einen Punkt")}));
    EXPECT_NE(EntryOf(*BarMenu(QStringLiteral("Ansicht")), kZeros), nullptr);

    ChooseInMenuBar(QStringLiteral("Messen"), QStringLiteral("Messsonde setzen"));
    Hover(PixelOf(0, -1));
    EXPECT_EQ(Area()->cursor().shape(), Qt::CrossCursor) << "the next click places";
    QTest::mouseClick(Area(), Qt::LeftButton, {}, PixelOf(0, -1));
    ASSERT_EQ(Tools().Probes.size(), 1u);
    EXPECT_EQ(Tools().Probes[0].Y, -1);
    // This choice takes two clicks, the first for A and the second for B. After that the mode ends
    // by itself, and the next tool has to be chosen anew.
    ChooseInMenuBar(QStringLiteral("Messen"), QStringLiteral("Spannung messen"));
    QTest::mouseClick(Area(), Qt::LeftButton, {}, PixelOf(0, 2));
    QTest::mouseClick(Area(), Qt::LeftButton, {}, PixelOf(1, 2));
    ASSERT_EQ(Tools().Voltmeters.size(), 1u);
    EXPECT_EQ(Tools().Voltmeters[0].B.X, 1);
    ChooseInMenuBar(QStringLiteral("Messen"), QStringLiteral("Äquipotentiallinie durch einen Punkt"));
    QTest::mouseClick(Area(), Qt::LeftButton, {}, PixelOf(2, 0));
    ASSERT_EQ(Tools().Levels.size(), 1u);
    EXPECT_EQ(Poles().size(), 2u);
    EXPECT_FALSE(Form1->ToolMouse->Placing());
    EXPECT_EQ(Picture(), Redrawn());
}

TEST_F(MeasureToolsTest, TheProfileFollowsTheSceneAndExports)
{
    Form1->Button1->click();
    // From (-3, -1) to (3, -1), so the profile's axis runs from 0 to 6. The menu is then opened at
    // the middle, on the line and away from the end points.
    ChooseInContextMenu(Area(), PixelOf(-3, -1), kVoltage);
    QTest::mouseClick(Area(), Qt::LeftButton, {}, PixelOf(3, -1));
    EXPECT_EQ(ToolEntries(PixelOf(0, -1)), (QStringList{QStringLiteral("Verlauf…"), QStringLiteral("Spannungsmesser bearbeiten…"),
                                                        QStringLiteral("Spannungsmesser löschen"), kZeros}));
    ChooseInContextMenu(Area(), PixelOf(0, -1), QStringLiteral("Verlauf…"));
    auto* window = Form1->findChild<TVoltageProfileWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_GE(window->PotentialSeries()->count(), 400);
    EXPECT_EQ(window->Chart()->axes(Qt::Vertical).size(), 2) << "two y axes";
    const QPointF start = window->PotentialSeries()->at(0);
    EXPECT_EQ(start.x(), 0);
    EXPECT_NEAR(window->PotentialSeries()->points().back().x(), 6, 1e-12) << "s in m from A to B";
    const double before = start.y();

    // The pole comes from (1, 1) to (1, 0). Its distance to the start of the segment falls from
    // √20 = 4.47 to √17 = 4.12, so even the first value of the plot must change.
    Drag(PixelOf(1, 1), QPoint(0, 35)); // the positive pole one unit down, nearer the segment
    EXPECT_NE(window->PotentialSeries()->at(0).y(), before) << "the plot follows the scene";

    QTemporaryDir folder;
    for (const char* name : {"profile.png", "profile.svg"}) {
        const QString path = folder.filePath(QLatin1String(name));
        // The hook answers in place of the file dialog, which would otherwise wait for a user. It
        // holds its own copy of the path and is removed right after the export.
        SetFileDialogHook([path](TFileDialogKind, const QString&) { return path; });
        window->findChild<QPushButton*>(QStringLiteral("ExportButton"))->click();
        SetFileDialogHook({});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        EXPECT_GT(bytes.size(), 1000) << name;
        if (QByteArray(name).endsWith("svg")) {
            EXPECT_TRUE(bytes.contains("s in m")) << "the axes' titles as text";
        }
    }
    EXPECT_TRUE(messages.isEmpty());

    // On a full disk the file written before stays, and the message says why in German.
    const QString path = folder.filePath(QStringLiteral("profile.png"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The content of the first export is kept to be compared after the failed one, since an
    // unchanged file name alone would not show that the old data survived.
    const QByteArray old = written.readAll();
    written.close();
    SetFileDialogHook([path](TFileDialogKind, const QString&) { return path; });
    ClearFileFaults();
    // Makes the first write fail as a full disk would. The fault is cleared straight after the
    // export, before the test touches the file again.
    SetFileFault(TFileStep::Write, 1, ENOSPC);
    window->findChild<QPushButton*>(QStringLiteral("ExportButton"))->click();
    ClearFileFaults();
    SetFileDialogHook({});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(path)) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("Kein freier Speicherplatz"))) << messages.first().toStdString();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), old);
    messages.clear();

    Form1->Scene().Undo(); // the drag
    Form1->Scene().Undo(); // the voltmeter
    EXPECT_TRUE(Tools().Voltmeters.empty());
    // A widget handed to deleteLater goes only when its deferred delete event is handled. Sending
    // these events here makes the window disappear now, so that the search below can tell.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Form1->findChild<TVoltageProfileWindow*>(), nullptr) << "gone with its voltmeter";
}

TEST_F(MeasureToolsTest, TheProfileKeepsToItsVoltmeterWhenAnotherIsDeletedOrAdded)
{
    // Three voltmeters of 2, 6 and 4 m; the profile of the second.
    const int rows[] = {2, -2, -4};
    // Three different lengths, so the last x of the plot shows which voltmeter it belongs to.
    const int lengths[] = {2, 6, 4};
    for (int i = 0; i < 3; ++i) {
        ChooseInContextMenu(Area(), PixelOf(-3, rows[i]), kVoltage);
        QTest::mouseClick(Area(), Qt::LeftButton, {}, PixelOf(-3 + lengths[i], rows[i]));
    }
    ASSERT_EQ(Tools().Voltmeters.size(), 3u);
    ChooseInContextMenu(Area(), PixelOf(0, -2), QStringLiteral("Verlauf…"));
    // A QPointer turns null when the window is destroyed, so the test can ask whether it still
    // exists without touching a dead object.
    QPointer<TVoltageProfileWindow> window = Form1->findChild<TVoltageProfileWindow*>();
    ASSERT_FALSE(window.isNull());
    const auto length = [&window] { return window->PotentialSeries()->points().back().x(); };
    EXPECT_NEAR(length(), 6, 1e-12);
    // The menus of the picture are the main window's.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    // The second voltmeter moves from index 1 to index 0, and the one of 4 m takes its old index.
    // A window that remembered only the index would now plot 4 instead of 6.
    ChooseInContextMenu(Area(), PixelOf(-2, 2), QStringLiteral("Spannungsmesser löschen"));
    ASSERT_EQ(Tools().Voltmeters.size(), 2u);
    // Carries out pending deletions first; a window wrongly given up would otherwise still seem to
    // be there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull()) << "its voltmeter is still there";
    EXPECT_NEAR(length(), 6, 1e-12) << "the plot of its own voltmeter, not of the next one";
    // The first voltmeter returns in front and moves the second back to index 1, so the window has
    // to follow its voltmeter in this direction too.
    Form1->Scene().Undo(); // the first one back, before it
    EXPECT_NEAR(length(), 6, 1e-12);
}

} // namespace
