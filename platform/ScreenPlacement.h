#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of client size `client` inside a frame of `frame` goes so that its frame lies
// in `available`, the screen's area for windows: `position` (the frame's top-left corner, as
// QWidget::move takes it) shifted no further than needed, on each axis apart. On an axis where
// the frame is longer than the area, the frame starts where the area starts.
QPoint KeptOnScreen(QPoint position, QSize client, QMargins frame, const QRect& available);

// The widths of the frame around a top-level window: zero while none is known.
QMargins FrameMargins(const QWidget& window);

// Moves a top-level window into the available area of its screen, frame included as far as it
// is known, each time it is shown, and once more when the window manager adds its frame later.
// A window that the user moves is left where it is put.
void KeepOnScreen(QWidget& window);
