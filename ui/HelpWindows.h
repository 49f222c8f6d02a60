#pragma once

class QMenuBar;
class QWidget;

// "Tastenkürzel": a small window listing every key of the menu bar's entries (each with the
// entry it triggers, as the bar shows them when the window opens) and the mouse gestures and
// keys of the picture. One window over owner; asked again, it comes to the front with the
// list made anew.
void ShowShortcutsWindow(const QMenuBar& bar, QWidget* owner);

// "Über Kelmora": the program's name and version, what it does in one line and the licence of
// the package. One window over owner.
void ShowAboutWindow(QWidget* owner);
