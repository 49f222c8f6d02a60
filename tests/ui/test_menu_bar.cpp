// The main window's menu bar: its place above the client area, its entries with their keys,
// the actions it shares with the picture's menu and the keys, the check entries in step with
// the plot-mode boxes, and the help windows.

#include "editing_fixture.h"
#include "menu_bar.h"
#include "picture_menu.h"

#include "plot/Plots.h"
#include "scene/Scene.h"
#include "ui/PolEdit.h"
#include "ui/SceneFiles.h"
#include "ui/SettingsWindow.h"

#include "support/placements.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>
#include <string>

namespace {

using MenuBarTest = EditingTest;

// Menus hidden in the bar are left out and the rest keep their order, so one comparison with a
// list tells of a menu that is missing, moved or unexpectedly shown.
QStringList VisibleTitles()
{
    QStringList titles;
    for (const QAction* action : Form1->MenuBar->actions())
        if (action->isVisible())
            titles << action->text();
    return titles;
}

// "text\tkey" for every entry, "-" for a separator, a submenu's title with "▸".
QStringList EntriesWithKeys(const QMenu& menu)
{
    QStringList entries;
    // The order of the tests matters: a separator and a submenu are settled before the key is
    // looked at. PortableText spells keys the same on each platform and in each language, so "Neu"
    // with its key gives "Neu", a tab and "Ctrl+N" everywhere.
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else if (action->menu() != nullptr)
            entries << action->text() + QStringLiteral(" ▸");
        else if (action->shortcut().isEmpty())
            entries << action->text();
        else
            entries << action->text() + QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
    }
    return entries;
}

TEST_F(MenuBarTest, SitsAboveTheClientAreaWhichKeepsItsDesignedSize)
{
    QMenuBar* bar = Form1->MenuBar;
    // The geometries below are relative to the parent, so they can only be compared with the
    // window's own sizes if the bar is its direct child.
    ASSERT_EQ(bar->parentWidget(), Form1);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->isNativeMenuBar());
    EXPECT_GT(bar->height(), 0);
    // The bar fills exactly the strip above the contents rectangle: its height is the top edge of
    // the client area, over the full width of the window.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, Form1->width(), Form1->contentsRect().top()));
    EXPECT_EQ(Form1->contentsRect().size(), QSize(635, 545));
    EXPECT_EQ(Form1->size(), QSize(635, 545 + bar->height())) << "the window grows by the bar";
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. A bar 22 high ends
    // at row 21, and the picture has to begin at row 22.
    EXPECT_EQ(Form1->PaintBox1->geometry().top(), bar->geometry().bottom() + 1) << "the picture right below";
    for (const QAction* title : bar->actions()) {
        if (title->isVisible()) {
            SCOPED_TRACE(title->text().toStdString());
            // actionGeometry() takes a non-const action; the cast is only for that, nothing is
            // changed through it.
            EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(const_cast<QAction*>(title))))
                << "every title fully in the bar";
        }
    }

    // The client area grows from 635 x 545 by 200 and 100. The picture takes the full new width
    // and 540 of the 645 rows, leaving 105 to the rest of the client area.
    ResizeClientArea(*Form1, {835, 645});
    // Pending layout and resize events have to be handled before the geometries are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 835, Form1->contentsRect().top()));
    EXPECT_EQ(Form1->PaintBox1->size(), QSize(835, 540));
}

TEST_F(MenuBarTest, HasTheMenusAndEntriesWithTheirKeys)
{
    EXPECT_EQ(VisibleTitles(), (QStringList{"Datei", "Bearbeiten", "Ansicht", "Messen", "Bewegung", "Beispiele", "Hilfe"}));
    const TMainMenuBar& bar = *Form1->MenuBar;
    EXPECT_EQ(EntriesWithKeys(*bar.FileMenu()),
              (QStringList{"Neu\tCtrl+N", "Öffnen…\tCtrl+O", "Zuletzt geöffnet ▸", "Speichern\tCtrl+S",
                           "Speichern unter…\tCtrl+Shift+S", "-", "Bild exportieren…\tCtrl+E", "-",
                           "Beenden\tCtrl+Q"}));
    EXPECT_EQ(EntriesWithKeys(*bar.EditMenu()),
              (QStringList{"Rückgängig\tCtrl+Z", "Wiederherstellen\tCtrl+Y", "-", "Bild kopieren\tCtrl+C", "-",
                           "Pol Editor…", "Einstellungen…"}));
    EXPECT_EQ(EntriesWithKeys(*bar.ViewMenu()),
              (QStringList{"Vektoren", "Feldlinien", "Äquipotentiallinien", "-", "Potentialkarte", "Feldstärkekarte",
                           "Potentialgebirge…", "-", "Linien ∝ Ladung", "Feldfreie Punkte", "-",
                           "Vergrößern	Ctrl++", "Verkleinern	Ctrl+-", "Originalgröße	Ctrl+0", "-", "Sprache ▸"}));
    // The expected entries come from the list of ready scenes itself, so a new scene needs no
    // change here. The comparison still holds the menu to the same order, and to entries without
    // keys, since a key would add a tab and its name.
    QStringList readyScenes;
    for (const TReadyScene& ready : ReadyScenes())
        readyScenes << ready.label;
    EXPECT_EQ(EntriesWithKeys(*bar.ExamplesMenu()), readyScenes);
    EXPECT_EQ(EntriesWithKeys(*bar.MotionMenu()),
              (QStringList{"Probeladung hier starten", "-", "Start\tSpace", "Zurücksetzen\tBackspace", "Schneller\t+",
                           "Langsamer\t-"}));
    EXPECT_EQ(EntriesWithKeys(*bar.HelpMenu()), (QStringList{"Tastenkürzel…", "Über Kelmora…"}));
    // The first three entries are the plot layers, above the first separator.
    for (const QAction* check : bar.ViewMenu()->actions().mid(0, 3))
        EXPECT_TRUE(check->isCheckable()) << check->text().toStdString();
}

TEST_F(MenuBarTest, AMenuOfTheToolsShowsOnlyWhileItHasEntries)
{
    EXPECT_TRUE(Form1->MenuBar->MeasureMenu()->menuAction()->isVisible()) << "the measuring tools' entries are there";
    EXPECT_TRUE(Form1->MenuBar->MotionMenu()->menuAction()->isVisible()) << "the test charges' entries";
    // Both have their entries now: a menu hides while they are all taken out.
    for (QMenu* menu : {Form1->MenuBar->MeasureMenu(), Form1->MenuBar->MotionMenu()}) {
        SCOPED_TRACE(menu->title().toStdString());
        // actions() returns a copy of the list, so taking entries out does not disturb the loop.
        // removeAction() does not delete them, and the kept list puts them back in their old
        // order.
        const QList<QAction*> entries = menu->actions();
        for (QAction* entry : entries)
            menu->removeAction(entry);
        EXPECT_FALSE(menu->menuAction()->isVisible());
        EXPECT_FALSE(VisibleTitles().contains(menu->title()));
        // Adding the entries has to bring the menu back by itself. It also leaves the menu filled
        // for the checks after the loop.
        menu->addActions(entries);
        EXPECT_TRUE(menu->menuAction()->isVisible());
    }
    EXPECT_EQ(Form1->MenuBar->MeasureMenu()->title(), "Messen");
    EXPECT_EQ(Form1->MenuBar->MotionMenu()->title(), "Bewegung");
}

// The picture's menu shows the very actions of the bar: one action per command.
TEST_F(MenuBarTest, SharesItsActionsWithThePictureMenu)
{
    QMenu* menu = OpenPictureMenu();
    ASSERT_NE(menu, nullptr);
    const TMainMenuBar& bar = *Form1->MenuBar;
    int shared = 0;
    for (QAction* action : menu->actions()) {
        // Separators have no command, and the submenu of examples is compared as a whole further
        // down.
        if (action->isSeparator() || action->menu() != nullptr)
            continue;
        for (QMenu* barMenu : {bar.FileMenu(), bar.ViewMenu()}) {
            if (QAction* twin = EntryOf(*barMenu, action->text())) {
                // The entry is found by its text, but the pointers are compared: a second action
                // with the same text would fail here.
                EXPECT_EQ(twin, action) << action->text().toStdString();
                ++shared;
            }
        }
    }
    // Four of the nine are in "Ansicht" and five in "Datei". Without the count, the loop would
    // also pass if no text matched at all.
    EXPECT_EQ(shared, 9) << "Potentialkarte, Feldstärkekarte, Feldfreie Punkte, Linien ∝ Ladung, Bild exportieren…, "
                            "Neu, Öffnen…, Speichern, Speichern unter…";
    const QMenu* examples = menu->findChild<QMenu*>(QStringLiteral("ReadySceneMenu"));
    ASSERT_NE(examples, nullptr);
    // The lists hold pointers, so equal means the same actions in the same order, not just the
    // same labels.
    EXPECT_EQ(examples->actions(), bar.ExamplesMenu()->actions());
    menu->close();
}

// What the scene, the view and the windows show, to compare two ways of giving a command.
std::string State()
{
    // QImage counts images of different formats as different, so the clipboard's image is
    // converted before it is compared. A null image stays null, which is how an empty clipboard is
    // told apart below.
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    // Joined into one string, so that a failed comparison prints both states in readable form. The
    // undo index goes down on undo and up on redo, so it tells these commands even where the rest
    // looks alike.
    return "poles " + std::to_string(Poles().size()) + ", scale " + std::to_string(Koordinatensystem->Scale)
           + ", mode " + std::to_string(Koordinatensystem->PlotMode)
           + ", steps " + std::to_string(Form1->UndoStack->index())
           + (copied.isNull() ? "" : copied == Picture() ? ", picture copied"
                                                         : ", something else copied")
           + (FPolEdit->isVisible() ? ", editor open" : "") + (Form3->isVisible() ? ", settings open" : "");
}

// Puts back what State() reads, so that both halves of a case start alike. It returns void because
// ASSERT_TRUE needs that; a failure there leaves only this function, not the calling test.
void Reset()
{
    FPolEdit->hide();
    Form3->hide();
    Form1->Scene().New();
    // A picture left from an earlier case would otherwise count as copied.
    QGuiApplication::clipboard()->clear();
    // The window has to be active again, after the others were hidden, for its shortcuts to react
    // to keys.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
}

// Each entry does what its key (or, without one, its button) does, and changes something.
TEST_F(MenuBarTest, EachEntryDoesWhatItsKeyOrButtonDoes)
{
    // "prepare" brings the scene to where the command has something to do; "twin" gives the same
    // command by the other way.
    struct Case {
        const char* menu;
        const char* entry;
        std::function<void()> prepare;
        std::function<void()> twin;
    };
    // The key is captured by value, as the returned function runs long after this call has ended.
    const auto ctrl = [](Qt::Key key) { return [key] { Key(Form1, key, Qt::ControlModifier); }; };
    const auto example = [] { Form1->Button1->click(); };
    // Some commands need a start of their own: "Wiederherstellen" needs a step that was done and
    // undone, and "Originalgröße" a scale set to 80 beforehand. "Dipol" has neither key nor
    // button, so it is compared with opening the first ready scene directly.
    const Case cases[] = {
        {"Datei", "Neu", example, ctrl(Qt::Key_N)},
        {"Bearbeiten", "Rückgängig", example, ctrl(Qt::Key_Z)},
        {"Bearbeiten", "Wiederherstellen", [] { Form1->Button1->click(); Form1->Scene().Undo(); }, ctrl(Qt::Key_Y)},
        {"Bearbeiten", "Bild kopieren", example, ctrl(Qt::Key_C)},
        {"Bearbeiten", "Pol Editor…", [] {}, [] { Form1->Button4->click(); }},
        {"Bearbeiten", "Einstellungen…", [] {}, [] { Form1->Button2->click(); }},
        {"Ansicht", "Vergrößern", [] {}, ctrl(Qt::Key_Plus)},
        {"Ansicht", "Verkleinern", [] {}, ctrl(Qt::Key_Minus)},
        {"Ansicht", "Originalgröße", [] { Form1->Scene().SetScale(80); }, ctrl(Qt::Key_0)},
        {"Ansicht", "Feldlinien", [] {}, [] { Click(Form1->CB_Feldlinien); }},
        {"Beispiele", "Dipol", [] {}, [] { Form1->SceneFiles->OpenReadyScene(ReadyScenes().front(), Form1); }},
    };
    // "Neu" after "Beispiel" asks about the unsaved changes; they are discarded.
    SetQuestionHook([](const QString&, const QString&) { return TSaveAnswer::Discard; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " / " + c.entry);
        Reset();
        c.prepare();
        // Taken after the preparation, so that only the effect of the entry counts as a change.
        const std::string before = State();
        ChooseInMenuBar(QString::fromUtf8(c.menu), QString::fromUtf8(c.entry));
        const std::string chosen = State();
        // Without this, an entry and a key that both do nothing would agree and pass.
        EXPECT_NE(chosen, before);

        Reset();
        c.prepare();
        c.twin();
        QCoreApplication::processEvents();
        EXPECT_EQ(State(), chosen);
    }
    // The answer set above must not reach the tests that run later.
    SetQuestionHook({});
}

TEST_F(MenuBarTest, QuitClosesTheWindowAsTheKeyDoes)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+Q" : "Datei / Beenden");
        // The round before has closed the window, so the second one has to show it again.
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        if (byKey)
            Key(Form1, Qt::Key_Q, Qt::ControlModifier);
        else
            ChooseInMenuBar(QStringLiteral("Datei"), QStringLiteral("Beenden"));
        EXPECT_FALSE(Form1->isVisible());
        EXPECT_EQ(Koordinatensystem, nullptr) << "as closing the window";
        // Called after the last round too: closing has left Koordinatensystem null, and whatever
        // runs next needs the form set up again.
        Form1->FormCreate();
    }
}

// Each check entry shows its box's state however that changes, and choosing it clicks the box.
TEST_F(MenuBarTest, TheLayerEntriesAndTheBoxesFollowEachOther)
{
    const QMenu& view = *Form1->MenuBar->ViewMenu();
    // An entry, its box and the layer's bit in PlotMode, which all have to agree.
    struct Layer {
        const char* entry;
        QCheckBox* box;
        uint8_t bit;
    };
    const Layer layers[] = {
        {"Vektoren", Form1->CB_Vektoren, PlotVectors},
        {"Feldlinien", Form1->CB_Feldlinien, PlotFieldLines},
        {"Äquipotentiallinien", Form1->CB_Potlinien, PlotEquipotentials},
    };
    Form1->Button1->click();
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.entry);
        const QAction* entry = EntryOf(view, QString::fromUtf8(layer.entry));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->isChecked(), layer.box->isChecked()) << "at start";

        Click(layer.box);
        EXPECT_EQ(entry->isChecked(), layer.box->isChecked()) << "after a click on the box";

        // Read after the click above, so the entry turns the box back. A box that starts checked
        // is cleared by the click and checked again by the entry, and each layer ends as it began.
        const bool before = layer.box->isChecked();
        ChooseInMenuBar(QStringLiteral("Ansicht"), QString::fromUtf8(layer.entry));
        EXPECT_EQ(layer.box->isChecked(), !before) << "the entry clicks the box";
        EXPECT_EQ(entry->isChecked(), !before);
        // Masking gives the bit's own value, not 1; the comparison with 0 makes it a bool that can
        // be compared with the box.
        EXPECT_EQ((Koordinatensystem->PlotMode & layer.bit) != 0, !before);
        EXPECT_EQ(Picture(), Redrawn());
    }

    // Here the state changes without any click. One layer off and two on also shows entries that
    // would simply all be set alike.
    TSceneData data = Form1->Scene().Data();
    data.Vectors = false;
    data.FieldLines = true;
    data.Equipotentials = true;
    Form1->Scene().Load(data, QString());
    for (const Layer& layer : layers)
        EXPECT_EQ(EntryOf(view, QString::fromUtf8(layer.entry))->isChecked(), layer.box->isChecked())
            << layer.entry << " after a scene was opened";
}

// Every label of a help window shows its text in full, inside the window.
void ExpectLabelsInFull(const QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        // The size hint is the room the text asks for; a smaller label would cut it off.
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_GE(label->height(), label->sizeHint().height());
        // mapTo() gives the label's corner in the window's coordinates, since its own position is
        // relative to its direct parent, which may be a widget in between.
        EXPECT_TRUE(window.rect().contains(QRect(label->mapTo(&window, QPoint()), label->size())));
    }
}

// The order is that of the search through the children; the shortcut test relies on a key's label
// being followed at once by that of its entry.
QStringList LabelTexts(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST_F(MenuBarTest, TheShortcutWindowListsEveryKeyOfTheBarAndTheGestures)
{
    ChooseInMenuBar(QStringLiteral("Hilfe"), QStringLiteral("Tastenkürzel…"));
    auto* window = Form1->findChild<QDialog*>(QStringLiteral("ShortcutsWindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QStringList texts = LabelTexts(*window);
    int keys = 0;
    for (const QAction* title : Form1->MenuBar->actions()) {
        // This needs a menu behind every title, hidden ones included. Entries inside submenus are
        // not visited.
        for (const QAction* entry : title->menu()->actions()) {
            if (entry->shortcut().isEmpty())
                continue;
            ++keys;
            // The window shows keys as the platform writes them, so NativeText is used here and
            // not the portable form of the other tests.
            const QString key = entry->shortcut().toString(QKeySequence::NativeText);
            const qsizetype row = texts.indexOf(key);
            ASSERT_GE(row, 0) << key.toStdString();
            // A prefix is enough, so that the window may leave out the dots: "Öffnen" is accepted
            // beside "Öffnen…".
            EXPECT_TRUE(entry->text().startsWith(texts.at(row + 1))) << "beside its entry";
        }
    }
    // Six keys in "Datei", three in "Bearbeiten", three in "Ansicht" and four in "Bewegung". A new
    // key in the bar has to be counted here.
    EXPECT_EQ(keys, 16);
    // Gestures belong to no action, so they cannot be gathered from the bar and are named one by
    // one.
    for (const char* gesture : {"Pol ziehen", "Strg + Pol ziehen", "Esc beim Ziehen", "Doppelklick auf einen Pol",
                                "Entf", "Mausrad", "Rechtsklick ins Bild"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(gesture))) << gesture;
    ExpectLabelsInFull(*window);

    // Asked again, one window.
    ChooseInMenuBar(QStringLiteral("Hilfe"), QStringLiteral("Tastenkürzel…"));
    EXPECT_EQ(Form1->findChildren<QDialog*>(QStringLiteral("ShortcutsWindow")).size(), 1);
}

TEST_F(MenuBarTest, TheAboutWindowTellsNameVersionPurposeAndLicence)
{
    ChooseInMenuBar(QStringLiteral("Hilfe"), QStringLiteral("Über Kelmora…"));
    auto* window = Form1->findChild<QDialog*>(QStringLiteral("AboutWindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("AboutName"))->text().contains("Kelmora Simulator"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("AboutVersion"))->text(),
              QStringLiteral("Version " KELMORA_VERSION));
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("AboutPurpose"))->text().isEmpty());

    // The licence of the package, as its copyright file names it for all files.
    QFile copyright(QStringLiteral(KELMORA_COPYRIGHT_FILE));
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly | QIODevice::Text));
    // With MultilineOption, ^ and $ match at each line, and the first such line is taken:
    // "License: X" captures "X", and the label has to read "Lizenz: X". Opening the file as text
    // keeps a carriage return out of the capture.
    const QRegularExpressionMatch licence = QRegularExpression(QStringLiteral("^License: (.+)$"), QRegularExpression::MultilineOption)
                                                .match(QString::fromUtf8(copyright.readAll()));
    ASSERT_TRUE(licence.hasMatch());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("AboutLicence"))->text(),
              QStringLiteral("Lizenz: ") + licence.captured(1));
    ExpectLabelsInFull(*window);
}

TEST_F(MenuBarTest, EveryButtonAndBoxOfTheWindowSaysWhatItDoes)
{
    QStringList tips;
    // Buttons and check boxes are different types; naming the common base lets one list hold both.
    for (const QAbstractButton* control : std::initializer_list<QAbstractButton*>{
             Form1->Button1, Form1->Button4, Form1->Button2, Form1->CB_Vektoren, Form1->CB_Feldlinien,
             Form1->CB_Potlinien}) {
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
        tips << control->toolTip();
    }
    // Six tips stay six only if no two are equal; a tip used twice would leave five.
    tips.removeDuplicates();
    EXPECT_EQ(tips.size(), 6) << "a tip of its own for each";
}

} // namespace
