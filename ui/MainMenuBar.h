#pragma once

#include <QMenuBar>

#include <vector>

class QAction;
class QMenu;

// The commands of the main window that its menu bar shows, one action each: the very actions
// that the picture's menu shows and the window's keys trigger.
struct TMainMenuCommands {
    QAction* New = nullptr;
    QAction* Open = nullptr;
    QAction* Save = nullptr;
    QAction* SaveAs = nullptr;
    QAction* ExportPicture = nullptr;
    QAction* Quit = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* CopyPicture = nullptr;
    QAction* PoleEditor = nullptr;
    QAction* Settings = nullptr;
    QAction* Vectors = nullptr;
    QAction* FieldLines = nullptr;
    QAction* Equipotentials = nullptr;
    QAction* LinesByCharge = nullptr;
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* OriginalSize = nullptr;
    std::vector<QAction*> ReadyScenes;
};

// The menu bar of the main window, at the top of the window above its client area: "Datei",
// "Bearbeiten", "Ansicht", "Messen", "Bewegung", "Beispiele" and "Hilfe". The menus exist from
// the start, so that the bar has its height before the window is laid out; Fill puts the
// commands in. "Messen" and "Bewegung" belong to the tools on the picture, which add their
// entries themselves; each of the two is hidden while it has none. "Hilfe" lists the keys and
// gestures ("Tastenkürzel…", built from the bar's entries at the time it opens) and tells what
// the program is ("Über Kelmora…").
class TMainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit TMainMenuBar(QWidget* window);

    void Fill(const TMainMenuCommands& commands);

    QMenu* FileMenu() const { return file_; }
    // "Zuletzt geöffnet" in "Datei".
    QMenu* RecentMenu() const { return recent_; }
    QMenu* EditMenu() const { return edit_; }
    QMenu* ViewMenu() const { return view_; }
    QMenu* MeasureMenu() const { return measure_; }
    QMenu* MotionMenu() const { return motion_; }
    QMenu* ExamplesMenu() const { return examples_; }
    QMenu* HelpMenu() const { return help_; }

    QAction* ShortcutsAction() const { return shortcuts_; }
    QAction* AboutAction() const { return about_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QMenu* AddNamedMenu(const char* name);
    // The menus' titles and the entries of "Hilfe" in the current language.
    void RetranslateUi();
    void FillFileMenu(const TMainMenuCommands& commands);
    void FillEditMenu(const TMainMenuCommands& commands);
    void FillViewMenu(const TMainMenuCommands& commands);
    // The end of "Ansicht": "Sprache", the choice of the language.
    void AddLanguageEntries(QMenu& view);
    void FillHelpMenu();

    QMenu* file_;
    QMenu* recent_;
    QMenu* edit_;
    QMenu* view_;
    QMenu* measure_;
    QMenu* motion_;
    QMenu* examples_;
    QMenu* help_;
    QAction* shortcuts_ = nullptr;
    QAction* about_ = nullptr;
};
