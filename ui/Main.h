#pragma once

#include <QPoint>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QMouseEvent;
class QPaintEvent;
class QPushButton;
class QResizeEvent;
class QStatusBar;
class QUndoStack;
class TMotionRunner;
class TMainMenuBar;
class TPictureMenu;
class TTestChargeDrag;
class TPoleDrag;
class TScene;
class TSceneFiles;
class TToolMouse;
class TWheelZoom;
class TEventGate;

// The paint area: never erases its background; its paint handler only copies the picture.
// It reports paint requests, pointer moves (with no button held, too) and a change of screen
// to its form. Its positions are logical pixels, those of the picture, at any device pixel
// ratio.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

signals:
    void Paint();
    void MouseMove(int x, int y);
    // Its window has come onto another screen, whose device pixel ratio may differ.
    void ScreenChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The main window "Kelmora": the field picture, the scene buttons, the plot-mode boxes and
// the read-out of the field and the potential under the mouse. It asks its scene to create
// Koordinatensystem and VecCalc when it is made and to free them when it is closed; its
// handlers ignore events that arrive while the two do not exist. It shows every change of the
// scene first, before the dialogs follow.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(TScene& scene, QWidget* parent = nullptr);
    ~TForm1() override;

    TScene& Scene() const { return scene_; }

    TPaintBox* PaintBox1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button4 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* CB_Vektoren = nullptr;
    QCheckBox* CB_Feldlinien = nullptr;
    QCheckBox* CB_Potlinien = nullptr;
    QPushButton* Button2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The status bar's panels: "Bereit", or the dragged pole as the pole editor lists it; and
    // the spacing of the equipotential levels while they are shown.
    QLabel* StatusPanel1 = nullptr;
    QLabel* StatusPanel2 = nullptr;
    // The motion of the test charges: the clock, how it ended, a dragged start speed.
    QLabel* StatusPanel3 = nullptr;

    // The scene's undo stack: every change of the poles, the settings, the layers and the
    // options is one step there.
    QUndoStack* UndoStack = nullptr;
    // Drags the poles on the paint area.
    TPoleDrag* PoleDrag = nullptr;
    // New, open and save, and the question about unsaved changes.
    TSceneFiles* SceneFiles = nullptr;
    // The context menu of the paint area.
    TPictureMenu* PictureMenu = nullptr;
    // The test charges' motion, and the drag of their start velocities.
    TMotionRunner* Motion = nullptr;
    TTestChargeDrag* ChargeDrag = nullptr;
    // The mouse on the measuring tools.
    TToolMouse* ToolMouse = nullptr;
    // The menu bar above the client area, which is contentsRect(): the designed 635 x 545
    // window, whose controls keep their designed places relative to its top-left corner.
    TMainMenuBar* MenuBar = nullptr;
    // Zooms by the wheel and the zoom keys.
    TWheelZoom* WheelZoom = nullptr;

    void FormCreate();
    void FormClose();
    void FormResize();
    void PaintBox1Paint();
    void PaintBox1MouseMove(int x, int y);
    void Button1Click();
    void Button4Click();
    void Button2Click();
    void CB_VektorenClick();
    // Opens the pole editor with the pole at this index of VecCalc->Pols selected.
    void EditPol(int32_t index);

    // The scene's one redraw: asks for the picture anew (drawn off the GUI thread and shown
    // when it is complete) and tells the open dialogs.
    void UpdateScene();

signals:
    // After the paint area has been told to show a redrawn scene.
    void SceneChanged();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    // Sets every fixed text of the window in the current language; a change of the language
    // shows the read-out, the status bar and the level spacing anew as well.
    void RetranslateUi();
    void OrderTabStops();
    // Undo and redo, dragging, zooming by the wheel, copying the picture, the scene files, the
    // picture's menu and the menu bar.
    void CreateEditing();
    // The test charges: their motion, the drag of a start velocity, their menu entries.
    void CreateMotion();
    // Gives the menu bar the top, the bottom-aligned panel and status bar their places and the
    // paint area the rest of the client area.
    void AlignControls();
    // Repaints the paint area with the picture just drawn and shows its level spacing.
    void ShowPicture();
    // Shows the level spacing of the picture just drawn in StatusPanel2.
    void ShowPotentialStep();
    // Repaints the paint area, sets the plot-mode boxes to the scene's layers and shows the
    // read-out for the new scene where the pointer rests.
    void ShowScene();
    // "Kelmora", or "Kelmora*" while changed without a file; with one its name, marked while it
    // has unsaved changes.
    void ShowTitle();
    void ShowReadoutAtPointer();
    // A move over the paint area: the read-out there, unless a drag's frame is queued for it,
    // whose change shows the read-out for the moved pole; computed once either way.
    void FollowPointer(int x, int y);
    // The read-out at the pointer once the event loop's turn is done, unless a move shows it first.
    void ShowReadoutAfterThisEvent();
    // The read-out that a queued frame left due, when that frame changed nothing.
    void ShowDueReadout();
    // The read-out's captions without values, as at the start: while the pointer is not over
    // the picture.
    void ShowEmptyReadout();
    // StatusPanel1: the dragged pole, or "Bereit".
    void ShowDragStatus();

    TScene& scene_;
    bool readoutDue_ = false; // a move waits for a frame's change to show the read-out
    // Shut from FormClose to FormCreate: no event reaches the windows' handlers.
    TEventGate* endOfRun_ = nullptr;
};

extern TForm1* Form1;
