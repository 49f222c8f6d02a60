/*
 * Draws the moving test charges over the picture from the runner's tracks, then the speed beside a
 * dragged arrow and last the panel of energies, so that the panel lies on top. It reads the runner
 * and changes nothing in it, and the painter's settings are restored after each part.
 */
#include "ui/MotionOverlay.h"

#include "plot/PainterTarget.h"
#include "plot/Plots.h"
#include "plot/TestChargeLayer.h"
#include "ui/MotionRunner.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The panel's distance from the corner and the room around its lines, in pixels.
constexpr int PanelMargin = 4;
constexpr int PanelPadding = 3;

// Lines of text on a light box whose top-left corner is at `corner`.
void PaintTextBox(QPainter& painter, QPoint corner, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const QFont font = TPainterTarget::LabelFont();
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Two lines, the widest 100 pixels, with a font height of 14 give a box of 106 by 34 pixels.
    const QRect box(corner.x(), corner.y(), width + 2 * PanelPadding, int(lines.size()) * metrics.height() + 2 * PanelPadding);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(QColor(255, 255, 255, 230));
    // A pen one pixel wide draws one pixel beyond the rectangle's width and height, so both are
    // reduced by one to stay inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, not the top of the line, hence the ascent.
    int y = box.top() + PanelPadding + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(box.left() + PanelPadding, y, line);
        y += metrics.height();
    }
    painter.restore();
}

} // namespace

void PaintMotionOverlay(QPainter& painter, const TKoordinatensystem& plot, const TMotionRunner& runner)
{
    if (runner.Live()) {
        painter.save();
        TPainterTarget target(painter, QSizeF(plot.Width(), plot.Height()), true);
        const TPixelMapping mapping = plot.Mapping();
        for (const TTestChargeTrack& track : runner.Tracks())
            EmitTestCharge(track, mapping, target);
        painter.restore();
    }
    // The speed of a dragged start velocity beside the arrow's tip: the scale of the arrow.
    const int32_t preview = runner.PreviewIndex();
    // The index is negative without a preview, and it is checked against the tracks before it is
    // used.
    if (preview >= 0 && size_t(preview) < runner.Tracks().size()) {
        const TTestChargeTrack& track = runner.Tracks()[size_t(preview)];
        const TPixelMapping mapping = plot.Mapping();
        // The arrow is the velocity divided by ArrowScale: a Vx of 6 at a scale of 3 ends 2 units
        // to the right of the charge.
        const QPoint tip(mapping.XToPixel(track.Now.X + track.Now.Vx / track.ArrowScale),
                         mapping.YToPixel(track.Now.Y + track.Now.Vy / track.ArrowScale));
        PaintTextBox(painter, tip + QPoint(PanelMargin, PanelMargin), {runner.StatusText()});
    }
    PaintTextBox(painter, QPoint(PanelMargin, PanelMargin), runner.ReadoutTexts());
}
