#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;

// The paint area: never erases its background; its paint handler only copies the picture.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);
};

// The main window "Kelmora": the field picture, the scene buttons, the plot-mode boxes and
// the read-out of the field and the potential under the mouse.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TPaintBox* PaintBox1 = nullptr;
    QWidget* Panel1 = nullptr;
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

    void FormCreate();
    void FormClose();
    void FormResize();
    void PaintBox1Paint();
    void PaintBox1MouseMove(int x, int y);
    void Button1Click();
    void Button4Click();
    void Button2Click();
    void CB_VektorenClick();
};

extern TForm1* Form1;
