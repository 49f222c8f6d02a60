#pragma once

#include "field/TestCharge.h"

#include <QObject>
#include <QPoint>

#include <cstdint>

class QWidget;
class TMotionRunner;
class TScene;

// Sets a test charge's start velocity with the left mouse button on the paint area.
//
// A press on a test charge's disc, as shown, grabs it; once the pointer has moved a few
// pixels, the start velocity points from the charge's start to the pointer, one world unit of
// the arrow for the track's ArrowScale m/s, its length on the snap step of the scale; with Ctrl
// its direction goes to the nearest multiple of 15°. The arrow is shown live with the speed in
// the status bar ("v₀ = 2,5 m/s"); the release makes it one undo step, Escape and any change
// of the scene from elsewhere give it up. A double click on a charge asks for its dialog. It
// sees the mouse events before the pole drag, and leaves them all to it away from the charges.
class TTestChargeDrag : public QObject {
    Q_OBJECT
public:
    TTestChargeDrag(QWidget* paintArea, TScene& scene, TMotionRunner& runner, QObject* parent = nullptr);

    bool Dragging() const { return index_ >= 0; }
    void Cancel();
    // The index of the test charge whose disc as shown covers the pixel (the one drawn last
    // where they overlap); -1 when there is none.
    int32_t ChargeAt(QPoint pixel) const;

    // The pixels the pointer moves before a press becomes a drag.
    static constexpr int DragThreshold = 3;

signals:
    void ChargeDoubleClicked(int32_t index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(QPoint pixel, bool snapDirection);
    void Release();

    QWidget* area_;
    TScene& scene_;
    TMotionRunner& runner_;
    int32_t index_ = -1;
    TTestCharge values_;
    QPoint press_;
    bool moved_ = false;
};
