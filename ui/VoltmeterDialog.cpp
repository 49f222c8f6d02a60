/*
 * Edits the ends and the charge of one voltmeter in a modal dialog. The fields are filled once
 * from the scene's tools when the dialog is built. On acceptance the tools are fetched afresh, the
 * five texts are read into a copy of the voltmeter, and the whole set goes back to the scene only
 * if all of them were valid.
 */
#include "ui/VoltmeterDialog.h"

#include "platform/Dialogs.h"
#include "platform/gui/NumberConversions.h"
#include "scene/Scene.h"
#include "scene/ToolCommands.h"
#include "ui/ValFloat.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* NumberEdit(QWidget* parent, const char* name, Extended value)
{
    auto* edit = new QLineEdit(FormatGeneral(value), parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Adding the edits to the layout makes them children of the row. Without margins the row lines up
// with the single field for the charge.
QWidget* Pair(QWidget* parent, QLineEdit* x, QLineEdit* y)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(x);
    layout->addWidget(y);
    return row;
}

} // namespace

TVoltmeterDialog::TVoltmeterDialog(TScene& scene, size_t index, QWidget* parent)
    : QDialog(parent), scene_(scene), index_(index)
{
    setObjectName(QStringLiteral("VoltmeterDialog"));
    setWindowTitle(tr("Spannungsmesser"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The index must be in the list, which OpenVoltmeterDialog checks beforehand.
    const TVoltmeter voltmeter = CurrentTools().Voltmeters.at(index);
    AX = NumberEdit(this, "AX", voltmeter.A.X);
    AY = NumberEdit(this, "AY", voltmeter.A.Y);
    BX = NumberEdit(this, "BX", voltmeter.B.X);
    BY = NumberEdit(this, "BY", voltmeter.B.Y);
    Charge = NumberEdit(this, "Charge", voltmeter.Charge);
    auto* form = new QFormLayout(this);
    form->addRow(tr("A (x, y) in m:"), Pair(this, AX, AY));
    form->addRow(tr("B (x, y) in m:"), Pair(this, BX, BY));
    form->addRow(tr("q in C:"), Charge);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OkButton"));
    buttons->addButton(tr("A&bbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
    form->addRow(buttons);
    // Connected to Apply instead of accept, so that a wrong input can keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &TVoltmeterDialog::Apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Another change may take the voltmeter away (an undo, another file).
    connect(&scene_, &TScene::Changed, this, [this] {
        if (index_ >= CurrentTools().Voltmeters.size())
            reject();
    });
}

// Starts from the current tools, not from those at opening, so changes made to other tools in
// between are kept.
void TVoltmeterDialog::Apply()
{
    TMeasureTools tools = CurrentTools();
    if (index_ >= tools.Voltmeters.size()) {
        reject();
        return;
    }
    TVoltmeter& voltmeter = tools.Voltmeters[index_];
    TVoltmeter read = voltmeter;
    // Reading stops at the first bad text. ReadFiniteFloat writes its result even when it fails,
    // so the values go into a separate copy; "1,5" is stored there as 1.5.
    const bool ok = ReadFiniteFloat(AX->text(), read.A.X) && ReadFiniteFloat(AY->text(), read.A.Y)
                    && ReadFiniteFloat(BX->text(), read.B.X) && ReadFiniteFloat(BY->text(), read.B.Y)
                    && ReadFiniteFloat(Charge->text(), read.Charge);
    if (!ok) {
        // Returning without closing leaves the typed texts in place to be corrected.
        ShowMessage(tr("Fehler bei der Eingabe"), this);
        return;
    }
    voltmeter = read;
    ChangeTools(scene_, tools, tr("Spannungsmesser ändern"));
    accept();
}

// Returns while the dialog is still open. The dialog deletes itself on closing, so the pointer is
// valid only until then.
TVoltmeterDialog* OpenVoltmeterDialog(TScene& scene, size_t index, QWidget* parent)
{
    if (index >= CurrentTools().Voltmeters.size())
        return nullptr;
    auto* dialog = new TVoltmeterDialog(scene, index, parent);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    return dialog;
}
