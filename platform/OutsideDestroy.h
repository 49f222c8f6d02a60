#pragma once

class QWidget;

// On X11 another client may destroy a window of the program (XDestroyWindow), which Qt does
// not report: the program would go on without its window. Once window's native window is
// destroyed from outside, this closes window as its close button does, so that its close
// handler asks what it asks and the program ends as closing ends it. When the close is
// refused (the user keeps the scene), window is shown again in a new native window. On
// other platforms nothing happens.
void CloseWhenDestroyedFromOutside(QWidget& window);
