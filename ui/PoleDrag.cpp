#include "ui/PoleDrag.h"

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Scene.h"
#include "ui/PointerTracker.h"
#include "ui/SnapStep.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QtMath>

namespace {

// The undo step's name, in the language of the moment.
QString MoveText()
{
    return QCoreApplication::translate("TPoleDrag", "Pol verschieben");
}

QPoint PixelOf(const QMouseEvent& event)
{
    // Floor, not truncation: -0.5 becomes -1, so a position just left of or above the area does
    // not count as pixel 0.
    const QPointF position = event.position();
    return {qFloor(position.x()), qFloor(position.y())};
}

} // namespace

TPoleDrag::TPoleDrag(QWidget* paintArea, TScene& scene, QObject* parent)
    : QObject(parent), area_(paintArea), scene_(scene)
{
    area_->installEventFilter(this);
    // Installed after this filter, it sees the presses that this filter takes.
    tracker_ = new TPointerTracker(area_, this);
    connect(&scene_, &TScene::Changed, this, &TPoleDrag::SceneChanged);
    connect(&scene_, &TScene::PictureChanged, this, [this] { framePictured_ = awaitingFrame_; });
    connect(&scene_, &TScene::AboutToChange, this, &TPoleDrag::Cancel);
    // Escape reaches a drag wherever the keyboard focus is; it is on only while dragging.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), area_->window());
    escape_->setContext(Qt::ApplicationShortcut);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &TPoleDrag::Cancel);
    restTimer_ = new QTimer(this);
    restTimer_->setSingleShot(true);
    restTimer_->setInterval(RestMilliseconds);
    connect(restTimer_, &QTimer::timeout, this, &TPoleDrag::Rested);
}

int32_t TPoleDrag::PolAt(QPoint pixel)
{
    for (int32_t i = VecCalc->Count() - 1; i >= 0; --i)
        if (Koordinatensystem->PolCovers(*VecCalc->Pols[i], pixel.x(), pixel.y()))
            return i;
    return -1;
}

bool TPoleDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != area_)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        if (framePictured_ && Dragging()) {
            // The pause counts from when the frame is on the screen, after this paint.
            framePictured_ = false;
            QMetaObject::invokeMethod(restTimer_, qOverload<>(&QTimer::start), Qt::QueuedConnection);
        }
        break;
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (mouse.button() != Qt::LeftButton)
            break;
        Press(PixelOf(mouse));
        return Dragging(); // the paint area keeps the mouse until the release
    }
    case QEvent::MouseMove: {
        // Not consumed: the read-out follows every move.
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        snap_ = mouse.modifiers().testFlag(Qt::ControlModifier);
        Move(PixelOf(mouse), mouse.buttons().testFlag(Qt::LeftButton));
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        snap_ = mouse.modifiers().testFlag(Qt::ControlModifier);
        if (mouse.button() == Qt::LeftButton)
            Release(PixelOf(mouse));
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (mouse.button() != Qt::LeftButton || Dragging())
            break;
        const int32_t index = PolAt(PixelOf(mouse));
        if (index >= 0) {
            emit PolDoubleClicked(index);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void TPoleDrag::Press(QPoint pixel)
{
    if (Dragging())
        return;
    const int32_t index = PolAt(pixel);
    if (index < 0)
        return;
    grabbed_ = VecCalc->Pols[index]->Id;
    gesture_ = TScene::NewGesture();
    start_ = current_ = ValuesOf(*VecCalc->Pols[index]);
    grab_ = pointer_ = pixel;
    drawn_ = false;
    escape_->setEnabled(true);
    area_->setCursor(Qt::ClosedHandCursor);
    emit DraggingChanged();
}

void TPoleDrag::Move(QPoint pixel, bool buttonHeld)
{
    if (!Dragging()) {
        ShowCursorAt(pixel);
        return;
    }
    if (!buttonHeld) { // the release went elsewhere
        Release(pixel);
        return;
    }
    pointer_ = pixel;
    // Frame reads pointer_ only when it runs, so ten moves that arrive before it lead to one frame
    // at the tenth position.
    if (framePending_)
        return;
    framePending_ = true;
    QMetaObject::invokeMethod(this, &TPoleDrag::Frame, Qt::QueuedConnection);
}

void TPoleDrag::Frame()
{
    framePending_ = false;
    if (!Dragging())
        return;
    drawn_ = true;
    restTimer_->stop();
    Koordinatensystem->DraftFrames = true;
    {
        const auto exactAgain = qScopeGuard([] { Koordinatensystem->DraftFrames = false; });
        redrawing_ = true;
        if (DraggedPol() != nullptr) {
            current_ = PointerTarget();
            scene_.ChangePole(grabbed_, current_, MoveText(), gesture_);
        } else {
            scene_.Redraw();
        }
        redrawing_ = false;
    }
    // The rest timer starts once the frame's picture is painted.
    awaitingFrame_ = true;
    framePictured_ = false;
}

void TPoleDrag::Rested()
{
    awaitingFrame_ = false;
    if (Dragging() && DraggedPol() != nullptr)
        Redraw();
}

void TPoleDrag::Release(QPoint pixel)
{
    if (!Dragging())
        return;
    pointer_ = pixel;
    const TPoleId id = grabbed_;
    const uint64_t gesture = gesture_;
    const bool found = DraggedPol() != nullptr;
    const bool moved = drawn_;
    const TPoleValues target = PointerTarget();
    End();
    if (!found)
        return;
    // The last move of the gesture, merged with its frames into one step; one that leads back
    // to the start leaves no step. The redraw is exact again.
    if (moved || !SameValues(start_, target))
        scene_.ChangePole(id, target, MoveText(), gesture);
}

void TPoleDrag::Cancel()
{
    if (!Dragging())
        return;
    const TPoleId id = grabbed_;
    const uint64_t gesture = gesture_;
    const bool found = DraggedPol() != nullptr;
    const bool moved = drawn_;
    End();
    // Back to the start: the gesture's step merges with this one and drops itself.
    if (found && moved)
        scene_.ChangePole(id, start_, MoveText(), gesture);
}

TPoleValues TPoleDrag::PointerTarget() const
{
    // The displacement as the conversions give it for a step away from the origin, so that
    // 35 pixels at Scale 35 are exactly one unit.
    const TKoordinatensystem& plot = *Koordinatensystem;
    TPoleValues target = start_;
    target.X = start_.X + plot.PixelToX(plot.OriginX + (pointer_.x() - grab_.x()));
    target.Y = start_.Y + plot.PixelToY(plot.OriginY + (pointer_.y() - grab_.y()));
    if (snap_) {
        const TSnapStep step = SnapStep(plot.Scale);
        target.X = SnapToStep(target.X, step);
        target.Y = SnapToStep(target.Y, step);
    }
    return target;
}

TPol* TPoleDrag::DraggedPol() const
{
    if (!Dragging())
        return nullptr;
    TPol* pole = PoleById(grabbed_);
    if (pole == nullptr || !SameValues(ValuesOf(*pole), current_))
        return nullptr;
    return pole;
}

void TPoleDrag::Redraw()
{
    // Lets SceneChanged tell the drag's own redraws from changes made elsewhere.
    redrawing_ = true;
    scene_.Redraw();
    redrawing_ = false;
}

void TPoleDrag::End()
{
    grabbed_ = 0;
    drawn_ = false;
    awaitingFrame_ = false;
    framePictured_ = false;
    restTimer_->stop();
    escape_->setEnabled(false);
    ShowCursorAt(pointer_);
    emit DraggingChanged();
}

void TPoleDrag::SceneChanged()
{
    if (redrawing_)
        return;
    if (Dragging()) {
        // A change from elsewhere, such as a plot-mode box, leaves the drag going; one that
        // took the pole away or moved it ends the drag.
        if (DraggedPol() == nullptr)
            End();
        return;
    }
    // A pole may have come or gone under the resting pointer.
    if (const std::optional<QPoint> at = tracker_->Position())
        ShowCursorAt(*at);
}

void TPoleDrag::ShowCursorAt(QPoint pixel)
{
    if (Dragging()) {
        area_->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (cursorWish_) {
        if (const std::optional<Qt::CursorShape> wish = cursorWish_(pixel)) {
            area_->setCursor(*wish);
            return;
        }
    }
    if (PolAt(pixel) >= 0)
        area_->setCursor(Qt::OpenHandCursor);
    else if (area_->testAttribute(Qt::WA_SetCursor))
        area_->unsetCursor();
}
