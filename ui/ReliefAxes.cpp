/*
 * Chooses the round values that label an axis of the relief and hands them to the graph's
 * formatter. ReliefTicks works in the axis' own values; recalculate turns them into the relative
 * positions the graph expects, with one label for each grid line.
 */
#include "ui/ReliefAxes.h"

#include "platform/gui/SignificantNumber.h"
#include "plot/PotentialLevels.h"

#include <QValue3DAxis>

#include <cmath>

std::vector<Extended> ReliefTicks(Extended low, Extended high)
{
    std::vector<Extended> ticks;
    const Extended step = NiceStep((high - low) / ReliefAxisSteps);
    // Written as negations so that a NaN, for which each comparison is false, also gives no ticks.
    if (!(high > low) || !(step > 0))
        return ticks;
    // For a step of 2 over [-3, 7], n starts at ceil(-1.5) = -1 and the ticks are -2, 0, 2, 4, 6.
    // Multiplying n by the step keeps rounding errors from adding up, and the size limit ends the
    // loop in any case.
    for (Extended n = std::ceil(low / step); ticks.size() < size_t(MostReliefTicks); n += 1) {
        const Extended value = n * step;
        if (value > high)
            break;
        ticks.push_back(value);
    }
    return ticks;
}

TReliefAxisFormatter::TReliefAxisFormatter(QObject* parent) : QValue3DAxisFormatter(parent) {}

QValue3DAxisFormatter* TReliefAxisFormatter::createNewInstance() const { return new TReliefAxisFormatter; }

void TReliefAxisFormatter::recalculate()
{
    gridPositions().clear();
    subGridPositions().clear();
    labelPositions().clear();
    labelStrings().clear();
    const auto low = Extended(axis()->min());
    const auto high = Extended(axis()->max());
    for (const Extended value : ReliefTicks(low, high)) {
        // The position runs from 0 to 1: the value 2 on [-3, 7] lies at 0.5. An empty range gives
        // no ticks, so this never divides by zero.
        const auto position = static_cast<float>((value - low) / (high - low));
        gridPositions().append(position);
        labelPositions().append(position);
        labelStrings().append(FormatSignificant(value));
    }
}

QString TReliefAxisFormatter::stringForValue(qreal value, const QString&) const
{
    return FormatSignificant(Extended(value));
}
