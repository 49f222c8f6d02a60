#pragma once

#include <cstdint>

class TPol;

// True while the model objects Koordinatensystem and VecCalc exist: from the scene's
// CreateModel, which the main window's FormCreate asks for, until its FreeModel. Every handler
// ignores events outside that time.
bool ModelExists();

// The pole at index in VecCalc->Pols, or nullptr without such an entry.
TPol* ExistingPol(int32_t index);
