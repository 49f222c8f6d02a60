#pragma once

#include "scene/SceneSettings.h"
#include "ui/ModelessDialog.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TScene;

// The settings dialog "Settings": the number of field lines per pole, the initial point
// capacity of a traced line, the grid scale, the integration step and the field lines in
// proportion to charge. "&OK" stores them as one undo step of the scene, "Einstellungen ändern".
// A value changed elsewhere while it is open (the wheel's zoom, an undo, an opened scene) shows
// in its edit. It has no close box: it closes by "&OK" and "A&bbrechen".
class TForm3 : public TModelessDialog {
    Q_OBJECT
public:
    explicit TForm3(TScene& scene, QWidget* parent = nullptr);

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
    // Below the buttons, so that the designed controls keep their places.
    QCheckBox* CB_LinienLadung = nullptr;

    void FormShow() override;
    void RetranslateUi() override;
    void Button1Click();
    void Button2Click();

private:
    // Shows in its edit every value that changed since the dialog last showed or stored it.
    void SceneChanged();

    TScene& scene_;
    // The settings as the edits last showed them or as "&OK" last stored them.
    TSceneSettings shown_;
};

extern TForm3* Form3;
