#pragma once

class QWidget;
class TPictureMenu;
class TSceneFiles;
struct TSceneFileActions;

// The file entries of the picture's menu: "Neu", "Öffnen…", "Speichern", "Speichern unter…"
// with their keys shown, and the submenu "Beispiele" with the ready scenes. owner is the window
// over which their dialogs open.
void AddSceneFileEntries(TPictureMenu& menu, const TSceneFileActions& actions, TSceneFiles& files,
                         QWidget* owner);
