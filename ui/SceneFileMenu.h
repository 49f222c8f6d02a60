#pragma once

#include <vector>

class QAction;
class QWidget;
class TPictureMenu;
class TSceneFiles;
struct TSceneFileActions;

// One action per ready scene, in the order of ReadyScenes(), each opening its scene through
// files with owner as the window over which the dialogs open. The menu bar and the picture's
// menu show the same actions.
std::vector<QAction*> MakeReadySceneActions(TSceneFiles& files, QWidget* owner);

// The file entries of the picture's menu: "Neu", "Öffnen…", "Speichern", "Speichern unter…"
// with their keys shown, and the submenu "Beispiele" with the ready scenes' actions.
void AddSceneFileEntries(TPictureMenu& menu, const TSceneFileActions& actions,
                         const std::vector<QAction*>& readyScenes);
