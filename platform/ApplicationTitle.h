#pragma once

#include <QString>

// The name by which the desktop knows the running program. It is also the caption of every
// message box. Kept as the application name, not as the display name: the X11 platform
// would append a display name to every window title.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);
