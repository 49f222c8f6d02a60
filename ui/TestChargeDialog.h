#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;
class TScene;

// The values of one test charge: "Ladung (C)", "Masse (kg)", "x (m)", "y (m)", "vx (m/s)" and
// "vy (m/s)", shown in the general format and read as the pole editor reads its numbers (a
// comma for the point, too). "OK" makes the changes one undo step and closes; a number that
// does not read, or a mass of 0 or below, gets a message and the dialog stays. Window-modal,
// opened without a loop of its own; freed when it closes.
class TTestChargeDialog : public QDialog {
    Q_OBJECT
public:
    TTestChargeDialog(TScene& scene, int32_t index, QWidget* parent);

    QLineEdit* ChargeEdit = nullptr;
    QLineEdit* MassEdit = nullptr;
    QLineEdit* XEdit = nullptr;
    QLineEdit* YEdit = nullptr;
    QLineEdit* VxEdit = nullptr;
    QLineEdit* VyEdit = nullptr;

    // Takes the values; false, after the message, when one is bad.
    bool Apply();

private:
    TScene& scene_;
    int32_t index_;
};

// Opens the dialog for the test charge at index over parent; nothing when there is none.
TTestChargeDialog* EditTestCharge(TScene& scene, int32_t index, QWidget* parent);
