#pragma once

#include "field/Pole.h"
#include "scene/PoleCommands.h"

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QShortcut;
class QTimer;
class QWidget;
class TPointerTracker;
class TPol;
class TScene;

// Drags the poles of VecCalc on the main window's paint area with the left mouse button.
//
// A press on a pole's disc grabs the pole; while the button is held the pole follows the
// pointer, keeping the offset at which it was grabbed: its X and Y are the ones at the press
// plus the world displacement of the pointer; Z and Charge stay. Moves are coalesced: the
// latest pointer position is kept and at most one frame (move the pole, retrace, redraw
// through the scene's one redraw) is pending, so a heavy scene never works off stale
// positions. The frames are drafts (TKoordinatensystem::PlotDraft), drawn off the GUI thread
// like every picture; once the pointer rests for RestMilliseconds after the latest frame is on
// the screen, and at the end of the drag, the picture is exact again. Every frame and
// the release move the pole by a step of the scene of the drag's own gesture, and those steps
// merge: the drag is one undo step. Escape puts the pole back, and a drag that ends where it
// began leaves no step. With Ctrl held the pole's X and Y go to the nearest multiples of the
// snap step. A double click on a pole asks for the pole editor. The cursor is an open hand
// over a pole and a closed hand while dragging, also at once after a change of the scene under
// the resting pointer.
//
// It holds the pole by its identity and its values, and gives up a drag when a change from
// elsewhere takes that pole away or moves it; before an undo or redo and before the scene is
// replaced or freed it puts the pole back, as Escape does.
class TPoleDrag : public QObject {
    Q_OBJECT
public:
    TPoleDrag(QWidget* paintArea, TScene& scene, QObject* parent = nullptr);

    bool Dragging() const { return grabbed_ != 0; }
    // A frame is queued for the latest pointer position; the change it makes follows.
    bool FramePending() const { return framePending_; }
    // Ends a drag in progress and puts its pole back where it was, as Escape does.
    void Cancel();

    // The index in VecCalc->Pols of the pole whose disc, as drawn, covers the pixel; where
    // discs overlap, the one drawn last. -1 when there is none.
    static int32_t PolAt(QPoint pixel);
    // The dragged pole, or nullptr when none is dragged or the pole set no longer holds it
    // where it was.
    TPol* DraggedPol() const;
    // Where the pointer rests over the paint area; it sees every mouse event there first.
    const TPointerTracker& Pointer() const { return *tracker_; }

    // The cursor that another tool of the paint area wants at a pixel, before the poles'
    // cursors; none where it wants none.
    using TCursorWish = std::function<std::optional<Qt::CursorShape>(QPoint pixel)>;
    void SetCursorWish(TCursorWish wish) { cursorWish_ = std::move(wish); }

    // The pause of the pointer after which a drag shows the exact picture.
    static constexpr int RestMilliseconds = 150;

signals:
    void PolDoubleClicked(int32_t index);
    // A drag has begun or ended.
    void DraggingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After every redraw of the scene.
    void SceneChanged();
    void Press(QPoint pixel);
    void Move(QPoint pixel, bool buttonHeld);
    void Release(QPoint pixel);
    void Frame();
    // The exact picture, once the pointer has rested.
    void Rested();
    // The dragged pole's values at the latest pointer position.
    TPoleValues PointerTarget() const;
    void Redraw();
    // Leaves the dragging state; the pole stays where it is.
    void End();
    void ShowCursorAt(QPoint pixel);

    QWidget* area_;
    TScene& scene_;
    QShortcut* escape_;
    QTimer* restTimer_;
    TPointerTracker* tracker_;

    TPoleId grabbed_ = 0;  // the dragged pole; 0 when none is dragged
    uint64_t gesture_ = 0; // the drag's steps merge into one
    TPoleValues start_;
    TPoleValues current_; // as the drag last set them
    QPoint grab_;
    QPoint pointer_;
    bool snap_ = false; // Ctrl was held at the latest pointer position
    bool framePending_ = false;
    bool drawn_ = false; // a frame has drawn the pole since the press
    bool redrawing_ = false;
    TCursorWish cursorWish_;
    bool awaitingFrame_ = false; // a frame has asked for its draft, the pointer has not rested
    bool framePictured_ = false; // a draft has come since, the paint that shows it has not
};
