#pragma once

#include <QDialog>

#include <cstddef>

class QLineEdit;
class TScene;

// The dialog "Spannungsmesser" of one voltmeter: its ends A and B (x and y in m) and the test
// charge q (in C) of W = q·U, read as the pole editor reads numbers (ValFloat: "." or ","),
// shown in the general format. "OK" makes the change one undo step and closes; a text that is
// no finite number gets the editor's message "Fehler bei der Eingabe" and changes nothing.
// It opens window-modal without a loop of its own and is freed when it closes; it closes by
// itself when the voltmeter goes away.
class TVoltmeterDialog : public QDialog {
    Q_OBJECT
public:
    TVoltmeterDialog(TScene& scene, size_t index, QWidget* parent);

    QLineEdit* AX = nullptr;
    QLineEdit* AY = nullptr;
    QLineEdit* BX = nullptr;
    QLineEdit* BY = nullptr;
    QLineEdit* Charge = nullptr;

    void Apply();

private:
    TScene& scene_;
    size_t index_;
};

// Opens the dialog for the voltmeter at index of the scene's tools; nothing when there is none.
TVoltmeterDialog* OpenVoltmeterDialog(TScene& scene, size_t index, QWidget* parent);
