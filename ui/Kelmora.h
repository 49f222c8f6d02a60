#pragma once

// Program start without the event loop, on an existing QApplication: sets the application
// title, creates the main window Form1 (which creates Koordinatensystem and VecCalc) and then
// the pole editor FPolEdit and the settings dialog Form3, both hidden.
void CreateForms();

// Ends the run as closing the main window does: frees the model objects unless the main window
// has done so already, then deletes the three forms and resets their globals.
void DestroyForms();
