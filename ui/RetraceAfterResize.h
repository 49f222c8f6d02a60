#pragma once

#include <QObject>

class QTimer;
class QWidget;
class TScene;

// Traces the field lines anew once the paint area has stopped changing size, when it now
// shows more of the plane than they were traced for. While the size changes, the picture is
// drawn with the lines it has (the scene's RedrawKeepingLines); every resize of the paint area
// restarts a single-shot timer, and when it runs out the scene redraws, only if the layout's
// ranges exceed those the lines were traced for.
class TRetraceAfterResize : public QObject {
    Q_OBJECT
public:
    // Milliseconds after the last resize.
    static constexpr int SettleTime = 150;

    TRetraceAfterResize(QWidget* paintArea, TScene& scene, QObject* parent = nullptr);

    // The timer, named "RetraceTimer", so that a test can wait for it.
    QTimer* Timer() const { return timer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Settled();

    QWidget* area_;
    TScene& scene_;
    QTimer* timer_;
};
