#pragma once

// The numbers on the relief's axes: at round values (1, 2 or 5 times a power of ten apart), in
// the measuring tools' format ("8,99·10⁹"), as the colour map's legend has them.

#include "platform/base/Extended.h"

#include <QValue3DAxisFormatter>

#include <vector>

// About this many steps across an axis.
inline constexpr int ReliefAxisSteps = 5;
// The most values an axis is labelled with.
inline constexpr int MostReliefTicks = 20;

// The multiples of a round step (NiceStep of the range over ReliefAxisSteps) in [low, high],
// ascending; none for an empty or not finite range.
std::vector<Extended> ReliefTicks(Extended low, Extended high);

// Puts an axis' grid lines and labels at ReliefTicks.
class TReliefAxisFormatter : public QValue3DAxisFormatter {
    Q_OBJECT
public:
    explicit TReliefAxisFormatter(QObject* parent = nullptr);

protected:
    QValue3DAxisFormatter* createNewInstance() const override;
    void recalculate() override;
    QString stringForValue(qreal value, const QString& format) const override;
};
