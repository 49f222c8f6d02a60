/*
 * Changes the model behind the globals Koordinatensystem and VecCalc through undo steps and turns
 * each change into a picture request and a round of signals. Push, Undo and Redo hold redraws back
 * until the stack has settled; Redraw then resets the test charges if the poles differ, hands a
 * copy of the model to the renderer and emits Changed. The finished picture returns later through
 * ShowFinishedPicture and is put into the same two objects. CreateModel has to run first, since
 * the steps and most reading functions dereference the globals without a check.
 */
#include "scene/Scene.h"

#include "field/Vektor.h"
#include "platform/base/ErrorReport.h"
#include "plot/PictureRenderer.h"
#include "plot/Plots.h"
#include "scene/ChangeValueCommand.h"
#include "scene/Model.h"
#include "scene/PoleCommands.h"
#include "scene/SceneLimits.h"

#include <QDeadlineTimer>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

// Scopes may nest: deferDepth_ counts them, and only the outermost one redraws. At depth 2 the
// inner end goes down to 1 and leaves a pending redraw to the outer end, which reaches 0.
class TScene::TDeferRedraw {
public:
    explicit TDeferRedraw(TScene& scene) : scene_(scene) { ++scene_.deferDepth_; }
    ~TDeferRedraw()
    {
        // The count goes down before Redraw is called; at a depth still above 0 Redraw would only
        // set redrawPending_ again and no picture would be asked for.
        if (--scene_.deferDepth_ == 0 && scene_.redrawPending_)
            scene_.Redraw();
    }
    // A copy would count down a second time for a single count up.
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
    // The colour maps exclude each other: with both flags set, the potential map wins.
    // ModelSettings settles two set bits the same way.
    if (data.PotentialMap)
        mode |= PlotPotentialMap;
    else if (data.FieldStrengthMap)
        mode |= PlotFieldStrengthMap;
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
    data.PotentialMap = (mode & PlotPotentialMap) != 0;
    data.FieldStrengthMap = !data.PotentialMap && (mode & PlotFieldStrengthMap) != 0;
    data.LinesByCharge = VecCalc->LinesByCharge;
    data.NullPoints = Koordinatensystem->NullPoints;
    return data;
}

// Writes the settings into the model, each brought into the range it can draw with.
void WriteSettings(const TSceneSettings& settings)
{
    Koordinatensystem->LineCount = std::clamp(settings.Lines, SceneLimits::MinLines, SceneLimits::MaxLines);
    VecCalc->ArraySize = std::clamp(settings.ArraySize, SceneLimits::MinArraySize, SceneLimits::MaxArraySize);
    // No upper bound is needed here: MaxScale is the largest int32_t, so a value can only lie
    // below the range.
    Koordinatensystem->Scale = std::max(settings.Scale, SceneLimits::MinScale);
    // NaN and infinity have no nearest value to be brought to, so they give way to the default
    // step of TSceneSettings.
    VecCalc->StepSize = std::isfinite(settings.Step) ? settings.Step : TSceneSettings{}.Step;
    VecCalc->LinesByCharge = settings.LinesByCharge;
    Koordinatensystem->UpdateLayout();
}

// Starts at 1 because ChangePole takes 0 to mean that a step belongs to no gesture.
uint64_t nextGesture = 1;

} // namespace

// The stack and the renderer are children of the scene. QObject deletes them after the body of
// ~TScene has run, so FreeModel can still use both there.
TScene::TScene(QObject* parent)
    : QObject(parent), undoStack_(new QUndoStack(this)), renderer_(new TPictureRenderer(this))
{
    connect(undoStack_, &QUndoStack::cleanChanged, this, &TScene::UpdateModified);
    // Emitted on the drawing thread: queued to this one.
    connect(renderer_, &TPictureRenderer::Finished, this, &TScene::ShowFinishedPicture, Qt::QueuedConnection);
}

TScene::~TScene()
{
    FreeModel();
}

void TScene::CreateModel(int32_t height, int32_t width)
{
    // With a model already there, ownsModel_ stays as it is, so a second scene never frees the
    // objects that the first one made.
    if (ModelExists())
        return;
    Koordinatensystem = new TKoordinatensystem(height, width);
    VecCalc = new TVecCalc;
    Koordinatensystem->SetModel(*VecCalc);
    ownsModel_ = true;
    // An empty list matches the model just made, so the first Redraw finds no change of the poles
    // and emits no MotionReset.
    timedPoles_.clear();
    undoStack_->clear();
    fileName_.clear();
    // Writes the values only; no picture is asked for until something calls Redraw or
    // RedrawKeepingLines.
    ApplySettings(TSceneData{});
    UpdateModified();
}

void TScene::FreeModel()
{
    if (!ownsModel_)
        return;
    // Goes out while both objects still exist, because a listener may end its gesture with one
    // more step. That step is dropped with the history below.
    emit AboutToChange();
    // No picture is drawn for a scene that is gone.
    renderer_->Cancel();
    shownLines_ = TShownLines();
    // No step may outlive the model it works on.
    undoStack_->clear();
    delete Koordinatensystem;
    Koordinatensystem = nullptr;
    delete VecCalc;
    VecCalc = nullptr;
    ownsModel_ = false;
    // Keeps an enclosing TDeferRedraw from redrawing at its end, when both globals are null.
    redrawPending_ = false;
}

// Takes over the command: it is either deleted here or handed to the stack, which owns it from
// then on. The caller must not use the pointer afterwards.
void TScene::Push(QUndoCommand* command)
{
    if (command->isObsolete()) {
        // A step that changes nothing: no step, and the steps to redo stay.
        delete command;
        Redraw();
        return;
    }
    // The redraw waits until the stack has taken the step, so that Changed() sees the history
    // and the modified state as they are after it.
    const TDeferRedraw once(*this);
    undoStack_->push(command);
}

void TScene::Undo()
{
    const TDeferRedraw once(*this);
    // A step that a listener pushes while ending its gesture is on the stack before undo runs, and
    // so is the one undone. The deferral above covers both, for one redraw in all.
    emit AboutToChange();
    undoStack_->undo();
}

void TScene::Redo()
{
    const TDeferRedraw once(*this);
    // If a listener pushes a step here, the stack drops the steps that could be redone, and the
    // redo below does nothing.
    emit AboutToChange();
    undoStack_->redo();
}

void TScene::Redraw()
{
    // Inside a deferral a call only leaves a mark, so several calls still cost one picture and one
    // Changed.
    if (deferDepth_ > 0) {
        redrawPending_ = true;
        return;
    }
    redrawPending_ = false;
    // Has to precede RequestPicture, which captures the model: the picture must already show the
    // test charges at time 0. Changed only tells that the scene is different; the picture itself
    // follows with PictureChanged.
    ResetMotionAfterPoleChange();
    RequestPicture(false);
    emit Changed();
    UpdateModified();
}

// Does not look at deferDepth_: the request goes out at once, even inside a deferral.
void TScene::RedrawKeepingLines()
{
    RequestPicture(true);
}

void TScene::SetScreenRatio(qreal devicePixelRatio)
{
    // The negated comparison also turns NaN away, which a test for <= 0 would let through.
    if (devicePixelRatio == screenRatio_ || !(devicePixelRatio > 0))
        return;
    screenRatio_ = devicePixelRatio;
    RedrawKeepingLines();
}

void TScene::RequestPicture(bool keepLines)
{
    renderer_->Request(CaptureState(*Koordinatensystem, *VecCalc, keepLines, Koordinatensystem->DraftFrames,
                                    screenRatio_, shownLines_));
}

void TScene::ShowFinishedPicture()
{
    // FreeModel cancels what is being drawn: nothing comes for a scene without its model.
    std::optional<TRenderedPicture> picture = renderer_->TakeFinished();
    // Nothing to take is a normal case: WaitForPicture may have shown the picture before the
    // queued Finished signal arrives.
    if (!picture)
        return;
    // Fills the model's raster first, since Adopt below takes the image from Koordinatensystem.
    ShowRendered(*picture, *Koordinatensystem, *VecCalc, shownLines_);
    screenPicture_.Adopt(Koordinatensystem->Image(), picture->ScreenRatio, picture->Screen);
    emit PictureChanged();
    // As Plot reports it: once the rest of the picture is there.
    if (picture->Error)
        ReportError(picture->Error);
}

bool TScene::WaitForPicture(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Comes before the test for idleness and the deadline, so a picture that is already
        // finished is shown even with a timeout of 0.
        ShowFinishedPicture();
        if (renderer_->Idle())
            return true;
        if (deadline.hasExpired())
            return false;
        // A deadline without limit reports -1 as its remaining time, so it waits in slices of 1000
        // ms and looks again. With a limit of 250 ms and 100 ms gone, the wait is at most 150 ms.
        const qint64 left = deadline.isForever() ? 1000 : deadline.remainingTime();
        renderer_->WaitForFinished(std::chrono::milliseconds(left));
    }
}

int32_t TScene::AddPoles(const std::vector<TPoleValues>& poles, const QString& text)
{
    // The number added can be smaller than the number given, so it is counted on the model: three
    // poles with one on a taken place give 2.
    const int32_t before = VecCalc->Count();
    Push(new TAddPolesCommand(*this, poles, text));
    return VecCalc->Count() - before;
}

void TScene::ChangePole(TPoleId id, const TPoleValues& values, const QString& text, uint64_t gesture)
{
    // The identity may be gone by now; then there is neither a step nor a redraw. The pole's
    // present values go into the step beside the new ones, for the way back.
    const TPol* pole = PoleById(id);
    if (pole == nullptr)
        return;
    Push(MakeChangePoleCommand(*this, id, ValuesOf(*pole), values, text, gesture));
}

void TScene::DeletePole(TPoleId id, const QString& text)
{
    const int32_t index = PoleIndex(id);
    if (index < 0)
        return;
    Push(new TDeletePoleCommand(*this, index, text));
}

TSceneSettings TScene::Settings() const
{
    return {Koordinatensystem->LineCount, VecCalc->ArraySize, Koordinatensystem->Scale, VecCalc->StepSize,
            VecCalc->LinesByCharge};
}

void TScene::ChangeSettings(const TSceneSettings& settings)
{
    // All five settings form one step. They are clamped by WriteSettings, not here: 20000 lines
    // end up as MaxLines, 10000.
    Push(new TChangeValueCommand<TSceneSettings>(*this, tr("Einstellungen ändern"), Settings(), settings,
                                                 WriteSettings));
}

uint8_t TScene::Layers() const
{
    return Koordinatensystem->PlotMode;
}

void TScene::SetLayers(uint8_t plotMode)
{
    Push(new TChangeValueCommand<uint8_t>(*this, tr("Ebenen ändern"), Layers(), plotMode,
                                          [](uint8_t mode) { Koordinatensystem->PlotMode = mode; }));
}

void TScene::SetScale(int32_t scale)
{
    const auto write = [](int32_t s) {
        Koordinatensystem->Scale = std::max(s, SceneLimits::MinScale);
        Koordinatensystem->UpdateLayout();
    };
    // The value is clamped here as well as in write, so that old and new compare equal at the
    // lower end: asking for 0 at scale 1 gives 1 and 1, not a change.
    Push(new TChangeValueCommand<int32_t>(*this, tr("Zoomen"), Koordinatensystem->Scale,
                                          std::max(scale, SceneLimits::MinScale), write, MergeId::Zoom));
}

void TScene::SetLinesByCharge(bool on)
{
    Push(new TChangeValueCommand<bool>(*this, tr("Linien ∝ Ladung"), VecCalc->LinesByCharge, on,
                                       [](bool value) { VecCalc->LinesByCharge = value; }));
}

uint64_t TScene::NewGesture()
{
    return nextGesture++;
}

bool TScene::LinesByCharge() const
{
    return VecCalc->LinesByCharge;
}

QImage TScene::Picture() const
{
    return Koordinatensystem->Image();
}

QImage TScene::Picture(qreal devicePixelRatio) const
{
    return screenPicture_.ForRatio(*Koordinatensystem, devicePixelRatio);
}

QImage TScene::ShownPicture(qreal devicePixelRatio) const
{
    return screenPicture_.Latest(*Koordinatensystem, devicePixelRatio);
}

TSceneData TScene::Data() const
{
    if (!ModelExists())
        return TSceneData{};
    TSceneData data = ModelSettings();
    data.Tools = Koordinatensystem->Tools;
    const int32_t count = VecCalc->Count();
    data.Poles.reserve(static_cast<size_t>(count));
    // Keeps the list order. ResetMotionAfterPoleChange compares such lists element by element, so
    // the same poles in another order count as different.
    for (int32_t i = 0; i < count; ++i) {
        const TPol& pole = *VecCalc->Pols[i];
        data.Poles.push_back({pole.X, pole.Y, pole.Z, pole.Charge});
    }
    data.TestCharges = Koordinatensystem->TestCharges;
    return data;
}

void TScene::Load(const TSceneData& data, const QString& fileName)
{
    const TDeferRedraw once(*this);
    emit AboutToChange();
    // Goes before ReplacePoles, as the steps refer to the poles that are about to be removed.
    undoStack_->clear();
    ReplacePoles(data);
    ApplySettings(data);
    Koordinatensystem->TestCharges = data.TestCharges;
    // Marks the loaded shown times as valid for the loaded poles. Without this the redraw would
    // see new poles and set each time from the file back to 0.
    timedPoles_ = data.Poles;
    Koordinatensystem->UpdateLayout();
    undoStack_->setClean();
    TakeFileName(fileName);
    // Only leaves a mark while once is alive; the picture and Changed come when Load returns, with
    // everything in place.
    Redraw();
}

void TScene::New()
{
    Load(TSceneData{}, QString());
}

std::vector<TTestCharge> TScene::TestCharges() const
{
    return Koordinatensystem->TestCharges;
}

void TScene::SetMotionTime(Extended t)
{
    for (TTestCharge& charge : Koordinatensystem->TestCharges)
        charge.T = t;
    Redraw();
}

void TScene::ResetMotionAfterPoleChange()
{
    // Looks at the poles themselves, not at the kind of step, so undo and redo of a pole step
    // reset the times too, while a change of scale or layers leaves them alone.
    std::vector<TScenePole> poles = Data().Poles;
    if (poles == timedPoles_)
        return;
    // Stored before the signal, so a listener that redraws finds equal lists and causes no second
    // reset.
    timedPoles_ = std::move(poles);
    for (TTestCharge& charge : Koordinatensystem->TestCharges)
        charge.T = 0;
    emit MotionReset();
}

bool TScene::Modified() const
{
    return !undoStack_->isClean();
}

void TScene::MarkSaved(const QString& fileName)
{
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

// Writes past the undo stack. Both callers, CreateModel and Load, empty the history first, so no
// step is left that holds older values.
void TScene::ApplySettings(const TSceneData& data)
{
    // A value the model cannot draw with is brought into the range the settings dialog accepts.
    WriteSettings({data.Lines, data.ArraySize, data.Scale, data.Step, data.LinesByCharge});
    Koordinatensystem->PlotMode = PlotModeOf(data);
    Koordinatensystem->NullPoints = data.NullPoints;
}

void TScene::ReplacePoles(const TSceneData& data)
{
    // Takes the first pole each time, because the list shrinks with every removal; a rising index
    // would pass over every second pole.
    while (VecCalc->Count() > 0)
        VecCalc->Pols.Remove(VecCalc->Pols[0]);
    for (const TScenePole& pole : data.Poles)
        VecCalc->Pols.Add(new TPol(pole.X, pole.Y, pole.Z, pole.Charge));
    Koordinatensystem->Tools = data.Tools;
}

void TScene::TakeFileName(const QString& fileName)
{
    // Saving again under the same name announces nothing.
    if (fileName_ == fileName)
        return;
    fileName_ = fileName;
    emit FileNameChanged(fileName_);
}

// Reached from the stack's cleanChanged and from direct calls, often for the same step; the
// comparison with the state last announced lets one signal out per real change.
void TScene::UpdateModified()
{
    const bool modified = Modified();
    if (modified == modified_)
        return;
    modified_ = modified;
    emit ModifiedChanged(modified_);
}
