#include "ui/ReliefFollower.h"

#include "field/PoleSnapshot.h"
#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Scene.h"

#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

bool SamePole(const TPol& a, const TPol& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.Charge == b.Charge; }

} // namespace

bool TReliefFollower::TInputs::operator==(const TInputs& other) const
{
    return Mapping.Width == other.Mapping.Width && Mapping.Height == other.Mapping.Height
           && Mapping.OriginX == other.Mapping.OriginX && Mapping.OriginY == other.Mapping.OriginY
           && Mapping.Scale == other.Mapping.Scale
           && std::equal(Poles.begin(), Poles.end(), other.Poles.begin(), other.Poles.end(), SamePole);
}

TReliefFollower::TReliefFollower(TScene& scene, QSurface3DSeries& series, QObject* parent)
    : QObject(parent), scene_(scene), series_(series)
{
    series_.setColorStyle(Q3DTheme::ColorStyleRangeGradient);
    connect(&watcher_, &QFutureWatcher<TResult>::finished, this, &TReliefFollower::Show);
    connect(&scene_, &TScene::Changed, this, &TReliefFollower::Request);
    connect(&scene_, &TScene::PictureChanged, this, &TReliefFollower::Request);
    Request();
}

TReliefFollower::~TReliefFollower() { watcher_.waitForFinished(); }

bool TReliefFollower::Busy() const { return watcher_.isRunning() || again_; }

void TReliefFollower::Request()
{
    if (watcher_.isRunning())
        again_ = true;
    else
        Start();
}

void TReliefFollower::Start()
{
    again_ = false;
    if (VecCalc == nullptr || Koordinatensystem == nullptr)
        return;
    PoleSnapshot poles(*VecCalc);
    TInputs inputs{poles.Poles(), Koordinatensystem->Mapping()};
    if (shown_ && inputs == inputs_)
        return;
    inputs_ = std::move(inputs);
    shown_ = true;
    const TPixelMapping mapping = inputs_.Mapping;
    watcher_.setFuture(QtConcurrent::run([poles = std::move(poles), mapping] {
        TResult result;
        result.Grid = SampleRelief(poles, mapping);
        result.Markers = ReliefMarkers(poles, result.Grid);
        return result;
    }));
}

void TReliefFollower::Show()
{
    TResult result = watcher_.result();
    grid_ = std::move(result.Grid);
    markers_ = std::move(result.Markers);
    series_.dataProxy()->resetArray(ReliefRows(grid_));
    series_.setBaseGradient(ReliefGradient(grid_.Scale, grid_.Clip));
    emit Updated();
    if (again_)
        Start();
}
