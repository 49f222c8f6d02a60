#pragma once

#include "field/Pole.h"
#include "plot/PixelMapping.h"
#include "plot/ReliefGrid.h"
#include "ui/ReliefSurface.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <vector>

class QSurface3DSeries;
class TScene;

// The relief's part of "Potentialgebirge…" that follows the scene: after every change of the
// scene (and of its picture's region) it samples the relief of the poles over the region the
// picture shows (SampleRelief) on a thread of the global pool and puts it into the series:
// its rows, and the potential map's colours as a gradient over the height.
//
// One relief is computed at a time. Changes while one is under way ask for one more, of the
// scene as it is when that one ends: the frames of a drag are coalesced, the GUI thread never
// waits for a relief, and the newest state is the one shown once the scene rests. The frames
// of a drag ask for a draft (the drafts' double sums, several times cheaper) and no more often
// than every DraftInterval, so that the relief takes little of the CPU from the drag's frames;
// the scene at rest asks for the exact relief at once. A state the series shows already is not
// computed again.
class TReliefFollower : public QObject {
    Q_OBJECT
public:
    // The shortest time from one draft relief of a drag to the next, in ms.
    static constexpr int DraftInterval = 100;

    TReliefFollower(TScene& scene, QSurface3DSeries& series, QObject* parent);
    // Waits for the relief under way: its work reads nothing of the scene, but a program that
    // ends should not leave it running.
    ~TReliefFollower() override;

    // The grid and the markers the series shows now.
    const TReliefGrid& Grid() const { return grid_; }
    const std::vector<TReliefMarker>& Markers() const { return markers_; }
    // A relief is being computed or asked for.
    bool Busy() const;

signals:
    // The series shows a new relief.
    void Updated();

private:
    struct TInputs {
        std::vector<TPol> Poles;
        TPixelMapping Mapping;
        bool Draft = false;
        bool operator==(const TInputs& other) const;
    };
    struct TResult {
        TReliefGrid Grid;
        std::vector<TReliefMarker> Markers;
    };
    void Request();
    // Starts the relief asked for when nothing holds it back.
    void Continue();
    void Start();
    void Show();

    TScene& scene_;
    QSurface3DSeries& series_;
    QFutureWatcher<TResult> watcher_;
    bool running_ = false; // until its result is shown, which comes after the work has ended
    bool again_ = false;
    bool draft_ = false; // the newest change was a frame of a drag
    QElapsedTimer sinceStart_;
    QTimer pause_;       // until a draft may start
    bool shown_ = false; // inputs_ are those of the relief shown or under way
    TInputs inputs_;
    TReliefGrid grid_;
    std::vector<TReliefMarker> markers_;
};
