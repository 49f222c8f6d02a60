/*
 * Turns the paint area's mouse events into placements and drags of the measuring tools. It is a
 * small state machine: placement_ waits for a click, first_ holds a voltmeter's A until B is
 * clicked, and handle_ marks a running drag. A drag computes each frame from start_, the tools at
 * the press, and pushes it under one gesture_ number so that the frames merge. Escape is enabled
 * just while one of these states holds, so code that changes a state must call UpdateEscape
 * afterwards.
 */
#include "ui/ToolMouse.h"

#include "plot/Plots.h"
#include "scene/Scene.h"
#include "scene/ToolCommands.h"
#include "ui/PoleDrag.h"
#include "ui/ToolEditing.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>
#include <QtMath>

#include <utility>

namespace {

QPoint PixelOf(const QMouseEvent& event)
{
    // Floor, not truncation: -0.3 becomes pixel -1, where a cast would give 0 and pull positions
    // left of the area into it.
    return {qFloor(event.position().x()), qFloor(event.position().y())};
}

// The point of the tool that a handle moves alone, for the snap onto a field zero.
TToolPoint* DroppedPoint(TMeasureTools& tools, const TToolHandle& handle)
{
    switch (handle.Kind) {
    case TToolHandle::Probe: return &tools.Probes.at(handle.Index);
    case TToolHandle::VoltmeterA: return &tools.Voltmeters.at(handle.Index).A;
    case TToolHandle::VoltmeterB: return &tools.Voltmeters.at(handle.Index).B;
    // A segment has two points, and snapping one of them would turn the voltmeter; a level keeps
    // its dropped position too.
    default: return nullptr;
    }
}

} // namespace

TToolMouse::TToolMouse(QWidget* paintArea, TScene& scene, const TPoleDrag& poleDrag, QObject* parent)
    : QObject(parent), area_(paintArea), scene_(scene), poleDrag_(poleDrag)
{
    // Installed after the pole drag's filter, this one sees the events first.
    area_->installEventFilter(this);
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), area_->window());
    escape_->setContext(Qt::ApplicationShortcut);
    // An enabled application shortcut would take Escape from dialogs and other windows, so it
    // stays off until a drag or placement begins.
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &TToolMouse::Cancel);
    connect(&scene_, &TScene::AboutToChange, this, &TToolMouse::Cancel);
}

void TToolMouse::BeginVoltmeter(QPoint pixel)
{
    if (Dragging())
        return;
    first_ = PlacementAt(pixel);
    area_->setCursor(Qt::CrossCursor);
    UpdateEscape();
}

void TToolMouse::BeginPlacement(TPlacement placement)
{
    if (Dragging())
        return;
    // Drops an A that still waits for its B, so the next click belongs to the new placement.
    first_.reset();
    placement_ = placement;
    area_->setCursor(Qt::CrossCursor);
    UpdateEscape();
}

void TToolMouse::Cancel()
{
    if (Placing()) {
        first_.reset();
        placement_ = TPlacement::None;
        area_->unsetCursor();
    }
    if (Dragging()) {
        // Cleared before ChangeTools, so that a Cancel arriving during that change finds no drag
        // and does not restore a second time.
        handle_ = {};
        // Back to the start: the gesture's step merges with this one and drops itself.
        if (moved_)
            ChangeTools(scene_, start_, MoveText(), gesture_);
    }
    UpdateEscape();
}

std::optional<Qt::CursorShape> TToolMouse::CursorAt(QPoint pixel) const
{
    if (Placing())
        return Qt::CrossCursor;
    if (Dragging())
        return Qt::ClosedHandCursor;
    if (CurrentHandleAt(pixel).Found())
        return Qt::OpenHandCursor;
    return std::nullopt;
}

void TToolMouse::UpdateEscape()
{
    escape_->setEnabled(Dragging() || Placing());
}

bool TToolMouse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != area_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        return mouse.button() == Qt::LeftButton && Press(PixelOf(mouse));
    }
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (Dragging() && mouse.buttons().testFlag(Qt::LeftButton)) {
            Move(PixelOf(mouse));
            return false; // the read-out follows every move
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (mouse.button() == Qt::LeftButton && Dragging()) {
            Release(PixelOf(mouse));
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        // Qt sends the second press of a double click as this event and not as a MouseButtonPress,
        // so no drag has begun here.
        if (mouse.button() != Qt::LeftButton || poleDrag_.Dragging())
            break;
        const TToolHandle handle = CurrentHandleAt(PixelOf(mouse));
        if (handle.Kind == TToolHandle::VoltmeterA || handle.Kind == TToolHandle::VoltmeterB
            || handle.Kind == TToolHandle::VoltmeterSegment) {
            emit VoltmeterDoubleClicked(handle.Index);
            return true;
        }
        return handle.Found(); // not a pole's double click underneath
    }
    default:
        break;
    }
    return false;
}

bool TToolMouse::Press(QPoint pixel)
{
    if (poleDrag_.Dragging() || Dragging())
        return false;
    if (placement_ != TPlacement::None) {
        // Taken and cleared in one go: one BeginPlacement is good for one tool.
        const TPlacement placement = std::exchange(placement_, TPlacement::None);
        if (placement == TPlacement::Voltmeter) {
            // The first of two clicks. Placing() stays true through first_, so the cross cursor
            // and Escape remain until B is set.
            first_ = PlacementAt(pixel);
            return true;
        }
        area_->unsetCursor();
        UpdateEscape();
        if (placement == TPlacement::Probe)
            PlaceProbeAt(scene_, pixel);
        else
            PlaceLevelAt(scene_, pixel);
        return true;
    }
    if (first_) {
        const TToolPoint a = *first_;
        first_.reset();
        area_->unsetCursor();
        UpdateEscape();
        PlaceVoltmeter(scene_, a, PlacementAt(pixel));
        return true;
    }
    const TToolHandle handle = CurrentHandleAt(pixel);
    // Not swallowed, so that the press still reaches the filters behind this one, such as the pole
    // drag.
    if (!handle.Found())
        return false;
    handle_ = handle;
    start_ = Koordinatensystem->Tools;
    grab_ = pixel;
    moved_ = false;
    gesture_ = TScene::NewGesture();
    UpdateEscape();
    return true;
}

TMeasureTools TToolMouse::DraggedTo(QPoint pixel, bool dropped) const
{
    const int32_t scale = Koordinatensystem->Mapping().Scale;
    // Converted before the division, which would otherwise cut to whole units. Pixel rows count
    // downwards and world Y upwards, hence the minus: at scale 50, a pointer 25 pixels right and
    // 10 down gives dx = 0.5 and dy = -0.2. Measuring from grab_ keeps rounding from adding up
    // over the frames.
    const Extended dx = Extended(pixel.x() - grab_.x()) / scale;
    const Extended dy = -Extended(pixel.y() - grab_.y()) / scale;
    TMeasureTools tools = MovedHandle(start_, handle_, dx, dy);
    // During the drag the tool follows the pointer freely; a field zero attracts it at the release
    // alone.
    if (dropped)
        if (TToolPoint* point = DroppedPoint(tools, handle_))
            *point = SnappedToFieldZero(CurrentPoles(), Koordinatensystem->Mapping(), *point);
    return tools;
}

void TToolMouse::Move(QPoint pixel)
{
    // A press that stays on its pixel makes no step. After a first move the grab pixel counts as
    // well, or the tool would stay at the previous frame when the pointer returns.
    if (pixel == grab_ && !moved_)
        return;
    moved_ = true;
    // Each frame a step of the gesture; they merge into one.
    ChangeTools(scene_, DraggedTo(pixel, false), MoveText(), gesture_);
}

void TToolMouse::Release(QPoint pixel)
{
    // The release can come at a pixel that no move event reported.
    const bool moved = moved_ || pixel != grab_;
    // Computed before handle_ is cleared, since DraggedTo reads it.
    const TMeasureTools dropped = moved ? DraggedTo(pixel, true) : start_;
    handle_ = {};
    UpdateEscape();
    // The last move, merged with the frames into one step; one back at the start leaves none.
    if (moved)
        ChangeTools(scene_, dropped, MoveText(), gesture_);
}

QString TToolMouse::MoveText()
{
    return QCoreApplication::translate("ToolEditing", "Messwerkzeug verschieben");
}
