#include "ui/PolEdit.h"

#include "field/Vektor.h"
#include "platform/Dialogs.h"
#include "platform/NumberConversions.h"
#include "plot/Plots.h"
#include "ui/Controls.h"
#include "ui/FormLook.h"
#include "ui/Main.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

TFPolEdit* FPolEdit = nullptr;

namespace {

// A pole closer than this on every axis makes a place taken.
constexpr Extended DuplicateTolerance = 0.1L;
// Height of one entry in the drop-down list, in pixels.
constexpr int EntryHeight = 13;

// Gives every entry of the drop-down list the same fixed height.
class TEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), EntryHeight};
    }
};

QString EntryText(const TPol& pole)
{
    return QStringLiteral("Pol ( %1 | %2 | %3 )")
        .arg(FormatGeneral(pole.X), FormatGeneral(pole.Y), FormatGeneral(pole.Z));
}

// A long number is shown from its first digit on.
void ShowValue(QLineEdit* edit, Extended value)
{
    edit->setText(FormatGeneral(value));
    edit->setCursorPosition(0);
}

void Redraw()
{
    Koordinatensystem->Plot(false);
    Form1->PaintBox1->update();
}

} // namespace

TFPolEdit::TFPolEdit(QWidget* parent)
    : TModelessDialog(parent)
{
    setObjectName(QStringLiteral("FPolEdit"));
    setWindowTitle(QStringLiteral("Poleditor"));
    ApplyFormLook(*this);
    // A tool window of fixed size whose only border icon is the close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    move(176, 267);
    setFixedSize(231, 265);

    // Created in tab order, so that the focus chain follows it.
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1", {8, 72, 137, 185}, QStringLiteral("GroupBox1"));
    Label1 = MakeLabel(GroupBox1, "Label1", {16, 27}, QStringLiteral("X:"));
    Edit1 = MakeControl<QLineEdit>(GroupBox1, "Edit1", {43, 24, 67, 21});
    Label2 = MakeLabel(GroupBox1, "Label2", {16, 59}, QStringLiteral("Y:"));
    Edit2 = MakeControl<QLineEdit>(GroupBox1, "Edit2", {43, 56, 67, 21});
    Label3 = MakeLabel(GroupBox1, "Label3", {16, 92}, QStringLiteral("Z:"));
    Edit3 = MakeControl<QLineEdit>(GroupBox1, "Edit3", {43, 88, 67, 21});
    Label4 = MakeLabel(GroupBox1, "Label4", {16, 144}, QStringLiteral("Ladung:"));
    Edit4 = MakeControl<QLineEdit>(GroupBox1, "Edit4", {72, 136, 57, 21});

    GroupBox2 = MakeControl<QGroupBox>(this, "GroupBox2", {8, 8, 209, 57}, QStringLiteral("Pol"));
    ComboBox1 = MakeControl<QComboBox>(GroupBox2, "ComboBox1", {16, 24, 169, 21});
    ComboBox1->setEditable(false);
    ComboBox1->setItemDelegate(new TEntryDelegate(ComboBox1));

    Button1 = MakeControl<QPushButton>(this, "Button1", {152, 224, 73, 33}, QStringLiteral("Übernehmen"));
    Button1->setDefault(true);
    Button3 = MakeControl<QPushButton>(this, "Button3", {152, 184, 73, 33}, QStringLiteral("Löschen"));
    Button2 = MakeControl<QPushButton>(this, "Button2", {152, 144, 73, 33}, QStringLiteral("Schließen"));

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, ComboBox1);
    setTabOrder(ComboBox1, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, Button2);

    // activated fires only on the user's choice, never when the list is changed from code.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Select(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TFPolEdit::FormShow()
{
    ComboBox1->clear();
    ComboBox1->addItem(QStringLiteral("<Neu erstellen>"));
    const int32_t count = VecCalc->Count();
    for (int32_t i = 0; i < count; ++i)
        AppendEntry(VecCalc->Pols[i]);
    ComboBox1->setCurrentIndex(0);
    ComboBox1Select();
}

void TFPolEdit::ComboBox1Select()
{
    const TPol* pole = SelectedPol();
    if (pole == nullptr) {
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        Edit4->clear();
        return;
    }
    ShowValue(Edit1, pole->X);
    ShowValue(Edit2, pole->Y);
    ShowValue(Edit3, pole->Z);
    ShowValue(Edit4, pole->Charge);
}

void TFPolEdit::Button1Click()
{
    Extended x = 0, y = 0, z = 0, charge = 0;
    int codeX = 0, codeY = 0, codeZ = 0, codeCharge = 0;
    ValFloat(Edit1->text(), x, codeX);
    ValFloat(Edit2->text(), y, codeY);
    ValFloat(Edit3->text(), z, codeZ);
    ValFloat(Edit4->text(), charge, codeCharge);
    const bool inputError = codeX != 0 || codeY != 0 || codeZ != 0 || codeCharge != 0;

    if (TPol* pole = SelectedPol()) {
        if (inputError) {
            ShowMessage(QStringLiteral("Fehler bei der Eingabe"), this);
            return;
        }
        pole->X = x;
        pole->Y = y;
        pole->Z = z;
        pole->Charge = charge;
        ComboBox1->setItemText(ComboBox1->currentIndex(), EntryText(*pole));
        Redraw();
        return;
    }

    // Both messages may appear: the place is tested with the values as read.
    if (inputError)
        ShowMessage(QStringLiteral("Fehler bei der Eingabe"), this);
    const bool taken = VecCalc->PolExists(x, y, z, DuplicateTolerance);
    if (taken)
        ShowMessage(QStringLiteral("An dieser Stelle existiert bereits ein Pol!"), this);
    if (inputError || taken)
        return;

    const int32_t index = VecCalc->AddPol(x, y, z, charge);
    if (index < 0)
        return;
    AppendEntry(VecCalc->Pols[index]);
    Redraw();
}

void TFPolEdit::Button3Click()
{
    TPol* pole = SelectedPol();
    if (pole == nullptr)
        return;
    // The entry goes together with its pole, so the list never refers to a freed one.
    const int index = ComboBox1->currentIndex();
    VecCalc->Pols.Remove(pole);
    ComboBox1->removeItem(index);
    ComboBox1->setCurrentIndex(0);
    Redraw();
}

void TFPolEdit::Button2Click()
{
    close();
}

TPol* TFPolEdit::SelectedPol() const
{
    return static_cast<TPol*>(ComboBox1->currentData().value<void*>());
}

void TFPolEdit::AppendEntry(TPol* pole)
{
    ComboBox1->addItem(EntryText(*pole), QVariant::fromValue(static_cast<void*>(pole)));
}
