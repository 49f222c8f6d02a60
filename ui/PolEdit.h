#pragma once

#include "ui/ModelessDialog.h"
#include "ui/ValFloat.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPol;

// The pole editor "Poleditor": a modeless tool window that lists the poles of VecCalc and
// creates, changes and deletes them. Entry 0 of the list creates a new pole; every other entry
// refers to a pole it does not own. It closes by "Schließen" and its close box.
class TFPolEdit : public TModelessDialog {
    Q_OBJECT
public:
    explicit TFPolEdit(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button2 = nullptr;

    void FormShow() override;
    void ComboBox1Select();
    void Button1Click();
    void Button3Click();
    void Button2Click();

private:
    TPol* SelectedPol() const;
    void AppendEntry(TPol* pole);
};

extern TFPolEdit* FPolEdit;
