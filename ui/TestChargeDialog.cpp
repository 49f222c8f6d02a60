/*
 * Edits one test charge through a form whose fields are filled once, in the constructor, from a
 * copy of the scene's charges. The charge is known only by its index, so each use checks that
 * index against the current list. OK runs Apply, which reads the edits into a local copy and hands
 * it to ChangeTestCharge once every value has passed.
 */
#include "ui/TestChargeDialog.h"

#include "platform/Dialogs.h"
#include "platform/gui/NumberConversions.h"
#include "scene/Scene.h"
#include "scene/SceneRules.h"
#include "scene/TestChargeCommands.h"
#include "ui/FormLook.h"
#include "ui/ValFloat.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* AddEdit(QFormLayout& form, const QString& label, const char* name, Extended value)
{
    auto* edit = new QLineEdit(FormatGeneral(value));
    edit->setObjectName(QLatin1String(name));
    // Shows the start of a number that is too long for the edit instead of its end.
    edit->setCursorPosition(0);
    form.addRow(label, edit);
    return edit;
}

} // namespace

TTestChargeDialog::TTestChargeDialog(TScene& scene, int32_t index, QWidget* parent)
    : QDialog(parent), scene_(scene), index_(index)
{
    setObjectName(QStringLiteral("TestChargeDialog"));
    // Indices count from 0 and the title from 1: index 0 reads "Probeladung 1".
    setWindowTitle(tr("Probeladung %1").arg(index + 1));
    ApplyFormLook(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    const std::vector<TTestCharge> charges = scene_.TestCharges();
    // An index outside the list gives a default charge instead of a read past the end.
    const TTestCharge charge = index >= 0 && size_t(index) < charges.size() ? charges[size_t(index)] : TTestCharge{};

    auto* form = new QFormLayout;
    ChargeEdit = AddEdit(*form, tr("Ladung (C):"), "ChargeEdit", charge.Charge);
    MassEdit = AddEdit(*form, tr("Masse (kg):"), "MassEdit", charge.Mass);
    XEdit = AddEdit(*form, tr("x (m):"), "XEdit", charge.X);
    YEdit = AddEdit(*form, tr("y (m):"), "YEdit", charge.Y);
    VxEdit = AddEdit(*form, tr("vx (m/s):"), "VxEdit", charge.Vx);
    VyEdit = AddEdit(*form, tr("vy (m/s):"), "VyEdit", charge.Vy);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    form->addRow(buttons);
    setLayout(form);
    // The dialog takes the size its layout asks for, and the user cannot resize it.
    form->setSizeConstraint(QLayout::SetFixedSize);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Apply())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A change of the scene from elsewhere may take the charge away: the dialog goes with it.
    connect(&scene_, &TScene::AboutToChange, this, &QDialog::reject);
}

bool TTestChargeDialog::Apply()
{
    const std::vector<TTestCharge> charges = scene_.TestCharges();
    // With the charge gone there is nothing to store; true lets the dialog close.
    if (index_ < 0 || size_t(index_) >= charges.size())
        return true;
    // Starts from the present charge, so whatever the edits do not cover keeps its value.
    TTestCharge values = charges[size_t(index_)];
    // Each pair ties an edit to a field of the local copy. The loop stops at the first bad number,
    // and the fields already read are dropped with the copy, so the scene never gets half of the
    // input.
    for (const auto& [edit, value] : {std::pair{ChargeEdit, &values.Charge}, std::pair{MassEdit, &values.Mass},
                                      std::pair{XEdit, &values.X}, std::pair{YEdit, &values.Y}, std::pair{VxEdit, &values.Vx},
                                      std::pair{VyEdit, &values.Vy}}) {
        if (!ReadFiniteFloat(edit->text(), *value)) {
            ShowMessage(tr("Fehler bei der Eingabe"), this);
            edit->setFocus();
            return false;
        }
    }
    // Checked after the loop, when the mass is known to be a finite number.
    if (const QString fault = MassFault(values.Mass); !fault.isEmpty()) {
        ShowMessage(fault, this);
        MassEdit->setFocus();
        return false;
    }
    ChangeTestCharge(scene_, index_, values, tr("Probeladung ändern"));
    return true;
}

TTestChargeDialog* EditTestCharge(TScene& scene, int32_t index, QWidget* parent)
{
    const std::vector<TTestCharge> charges = scene.TestCharges();
    if (index < 0 || size_t(index) >= charges.size())
        return nullptr;
    auto* dialog = new TTestChargeDialog(scene, index, parent);
    // Returns at once, and the dialog deletes itself on closing, so the caller must not rely on
    // the returned pointer after that.
    dialog->open();
    return dialog;
}
