#pragma once

#include "field/MeasureTools.h"

#include <QString>
#include <QWidget>

#include <cstddef>

class QChart;
class QChartView;
class QLineSeries;
class QPushButton;
class QValueAxis;
class TScene;

// "Verlauf": the potential φ (left axis, V) and the field strength |E| (right axis, V/m) along
// a voltmeter's segment, over s in m from A (VoltageProfile.h), as a Qt Charts plot. It
// follows every change of the scene while it is open and closes when its voltmeter goes;
// "Exportieren…" writes the plot as PNG or SVG, atomically.
class TVoltageProfileWindow : public QWidget {
    Q_OBJECT
public:
    TVoltageProfileWindow(TScene& scene, size_t index, QWidget* parent);

    QLineSeries* PotentialSeries() const { return potential_; }
    QLineSeries* StrengthSeries() const { return strength_; }
    QChart* Chart() const { return chart_; }
    // Writes the plot to the file, PNG or SVG by its suffix; false with a German reason.
    bool ExportTo(const QString& fileName, QString& error) const;
    void Export();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Update();
    // Finds its voltmeter in the list again; false when it is gone. A step that adds or deletes
    // another voltmeter moves it in the list but leaves its values as they were.
    bool FindVoltmeter(const TMeasureTools& tools);
    // The window's texts in the current language.
    void RetranslateUi();

    TScene& scene_;
    size_t index_;
    TVoltmeter voltmeter_;  // its values at the last update
    size_t voltmeters_ = 0; // how many voltmeters there were then
    QChart* chart_;
    QChartView* view_;
    QLineSeries* potential_;
    QLineSeries* strength_;
    QValueAxis* sAxis_;
    QValueAxis* potentialAxis_;
    QValueAxis* strengthAxis_;
    QPushButton* exportButton_;
};

// Opens the window for the voltmeter at index; nothing when there is none.
TVoltageProfileWindow* OpenVoltageProfile(TScene& scene, size_t index, QWidget* parent);
