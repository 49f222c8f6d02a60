#pragma once

// Layer scene (library kelmora_scene, over kelmora_scene_file for the files): the document
// between the picture and the windows, and the one way to change it. It includes only itself,
// plot, field and the platform's base and gui; no widgets. docs/architecture.md maps the layers.

#include "field/Pole.h"
#include "plot/PictureState.h"
#include "plot/ScreenPicture.h"
#include "scene/SceneData.h"
#include "scene/SceneSettings.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class QUndoCommand;
class QUndoStack;
class TPictureRenderer;
struct TPoleValues;

// The scene being edited: the document beneath the windows, and the one way to change it. It
// makes and frees the model objects Koordinatensystem and VecCalc, owns the undo stack and the
// one redraw of the picture, and holds the file name and the modified state. Windows and
// controllers are handed it; they change the poles, the settings, the layers and the options
// only through its steps (Push and the functions below, each one step of the undo stack), and
// follow it by its signals: every step, undo and redo ends in Redraw, which asks for the
// picture and then emits Changed() once.
//
// The picture is drawn off the GUI thread (TPictureRenderer) from a copy of the model taken
// when it is asked for; the model objects keep the picture shown until the new one is
// complete, which is then put into them (raster, level spacing, traced lines) and announced by
// PictureChanged(). A newer request makes an older picture stale: it is never shown. Once the
// event loop is idle the picture is exactly Plot(false) of the scene (Plot(true) after a
// resize).
//
// Modified: the undo stack is not at its clean index, the state as started, opened or saved
// (or reached again by undo or redo).
class TScene : public QObject {
    Q_OBJECT
public:
    explicit TScene(QObject* parent = nullptr);
    ~TScene() override;

    // Creates Koordinatensystem for a picture of this size and then VecCalc, with the settings
    // and layers of a new scene; an empty history, no file, not modified. Nothing when the
    // model exists already.
    void CreateModel(int32_t height, int32_t width);
    // Ends a gesture in progress, empties the history and frees Koordinatensystem, then
    // VecCalc. Nothing when this scene did not create them.
    void FreeModel();

    QUndoStack* UndoStack() const { return undoStack_; }
    // Pushes the step onto the history, which runs it; a step that is obsolete already (it
    // changes nothing) is dropped, and only the redraw happens.
    void Push(QUndoCommand* command);
    // Undoes or redoes one step, after a gesture in progress has ended (AboutToChange).
    void Undo();
    void Redo();

    // Asks for the picture anew, with the lines traced again (a draft while
    // Koordinatensystem->DraftFrames is set), then emits Changed() once.
    void Redraw();
    // Asks for the picture with the lines already traced, as the plot surface's size setters
    // draw it: after a resize, or for a screen of another ratio. No change of the scene.
    void RedrawKeepingLines();
    // The device pixel ratio of the screen that shows the picture; a new one asks for the
    // picture in its device pixels.
    void SetScreenRatio(qreal devicePixelRatio);
    // Shows the pictures that the renderer finishes meanwhile until nothing asked for is left,
    // without running the event loop: false when timeoutMs (-1: no limit) ran out first.
    bool WaitForPicture(int timeoutMs);

    // The steps of the scene, each one undo step that ends in the redraw. Like the reading
    // functions below, they are for the time the model exists, from CreateModel to FreeModel:
    // the windows take no event outside it. Only Data, which the recovery still reads at the
    // program's end, and FreeModel itself, ask whether it exists.
    // The poles with these values, appended as AddPol does (a taken place is passed over);
    // with none added no step, only the redraw. The number added.
    int32_t AddPoles(const std::vector<TPoleValues>& poles, const QString& text);
    // The values of the pole of this identity; steps of one gesture (non-zero) merge.
    void ChangePole(TPoleId id, const TPoleValues& values, const QString& text, uint64_t gesture = 0);
    // Removes the pole of this identity; nothing when there is none.
    void DeletePole(TPoleId id, const QString& text);
    // The settings as the dialog stores them: "Einstellungen ändern". A value the model cannot
    // draw with is brought into range, as Load does.
    void ChangeSettings(const TSceneSettings& settings);
    TSceneSettings Settings() const;
    // The picture's layers, PlotMode bits.
    void SetLayers(uint8_t plotMode);
    uint8_t Layers() const;
    // Zooms: the new scale and the layout from it; the notches in a row merge into one step.
    void SetScale(int32_t scale);
    // Switches the field lines in proportion to charge on or off.
    void SetLinesByCharge(bool on);
    // Whether the field lines are traced in proportion to charge.
    bool LinesByCharge() const;
    // A number for the steps of one gesture, so that they merge (ChangePole); never 0.
    static uint64_t NewGesture();

    // The picture as last drawn.
    QImage Picture() const;
    // The same for a screen of this device pixel ratio, as the windows copy it: at ratio 1 the
    // picture itself, else drawn for the device pixels once per picture and ratio.
    QImage Picture(qreal devicePixelRatio) const;
    // What the paint area shows now at this ratio, drawing nothing: the picture last drawn for
    // the ratio, else the raster.
    QImage ShownPicture(qreal devicePixelRatio) const;

    // The poles, settings and layers as they are now; the defaults without the model.
    TSceneData Data() const;
    // Replaces the poles, settings and layers (values outside what the model can draw are
    // brought into range), empties the history, takes the file name (empty: none), leaves the
    // scene unmodified and redraws once.
    void Load(const TSceneData& data, const QString& fileName);
    // An empty scene with the settings and layers of the start, without a file.
    void New();

    // The test charges as they are now. They change through undo
    // steps (scene/TestChargeCommands.h) and their shown time through SetMotionTime.
    std::vector<TTestCharge> TestCharges() const;
    // Every test charge's shown time set to t (s), then the redraw. Where a motion stands, as
    // a player's position: no undo step, and the scene stays as modified as it was (a file
    // saved keeps the time all the same).
    void SetMotionTime(Extended t);

    QString FileName() const { return fileName_; }
    bool Modified() const;
    // The scene is now in the file: its name is taken and the modified mark cleared.
    void MarkSaved(const QString& fileName);
    // The scene differs from its file, or has none to be in (a recovered scene): modified until
    // it is saved or replaced, also when its history is undone.
    void MarkUnsaved();

signals:
    // After every redraw, once.
    void Changed();
    // A new picture has been put into the model objects.
    void PictureChanged();
    // Before a step is undone or redone and before the scene is replaced or freed, so that a
    // gesture holding a pole can end while the pole is still there.
    void AboutToChange();
    void ModifiedChanged(bool modified);
    void FileNameChanged(const QString& fileName);
    // In a redraw after a change of the poles that set the shown times of the test charges
    // back to 0, before the picture is drawn.
    void MotionReset();

private:
    // Redraws asked for inside it wait for its end and then happen once.
    class TDeferRedraw;

    void RequestPicture(bool keepLines);
    // Puts the renderer's finished picture, if any, into the model objects.
    void ShowFinishedPicture();
    void ApplySettings(const TSceneData& data);
    void ReplacePoles(const TSceneData& data);
    void TakeFileName(const QString& fileName);
    void UpdateModified();
    // The shown times back to 0 when the poles differ from those they were shown for.
    void ResetMotionAfterPoleChange();

    QUndoStack* undoStack_;
    bool ownsModel_ = false;
    QString fileName_;
    bool modified_ = false; // as last announced
    int deferDepth_ = 0;
    bool redrawPending_ = false;
    mutable TScreenPicture screenPicture_;
    TPictureRenderer* renderer_;
    qreal screenRatio_ = 1;
    TShownLines shownLines_;
    // The poles for which the test charges' shown times hold.
    std::vector<TScenePole> timedPoles_;
};
