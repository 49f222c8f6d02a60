#pragma once

// Layer ui (library kelmora_forms): the windows of the program, TForm1, TFPolEdit and TForm3,
// and the controllers of the mouse, the keys and the menus. It may include every layer below;
// it changes the scene only through the scene's steps. docs/architecture.md maps the layers.

#include <QIcon>

class TSceneRecovery;

// The program's icon in every size it comes in, from 16 x 16 to 256 x 256 pixels.
QIcon ProgramIcon();

// Program start without the event loop, on an existing QApplication: sets the application
// title, the name of the desktop entry and the program icon as the icon of every window, then
// creates the scene, the main window Form1 (which has the scene create Koordinatensystem and
// VecCalc) and then the pole editor FPolEdit and the settings dialog Form3, both hidden; all
// three are handed the scene.
void CreateForms();

// Keeps the scene's changes in a recovery file for the next start; made by CreateForms and
// freed by DestroyForms, which removes the file unless the session's end kept it.
TSceneRecovery* SceneRecovery();

// Ends the run as closing the main window does: frees the model objects unless the main window
// has done so already, then deletes the three forms and resets their globals, then the scene.
void DestroyForms();

// Waits until the main window shows the newest picture asked for, running the event loop
// meanwhile so that the window is painted: once nothing is being changed that is exactly
// Plot(false) of the scene (during a drag's frames the draft of the latest frame). False when
// that took longer than timeoutMs. True at once without the forms. A seam for tests.
bool WaitForExactPicture(int timeoutMs);
