#include "ui/WheelZoom.h"

#include "scene/Scene.h"
#include "scene/SceneData.h"
#include "scene/SceneLimits.h"
#include "ui/PoleDrag.h"

#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {

// The wheel zooms no further in than this; out, down to the smallest scale a scene takes.
constexpr int32_t MinScale = SceneLimits::MinScale;
constexpr int32_t MaxScale = 1000;
// The angle of one notch of a standard wheel, in eighths of a degree.
constexpr int NotchAngle = 120;

} // namespace

int32_t ZoomedScale(int32_t scale, bool zoomIn)
{
    // In 64-bit integers: s * 5 / 4 and s * 4 / 5 rounded to nearest (halves up; only the
    // first has any).
    const int64_t s = scale;
    int64_t zoomed = s;
    if (zoomIn && s < MaxScale)
        zoomed = std::max((std::max<int64_t>(s, 0) * 5 + 2) / 4, s + 1);
    else if (!zoomIn && s > MinScale)
        zoomed = std::min((s * 4 + 2) / 5, s - 1);
    else
        return scale;
    return static_cast<int32_t>(std::clamp<int64_t>(zoomed, MinScale, MaxScale));
}

TWheelZoom::TWheelZoom(QWidget* paintArea, TScene& scene, const TPoleDrag& drag, QObject* parent)
    : QObject(parent), area_(paintArea), scene_(scene), drag_(drag)
{
    area_->installEventFilter(this);
}

bool TWheelZoom::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled picture (the program is ending) takes no input, as no disabled widget does.
    if (watched != area_ || event->type() != QEvent::Wheel || !area_->isEnabled())
        return false;
    const auto& wheel = static_cast<const QWheelEvent&>(*event);
    if (Blocked())
        return true;
    pendingAngle_ += wheel.angleDelta().y();
    const int notches = pendingAngle_ / NotchAngle;
    pendingAngle_ -= notches * NotchAngle;
    Zoom(notches);
    return true;
}

bool TWheelZoom::Blocked() const
{
    return drag_.Dragging();
}

void TWheelZoom::Zoom(int notches)
{
    if (notches == 0 || Blocked())
        return;
    const int32_t before = scene_.Settings().Scale;
    int32_t scale = before;
    for (int i = 0; i < std::abs(notches); ++i)
        scale = ZoomedScale(scale, notches > 0);
    if (scale == before)
        return;
    scene_.SetScale(scale);
}

void TWheelZoom::ZoomToOriginal()
{
    const int32_t original = TSceneData().Scale;
    if (!Blocked() && scene_.Settings().Scale != original)
        scene_.SetScale(original);
}
