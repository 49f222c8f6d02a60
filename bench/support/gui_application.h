#pragma once

// The labels of the picture need fonts, and fonts need a QGuiApplication. The first call
// makes one on the offscreen platform (unless another is chosen); it lives until the program
// ends.
void EnsureGuiApplication(const char* programName);
