#pragma once

#include "plot/ScreenPicture.h"
#include "scene/SceneData.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>

class QUndoCommand;
class QUndoStack;

// The scene being edited: the document beneath the windows. It makes and frees the model
// objects Koordinatensystem and VecCalc, owns the undo stack of the pole changes and the one
// redraw of the picture, and holds the file name and the modified state. Windows and
// controllers are handed it; every change of the poles, the settings or the layers ends in
// Redraw, which traces and draws the picture and then emits Changed() once.
//
// Modified: a pole change counts until the undo stack is back at its clean index (the state
// as opened or saved); a change of the settings or the layers, which is no undo step, counts
// until the next Load or MarkSaved.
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
    // Pushes the step onto the history, which runs it.
    void Push(QUndoCommand* command);
    // Undoes or redoes one step, after a gesture in progress has ended (AboutToChange).
    void Undo();
    void Redo();

    // Traces and draws the picture anew, then emits Changed() once. A change of the settings or
    // layers since the last redraw marks the scene modified. Nothing without the model.
    void Redraw();
    // Zooms: the new scale, the layout from it, the redraw.
    void SetScale(int32_t scale);
    // Switches the field lines in proportion to charge on or off, then the redraw.
    void SetLinesByCharge(bool on);
    // Whether the field lines are traced in proportion to charge; false without the model.
    bool LinesByCharge() const;
    // The picture as last drawn; a null image without the model.
    QImage Picture() const;
    // The same for a screen of this device pixel ratio, as the windows show and copy it: at
    // ratio 1 the picture itself, else drawn for the device pixels once per picture and ratio.
    QImage Picture(qreal devicePixelRatio) const;

    // The poles, settings and layers as they are now; the defaults without the model.
    TSceneData Data() const;
    // Replaces the poles, settings and layers (values outside what the model can draw are
    // brought into range), empties the history, takes the file name (empty: none), leaves the
    // scene unmodified and redraws once.
    void Load(const TSceneData& data, const QString& fileName);
    // An empty scene with the settings and layers of the start, without a file.
    void New();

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
    // Before a step is undone or redone and before the scene is replaced or freed, so that a
    // gesture holding a pole can end while the pole is still there.
    void AboutToChange();
    void ModifiedChanged(bool modified);
    void FileNameChanged(const QString& fileName);

private:
    // Redraws asked for inside it wait for its end and then happen once.
    class TDeferRedraw;

    void ApplySettings(const TSceneData& data);
    void ReplacePoles(const TSceneData& data);
    void TakeFileName(const QString& fileName);
    // Notes a change of the settings or the layers since the last redraw.
    void NoteSettings();
    void UpdateModified();

    QUndoStack* undoStack_;
    bool ownsModel_ = false;
    QString fileName_;
    // Settings and layers as last drawn (no poles): the base to tell a change by.
    TSceneData drawnSettings_;
    bool settingsModified_ = false;
    bool modified_ = false; // as last announced
    int deferDepth_ = 0;
    bool redrawPending_ = false;
    mutable TScreenPicture screenPicture_;
};
