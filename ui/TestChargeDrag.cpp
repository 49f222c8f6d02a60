/*
 * Lets the user drag a start velocity out of a test charge. An event filter on the paint area
 * turns a press on a charge into a drag, marked by index_ being 0 or more; mouse moves go through
 * Follow, which only previews values_ in the runner. The release writes them to the scene as one
 * command, while Escape or a scene change from elsewhere drops them.
 */
#include "ui/TestChargeDrag.h"

#include "plot/Plots.h"
#include "plot/TestChargeLayer.h"
#include "scene/Scene.h"
#include "scene/TestChargeCommands.h"
#include "ui/MotionRunner.h"
#include "ui/SnapStep.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUndoStack>
#include <QWidget>

#include <cmath>
#include <numbers>

namespace {

// The direction steps that Ctrl snaps to.
constexpr Extended DirectionStep = std::numbers::pi_v<Extended> / 12;

// Rounds down rather than toward zero, so a position of -0.5 belongs to pixel -1 and not to pixel
// 0.
QPoint PixelOf(const QMouseEvent& event)
{
    return {int(std::floor(event.position().x())), int(std::floor(event.position().y()))};
}

} // namespace

TTestChargeDrag::TTestChargeDrag(QWidget* paintArea, TScene& scene, TMotionRunner& runner, QObject* parent)
    : QObject(parent), area_(paintArea), scene_(scene), runner_(runner)
{
    area_->installEventFilter(this);
    connect(&scene_, &TScene::AboutToChange, this, &TTestChargeDrag::Cancel);
}

int32_t TTestChargeDrag::ChargeAt(QPoint pixel) const
{
    const TKoordinatensystem& plot = *Koordinatensystem;
    const auto& tracks = runner_.Tracks();
    // Runs backwards, so where discs overlap the charge with the highest index is found.
    for (size_t i = tracks.size(); i-- > 0;) {
        const int32_t dx = plot.XToPixel(tracks[i].Now.X) - pixel.x();
        const int32_t dy = plot.YToPixel(tracks[i].Now.Y) - pixel.y();
        constexpr int32_t reach = TestChargeDiscRadius + 1;
        // Squared in 64 bits: a charge 50000 pixels away gives 2500000000, too much for an
        // int32_t.
        if (int64_t(dx) * dx + int64_t(dy) * dy <= reach * reach)
            return int32_t(i);
    }
    return -1;
}

void TTestChargeDrag::Cancel()
{
    // Does nothing without a drag, so it can be called on each scene change.
    if (index_ < 0)
        return;
    index_ = -1;
    runner_.EndPreview(true);
}

bool TTestChargeDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != area_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& press = static_cast<const QMouseEvent&>(*event);
        // A left press during a drag does not start another one.
        if (press.button() != Qt::LeftButton || index_ >= 0)
            return false;
        const int32_t index = ChargeAt(PixelOf(press));
        const std::vector<TTestCharge> charges = scene_.TestCharges();
        // The index comes from the runner's tracks, so it is checked against the scene's own list
        // before use.
        if (index < 0 || size_t(index) >= charges.size())
            return false;
        index_ = index;
        values_ = charges[size_t(index)];
        press_ = PixelOf(press);
        moved_ = false;
        return true;
    }
    case QEvent::MouseMove: {
        if (index_ < 0)
            return false;
        const auto& move = static_cast<const QMouseEvent&>(*event);
        Follow(PixelOf(move), move.modifiers().testFlag(Qt::ControlModifier));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& release = static_cast<const QMouseEvent&>(*event);
        if (index_ < 0 || release.button() != Qt::LeftButton)
            return false;
        Release();
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto& click = static_cast<const QMouseEvent&>(*event);
        const int32_t index = click.button() == Qt::LeftButton ? ChargeAt(PixelOf(click)) : -1;
        if (index < 0)
            return false;
        emit ChargeDoubleClicked(index);
        return true;
    }
    case QEvent::KeyPress:
        if (index_ >= 0 && static_cast<const QKeyEvent&>(*event).key() == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TTestChargeDrag::Follow(QPoint pixel, bool snapDirection)
{
    // Small jitter during a click is no drag. Once the threshold has been passed moved_ stays
    // true, so moving back near the press point still updates the velocity.
    if (!moved_ && (pixel - press_).manhattanLength() < DragThreshold)
        return;
    moved_ = true;
    const TKoordinatensystem& plot = *Koordinatensystem;
    // Measured from the charge's position, not from the press point, so the arrow tip lies under
    // the pointer however the disc was grabbed.
    const Extended dx = plot.PixelToX(pixel.x()) - values_.X;
    const Extended dy = plot.PixelToY(pixel.y()) - values_.Y;
    // Within the disc the charge starts at rest.
    const Extended length = SnapToStep(std::hypot(dx, dy), SnapStep(plot.Scale));
    Extended angle = std::atan2(dy, dx);
    // An angle of 0.3 is 1.15 steps of about 0.262, so it becomes one step, 15 degrees.
    if (snapDirection)
        angle = std::round(angle / DirectionStep) * DirectionStep;
    // Uses the length before snapping, converted to pixels, so the rest zone matches the disc at
    // every scale.
    const bool rest = std::hypot(dx, dy) * plot.Scale <= TestChargeDiscRadius;
    // The snapped length is in world units, and the arrow scale turns it into a speed. At a Scale
    // of 35 the step is 0.1, so a length of 0.27 counts as 0.3.
    const Extended speed = rest ? 0 : length * ArrowScaleOf(PolesOf(*VecCalc), values_);
    values_.Vx = speed * std::cos(angle);
    values_.Vy = speed * std::sin(angle);
    // A direction along an axis keeps the other component exactly 0.
    if (std::fabs(values_.Vx) < speed * 1e-15L)
        values_.Vx = 0;
    if (std::fabs(values_.Vy) < speed * 1e-15L)
        values_.Vy = 0;
    runner_.Preview(index_, values_);
}

void TTestChargeDrag::Release()
{
    const int32_t index = index_;
    // Cleared before the scene is changed: AboutToChange calls Cancel, which must find no drag in
    // progress then.
    index_ = -1;
    if (!moved_) {
        runner_.EndPreview(true);
        return;
    }
    runner_.EndPreview(false);
    // An unchanged undo index afterwards shows that the command added no step, as when the
    // velocity ends where it began.
    const int steps = scene_.UndoStack()->index();
    ChangeTestCharge(scene_, index, values_, QCoreApplication::translate("Motion", "Startgeschwindigkeit"));
    if (scene_.UndoStack()->index() == steps)
        scene_.Redraw(); // nothing changed: the picture as it was
}
