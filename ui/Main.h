#pragma once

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
class TPol;
class QUndoStack;
class TPoleDrag;

// The paint area: never erases its background; its paint handler only copies the picture.
// It reports paint requests and pointer moves (with no button held, too) to its form.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

signals:
    void Paint();
    void MouseMove(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The main window "Kelmora": the field picture, the scene buttons, the plot-mode boxes and
// the read-out of the field and the potential under the mouse. It creates Koordinatensystem
// and VecCalc when it is made and frees them when it is closed; its handlers ignore events
// that arrive while the two do not exist.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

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
    // The status bar's panels: a fixed text, and the spacing of the equipotential levels
    // while they are shown.
    QLabel* StatusPanel1 = nullptr;
    QLabel* StatusPanel2 = nullptr;

    // Every change of the pole set is one step here; settings are not.
    QUndoStack* UndoStack = nullptr;
    // Drags the poles on the paint area.
    TPoleDrag* PoleDrag = nullptr;

    void FormCreate();
    void FormClose();
    void FormResize();
    void PaintBox1Paint();
    void PaintBox1MouseMove(int x, int y);
    void Button1Click();
    void Button4Click();
    void Button2Click();
    void CB_VektorenClick();

    // Every change of the poles or the settings ends here: traces and redraws the picture,
    // repaints the paint area and tells the open dialogs (SceneChanged).
    void UpdateScene();

signals:
    void SceneChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void OrderTabStops();
    // Undo and redo, dragging, zooming by the wheel and copying the picture.
    void CreateEditing();
    // Gives the bottom-aligned panel and status bar their places and the paint area the rest.
    void AlignControls();
    // Shows the level spacing of the picture just drawn in StatusPanel2.
    void ShowPotentialStep();

    // True from FormCreate until FormClose: this window made the two model objects.
    bool ownsModel_ = false;
};

// True while the model objects Koordinatensystem and VecCalc exist, from the main window's
// FormCreate until its FormClose. Every handler ignores events outside that time.
bool ModelExists();

// The pole at index in VecCalc->Pols, or nullptr without a model or such an entry.
TPol* ExistingPol(int32_t index);

// Redraws through the main window's one path (UpdateScene), when there is a main window.
void RedrawScene();

extern TForm1* Form1;
