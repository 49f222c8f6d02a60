#pragma once

#include <QString>

// Whether this display gives the program an OpenGL context of at least version 2 that it can
// make current, as the 3D views need: not so on the offscreen platform, and not on some
// remote displays. Asked anew each time, since it is cheap and a display may change.
bool OpenGLAvailable();
