#pragma once

#include <cstdint>

class TPol;

// True while the model objects Koordinatensystem and VecCalc exist: from the scene's
// CreateModel, which the main window's FormCreate asks for, until its FreeModel. No event
// reaches a handler of the windows outside that time (the main window's TEventGate), so the
// windows use the model without asking; the scene asks, for the calls at the program's end.
bool ModelExists();

// The pole at index in VecCalc->Pols, or nullptr without such an entry.
TPol* ExistingPol(int32_t index);
