#pragma once

#include <QObject>

#include <cstdint>

class QWidget;
class TPoleDrag;
class TScene;

// Scale after one notch of the wheel, zooming in (Scale times 1.25) or out (divided by 1.25):
// rounded to the nearest integer, at least 1 away from the old value, within 1 to 1000. A
// scale outside that range only moves towards it.
int32_t ZoomedScale(int32_t scale, bool zoomIn);

// Zooms the picture by the mouse wheel over the paint area, one step of ZoomedScale per notch,
// the origin staying at the centre: it changes the scene's Scale, which lays the picture out
// anew and redraws it as after the settings dialog's "&OK" (an open settings dialog then
// shows the new "Grid"). Neither the wheel nor the keys zoom while a pole is dragged. The
// notches in a row are one undo step, "Zoomen": the scale is kept with the scene.
class TWheelZoom : public QObject {
    Q_OBJECT
public:
    TWheelZoom(QWidget* paintArea, TScene& scene, const TPoleDrag& drag, QObject* parent = nullptr);

    // As many notches of the wheel, in (positive) or out (negative), as the keys zoom too.
    void Zoom(int notches);
    // Back to the scale of a new scene.
    void ZoomToOriginal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Blocked() const;

    QWidget* area_;
    TScene& scene_;
    const TPoleDrag& drag_;
    // Wheel turns of less than a notch, as fine-grained wheels and touch pads report them.
    int pendingAngle_ = 0;
};
