#pragma once

class QStatusBar;
class TScene;

// A panel of the status bar that reads "Feldlinien gekürzt" while the picture shows fewer or
// shorter field lines than the settings ask for, because the trace kept within its budget
// (field/TraceBudget.h); empty and hidden otherwise. It follows every change of the scene and
// every picture that arrives.
void AddShortenedLinesNote(QStatusBar& bar, TScene& scene);
