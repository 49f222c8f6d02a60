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

void PaintReadout(QPainter& painter, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const QFont font = TPainterTarget::LabelFont();
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const QRect box(PanelMargin, PanelMargin, width + 2 * PanelPadding, int(lines.size()) * metrics.height() + 2 * PanelPadding);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.setPen(Qt::black);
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
    PaintReadout(painter, runner.ReadoutTexts());
}
