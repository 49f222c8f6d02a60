#include "scene/Scene.h"

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Model.h"
#include "scene/SceneLimits.h"

#include <QUndoStack>

#include <algorithm>
#include <cmath>

class TScene::TDeferRedraw {
public:
    explicit TDeferRedraw(TScene& scene) : scene_(scene) { ++scene_.deferDepth_; }
    ~TDeferRedraw()
    {
        if (--scene_.deferDepth_ == 0 && scene_.redrawPending_)
            scene_.Redraw();
    }
    TDeferRedraw(const TDeferRedraw&) = delete;
    TDeferRedraw& operator=(const TDeferRedraw&) = delete;

private:
    TScene& scene_;
};

namespace {

uint8_t PlotModeOf(const TSceneData& data)
{
    uint8_t mode = 0;
    if (data.Vectors)
        mode |= PlotVectors;
    if (data.FieldLines)
        mode |= PlotFieldLines;
    if (data.Equipotentials)
        mode |= PlotEquipotentials;
    return mode;
}

// The settings and layers of the model, without the poles.
TSceneData ModelSettings()
{
    TSceneData data;
    data.Lines = Koordinatensystem->LineCount;
    data.ArraySize = VecCalc->ArraySize;
    data.Scale = Koordinatensystem->Scale;
    data.Step = VecCalc->StepSize;
    const uint8_t mode = Koordinatensystem->PlotMode;
    data.Vectors = (mode & PlotVectors) != 0;
    data.FieldLines = (mode & PlotFieldLines) != 0;
    data.Equipotentials = (mode & PlotEquipotentials) != 0;
    data.LinesByCharge = VecCalc->LinesByCharge;
    return data;
}

bool SameSettings(const TSceneData& a, const TSceneData& b)
{
    return a.Lines == b.Lines && a.ArraySize == b.ArraySize && a.Scale == b.Scale
        && (a.Step == b.Step || (std::isnan(a.Step) && std::isnan(b.Step))) && a.Vectors == b.Vectors
        && a.FieldLines == b.FieldLines && a.Equipotentials == b.Equipotentials
        && a.LinesByCharge == b.LinesByCharge;
}

} // namespace

TScene::TScene(QObject* parent)
    : QObject(parent), undoStack_(new QUndoStack(this))
{
    connect(undoStack_, &QUndoStack::cleanChanged, this, &TScene::UpdateModified);
}

TScene::~TScene()
{
    FreeModel();
}

void TScene::CreateModel(int32_t height, int32_t width)
{
    if (ModelExists())
        return;
    Koordinatensystem = new TKoordinatensystem(height, width);
    VecCalc = new TVecCalc;
    ownsModel_ = true;
    undoStack_->clear();
    fileName_.clear();
    settingsModified_ = false;
    ApplySettings(TSceneData{});
    drawnSettings_ = ModelSettings();
    UpdateModified();
}

void TScene::FreeModel()
{
    if (!ownsModel_)
        return;
    emit AboutToChange();
    // No step may outlive the model it works on.
    undoStack_->clear();
    delete Koordinatensystem;
    Koordinatensystem = nullptr;
    delete VecCalc;
    VecCalc = nullptr;
    ownsModel_ = false;
    redrawPending_ = false;
}

void TScene::Push(QUndoCommand* command)
{
    // The redraw waits until the stack has taken the step, so that Changed() sees the history
    // and the modified state as they are after it.
    const TDeferRedraw once(*this);
    undoStack_->push(command);
}

void TScene::Undo()
{
    const TDeferRedraw once(*this);
    emit AboutToChange();
    undoStack_->undo();
}

void TScene::Redo()
{
    const TDeferRedraw once(*this);
    emit AboutToChange();
    undoStack_->redo();
}

void TScene::Redraw()
{
    if (!ModelExists())
        return;
    if (deferDepth_ > 0) {
        redrawPending_ = true;
        return;
    }
    redrawPending_ = false;
    Koordinatensystem->Plot(false);
    NoteSettings();
    emit Changed();
    UpdateModified();
}

void TScene::SetScale(int32_t scale)
{
    if (!ModelExists())
        return;
    Koordinatensystem->Scale = std::max(scale, SceneLimits::MinScale);
    Koordinatensystem->UpdateLayout();
    Redraw();
}

void TScene::SetLinesByCharge(bool on)
{
    if (!ModelExists())
        return;
    VecCalc->LinesByCharge = on;
    Redraw();
}

bool TScene::LinesByCharge() const
{
    return ModelExists() && VecCalc->LinesByCharge;
}

QImage TScene::Picture() const
{
    return ModelExists() ? Koordinatensystem->Image() : QImage();
}

QImage TScene::Picture(qreal devicePixelRatio) const
{
    return ModelExists() ? screenPicture_.ForRatio(*Koordinatensystem, devicePixelRatio) : QImage();
}

TSceneData TScene::Data() const
{
    if (!ModelExists())
        return TSceneData{};
    TSceneData data = ModelSettings();
    const int32_t count = VecCalc->Count();
    data.Poles.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const TPol& pole = *VecCalc->Pols[i];
        data.Poles.push_back({pole.X, pole.Y, pole.Z, pole.Charge});
    }
    return data;
}

void TScene::Load(const TSceneData& data, const QString& fileName)
{
    if (!ModelExists())
        return;
    const TDeferRedraw once(*this);
    emit AboutToChange();
    undoStack_->clear();
    ReplacePoles(data);
    ApplySettings(data);
    Koordinatensystem->UpdateLayout();
    // The loaded settings are the base: they are no change.
    drawnSettings_ = ModelSettings();
    settingsModified_ = false;
    undoStack_->setClean();
    TakeFileName(fileName);
    Redraw();
}

void TScene::New()
{
    Load(TSceneData{}, QString());
}

bool TScene::Modified() const
{
    return settingsModified_ || !undoStack_->isClean();
}

void TScene::MarkSaved(const QString& fileName)
{
    NoteSettings();
    settingsModified_ = false;
    undoStack_->setClean();
    TakeFileName(fileName);
    UpdateModified();
}

void TScene::MarkUnsaved()
{
    // No state of the history is the one in the file.
    undoStack_->resetClean();
    UpdateModified();
}

void TScene::ApplySettings(const TSceneData& data)
{
    // A value the model cannot draw with is brought into the range the settings dialog accepts.
    Koordinatensystem->LineCount = std::clamp(data.Lines, SceneLimits::MinLines, SceneLimits::MaxLines);
    VecCalc->ArraySize = std::clamp(data.ArraySize, SceneLimits::MinArraySize, SceneLimits::MaxArraySize);
    Koordinatensystem->Scale = std::max(data.Scale, SceneLimits::MinScale);
    VecCalc->StepSize = std::isfinite(data.Step) ? data.Step : TSceneData{}.Step;
    Koordinatensystem->PlotMode = PlotModeOf(data);
    VecCalc->LinesByCharge = data.LinesByCharge;
}

void TScene::ReplacePoles(const TSceneData& data)
{
    // The new poles are made while the old ones still exist, so that none of them takes the
    // address of an old one that the pole editor's list still holds.
    const int32_t old = VecCalc->Count();
    for (const TScenePole& pole : data.Poles)
        VecCalc->Pols.Add(new TPol(pole.X, pole.Y, pole.Z, pole.Charge));
    for (int32_t i = 0; i < old; ++i)
        VecCalc->Pols.Remove(VecCalc->Pols[0]);
}

void TScene::TakeFileName(const QString& fileName)
{
    if (fileName_ == fileName)
        return;
    fileName_ = fileName;
    emit FileNameChanged(fileName_);
}

void TScene::NoteSettings()
{
    if (!ModelExists())
        return;
    const TSceneData now = ModelSettings();
    if (SameSettings(now, drawnSettings_))
        return;
    drawnSettings_ = now;
    settingsModified_ = true;
}

void TScene::UpdateModified()
{
    const bool modified = Modified();
    if (modified == modified_)
        return;
    modified_ = modified;
    emit ModifiedChanged(modified_);
}
