#pragma once

#include "field/MeasureTools.h"
#include "ui/ToolHandles.h"

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <optional>

class QShortcut;
class QWidget;
class TPoleDrag;
class TScene;

// The mouse on the measuring tools of the paint area.
//
// A left press on a tool's handle (ToolHandles.h) takes it, before a pole under it: the tool
// follows the pointer while the button is held, each move a step of the scene that merges with
// the others of the drag, so that the whole move is one undo step; a probe's or a voltmeter's
// end dropped next to a field zero put onto it. Escape puts the tool back. A double click on a
// voltmeter asks for its dialog. After BeginVoltmeter the next left click on the picture is
// the voltmeter's second point B; after BeginPlacement the next click (or two, for a
// voltmeter) places the tool, as the menu bar's entries do. Escape gives a placement up.
class TToolMouse : public QObject {
    Q_OBJECT
public:
    TToolMouse(QWidget* paintArea, TScene& scene, const TPoleDrag& poleDrag, QObject* parent = nullptr);

    bool Dragging() const { return handle_.Found(); }
    enum class TPlacement { None,
                            Probe,
                            Level,
                            Voltmeter };
    bool AwaitingSecondPoint() const { return first_.has_value(); }
    // Whether the next click places a tool.
    bool Placing() const { return placement_ != TPlacement::None || first_.has_value(); }
    // A voltmeter from the placement at pixel; its B comes with the next click.
    void BeginVoltmeter(QPoint pixel);
    // The next click on the picture places a tool of this kind.
    void BeginPlacement(TPlacement placement);
    // The cursor the tools want at the pixel: a cross while placing, a closed hand while
    // dragging, an open hand over a handle; none elsewhere.
    std::optional<Qt::CursorShape> CursorAt(QPoint pixel) const;
    // Ends a drag (the tool back where it was) or the wait for B.
    void Cancel();

signals:
    void VoltmeterDoubleClicked(size_t index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Press(QPoint pixel);
    void Move(QPoint pixel);
    void Release(QPoint pixel);
    TMeasureTools DraggedTo(QPoint pixel, bool dropped) const;
    static QString MoveText();
    void UpdateEscape();

    QWidget* area_;
    TScene& scene_;
    const TPoleDrag& poleDrag_;
    QShortcut* escape_;
    TToolHandle handle_;
    TMeasureTools start_;
    QPoint grab_;
    bool moved_ = false;
    uint64_t gesture_ = 0; // the steps of the drag merge by it
    std::optional<TToolPoint> first_;
    TPlacement placement_ = TPlacement::None;
};
