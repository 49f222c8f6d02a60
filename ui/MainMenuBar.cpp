/*
 * Builds the window's menu bar in two stages: the constructor makes the named, still empty menus,
 * and Fill later appends the actions handed to it and the entries of "Hilfe". Titles and help
 * texts are set in RetranslateUi, which runs from the constructor, at the end of FillHelpMenu and
 * on each LanguageChange event. Fill clears nothing before it appends, so it is to run once per
 * bar. Two menus are watched by an event filter that takes their titles out of the bar while they
 * are empty.
 */
#include "ui/MainMenuBar.h"

#include "ui/HelpWindows.h"
#include "ui/LanguageMenu.h"

#include <QAction>
#include <QActionEvent>
#include <QMenu>

namespace {

// Keeps a menu's title out of the bar while the menu has no entries.
class THideWhileEmpty : public QObject {
public:
    // The filter is a child of the menu it watches, so it is deleted with it and needs no other
    // owner.
    explicit THideWhileEmpty(QMenu& menu) : QObject(&menu), menu_(menu)
    {
        menu.installEventFilter(this);
        // No event reports the state the menu already has, so it is applied once here.
        Update();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends these events after it has changed the list of actions, so Update already sees
        // the new state.
        if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
            Update();
        // False passes the event on: the menu itself must still react to its new entry.
        return false;
    }

private:
    void Update() { menu_.menuAction()->setVisible(!menu_.actions().isEmpty()); }

    QMenu& menu_;
};

} // namespace

TMainMenuBar::TMainMenuBar(QWidget* window)
    : QMenuBar(window)
{
    setObjectName(QStringLiteral("MenuBar"));
    // In the window, also where the desktop shows a global menu: the client area below it keeps
    // its place on every desktop.
    setNativeMenuBar(false);
    // The order of these calls is the order of the titles in the bar.
    file_ = AddNamedMenu("FileMenu");
    edit_ = AddNamedMenu("EditMenu");
    view_ = AddNamedMenu("ViewMenu");
    measure_ = AddNamedMenu("MeasureMenu");
    motion_ = AddNamedMenu("MotionMenu");
    examples_ = AddNamedMenu("ExamplesMenu");
    help_ = AddNamedMenu("HelpMenu");
    // Only the parent is set here; the submenu gets its place between opening and saving in
    // FillFileMenu.
    recent_ = new QMenu(file_);
    recent_->setObjectName(QStringLiteral("RecentMenu"));
    new THideWhileEmpty(*measure_);
    new THideWhileEmpty(*motion_);
    RetranslateUi();
}

QMenu* TMainMenuBar::AddNamedMenu(const char* name)
{
    QMenu* menu = addMenu(QString());
    menu->setObjectName(QLatin1String(name));
    return menu;
}

void TMainMenuBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QMenuBar::changeEvent(event);
}

void TMainMenuBar::RetranslateUi()
{
    file_->setTitle(tr("Datei"));
    edit_->setTitle(tr("Bearbeiten"));
    view_->setTitle(tr("Ansicht"));
    measure_->setTitle(tr("Messen"));
    motion_->setTitle(tr("Bewegung"));
    examples_->setTitle(tr("Beispiele"));
    help_->setTitle(tr("Hilfe"));
    recent_->setTitle(tr("Zuletzt geöffnet"));
    // The two help actions are null until FillHelpMenu has run, and the constructor calls this
    // method before that.
    if (shortcuts_ != nullptr)
        shortcuts_->setText(tr("Tastenkürzel…"));
    if (about_ != nullptr)
        about_->setText(tr("Über Kelmora…"));
}

void TMainMenuBar::Fill(const TMainMenuCommands& commands)
{
    FillFileMenu(commands);
    FillEditMenu(commands);
    FillViewMenu(commands);
    for (QAction* ready : commands.ReadyScenes)
        examples_->addAction(ready);
    FillHelpMenu();
}

void TMainMenuBar::FillFileMenu(const TMainMenuCommands& commands)
{
    file_->addActions({commands.New, commands.Open});
    file_->addMenu(recent_);
    file_->addActions({commands.Save, commands.SaveAs});
    file_->addSeparator();
    file_->addAction(commands.ExportPicture);
    file_->addSeparator();
    file_->addAction(commands.Quit);
}

void TMainMenuBar::FillEditMenu(const TMainMenuCommands& commands)
{
    edit_->addActions({commands.Undo, commands.Redo});
    edit_->addSeparator();
    edit_->addAction(commands.CopyPicture);
    edit_->addSeparator();
    edit_->addActions({commands.PoleEditor, commands.Settings});
}

void TMainMenuBar::FillViewMenu(const TMainMenuCommands& commands)
{
    view_->addActions({commands.Vectors, commands.FieldLines, commands.Equipotentials});
    view_->addSeparator();
    view_->addAction(commands.LinesByCharge);
    view_->addSeparator();
    view_->addActions({commands.ZoomIn, commands.ZoomOut, commands.OriginalSize});
    AddLanguageEntries(*view_);
}

void TMainMenuBar::AddLanguageEntries(QMenu& view)
{
    view.addSeparator();
    view.addMenu(MakeLanguageMenu(&view));
}

void TMainMenuBar::FillHelpMenu()
{
    QWidget* owner = parentWidget();
    shortcuts_ = help_->addAction(QString());
    shortcuts_->setObjectName(QStringLiteral("ShortcutsAction"));
    connect(shortcuts_, &QAction::triggered, this, [this, owner] { ShowShortcutsWindow(*this, owner); });
    about_ = help_->addAction(QString());
    about_->setObjectName(QStringLiteral("AboutAction"));
    connect(about_, &QAction::triggered, this, [owner] { ShowAboutWindow(owner); });
    // The two actions were added without a text and get it here.
    RetranslateUi();
}
