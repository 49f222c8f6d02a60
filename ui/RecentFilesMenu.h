#pragma once

class QMenu;
class QWidget;
class TSceneFiles;

// Fills "Zuletzt geöffnet" with the run's recent files (TRememberedState), the latest first,
// each shown by its path, and "Liste leeren" below them; the menu is disabled while the list
// is empty and follows every change of it. A chosen file opens as with Ctrl+O, over owner; a
// file that no longer exists is told in a message and removed from the list.
void FillRecentFilesMenu(QMenu& menu, TSceneFiles& files, QWidget* owner);
