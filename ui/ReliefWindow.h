#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QAction;
class QCustom3DItem;
class QPushButton;
class QSurface3DSeries;
class Q3DSurface;
class TReliefFollower;
class TScene;

// "Potentialgebirge": the potential of the poles as a relief z = φ(x, y) over the region the
// picture shows (ReliefFollower.h), coloured as the potential map, clipped at ±φ_clip so that
// the poles are flattened peaks (positive) and wells (negative), each pole marked at its place
// by a red or blue ball. A Qt Data Visualization surface: a left drag turns it, the wheel
// zooms; "Ansicht zurücksetzen" brings the first view back, "Bild speichern…" writes the view
// as a PNG, atomically. It follows every change of the scene while it is open.
//
// It needs OpenGL: open it through OpenReliefWindow, which says so where there is none.
class TReliefWindow : public QWidget {
    Q_OBJECT
public:
    TReliefWindow(TScene& scene, QWidget* parent);

    Q3DSurface* Graph() const { return graph_; }
    QSurface3DSeries* Series() const { return series_; }
    TReliefFollower* Follower() const { return follower_; }

    // The camera as the window opened.
    void ResetView();
    // Renders the view at the window's size in device pixels and writes it as a PNG (the file's
    // suffix must be .png); false with a German reason naming the file.
    bool SaveImageTo(const QString& fileName, QString& error) const;
    // "Bild speichern…": asks for the file, then SaveImageTo, a message when it fails.
    void SaveImage();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The axes' ranges and the poles' markers for the relief shown.
    void ShowRelief();
    void ShowMarkers();
    void RetranslateUi();

    Q3DSurface* graph_;
    QWidget* view_;
    QSurface3DSeries* series_;
    TReliefFollower* follower_;
    QPushButton* resetButton_;
    QPushButton* saveButton_;
    // The red and the blue balls on the graph (which owns them): the first of each colour
    // mark the poles of the relief shown, the others are hidden.
    std::vector<QCustom3DItem*> positiveBalls_;
    std::vector<QCustom3DItem*> negativeBalls_;
};

// The message in place of the window where the display has no OpenGL.
QString NoOpenGLText();

// "Potentialgebirge…" in "Ansicht": opens the window, or brings the one open to the front;
// where the display has no OpenGL it shows NoOpenGLText instead.
QAction* MakeReliefAction(TScene& scene, QWidget* owner);
