#pragma once

#include "ui/ModelessDialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

// The settings dialog "Settings": the number of field lines per pole, the initial point
// capacity of a traced line, the grid scale and the integration step, edited in place in
// Koordinatensystem and VecCalc. It has no close box: it closes by "&OK" and "A&bbrechen".
class TForm3 : public TModelessDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLineEdit* Edit4 = nullptr;

    void FormShow() override;
    void Button1Click();
    void Button2Click();
};

extern TForm3* Form3;
