#include "ui/ReadoutLayout.h"

#include "ui/Controls.h"

#include <QLabel>

#include <algorithm>

namespace {

// The width the label takes for the whole caption: as it sizes itself, and no less than what
// the shortening in SetCaption measures, so that a caption given this width stays whole.
int CaptionWidth(QLabel* label, const QString& caption)
{
    label->setText(caption);
    return std::max(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(caption));
}

} // namespace

ReadoutRowPlaces PlaceReadoutRow(const ReadoutRow& row, int exTextWidth, int potentialTextWidth)
{
    ReadoutRowPlaces places;
    const int exRoom = std::max(0, row.potentialPlace - row.gap - row.exLeft);
    places.exWidth = std::min(exTextWidth, exRoom);
    const int leftmost = row.exLeft + places.exWidth + row.gap;
    places.potentialLeft = std::max(leftmost, std::min(row.potentialPlace, row.rowEnd - potentialTextWidth));
    places.potentialWidth = std::max(0, std::min(potentialTextWidth, row.rowEnd - places.potentialLeft));
    return places;
}

void ShowReadoutRow(const ReadoutRow& row, QLabel* exLabel, const QString& exCaption,
                    QLabel* potentialLabel, const QString& potentialCaption)
{
    const ReadoutRowPlaces places = PlaceReadoutRow(row, CaptionWidth(exLabel, exCaption), CaptionWidth(potentialLabel, potentialCaption));
    exLabel->move(row.exLeft, exLabel->y());
    SetCaption(exLabel, exCaption, places.exWidth);
    potentialLabel->move(places.potentialLeft, potentialLabel->y());
    SetCaption(potentialLabel, potentialCaption, places.potentialWidth);
}
