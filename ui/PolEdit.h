#pragma once

#include "scene/PoleCommands.h"
#include "ui/ModelessDialog.h"
#include "ui/ValFloat.h"

#include <cstdint>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPol;
class TScene;

// The pole editor "Poleditor": a modeless tool window that lists the poles of VecCalc and
// creates, changes and deletes them, each change one undo step of the scene. Entry 0 of the
// list creates a new pole; every other entry refers to a pole by its identity. The list
// follows every change of the scene. It closes by "Schließen" and its close box.
class TFPolEdit : public TModelessDialog {
    Q_OBJECT
public:
    explicit TFPolEdit(TScene& scene, QWidget* parent = nullptr);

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
    void RetranslateUi() override;
    void ComboBox1Select();
    void Button1Click();
    void Button3Click();
    void Button2Click();

    // Brings the list in line with the poles after any change of the scene. When the selected
    // pole was changed from outside the editor, its edits show its new values.
    void PolesChanged();
    // Selects the entry of the pole at this index of VecCalc->Pols and shows its values.
    void SelectPol(int32_t index);

private:
    TPol* SelectedPol() const;

    TScene& scene_;
    // The values of the selected pole as the edits last showed them or as "Übernehmen" last
    // set them; none while the create-new entry is selected.
    std::optional<TPoleValues> shown_;
};

extern TFPolEdit* FPolEdit;
