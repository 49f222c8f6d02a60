#include "ui/PolEdit.h"

#include "field/Vektor.h"
#include "platform/Dialogs.h"
#include "platform/NumberConversions.h"
#include "plot/Plots.h"
#include "ui/Main.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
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

// Labels size themselves to their caption.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QPoint topLeft)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(topLeft);
    label->adjustSize();
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

TFPolEdit::TFPolEdit(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FPolEdit"));
    setWindowTitle(QStringLiteral("Poleditor"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    // A tool window of fixed size whose only border icon is the close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    move(176, 267);
    setFixedSize(231, 265);

    // Created in tab order, so that the focus chain follows it.
    GroupBox1 = new QGroupBox(QStringLiteral("GroupBox1"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 72, 137, 185);
    Label1 = MakeLabel(GroupBox1, "Label1", QStringLiteral("X:"), {16, 27});
    Edit1 = MakeEdit(GroupBox1, "Edit1", {43, 24, 67, 21});
    Label2 = MakeLabel(GroupBox1, "Label2", QStringLiteral("Y:"), {16, 59});
    Edit2 = MakeEdit(GroupBox1, "Edit2", {43, 56, 67, 21});
    Label3 = MakeLabel(GroupBox1, "Label3", QStringLiteral("Z:"), {16, 92});
    Edit3 = MakeEdit(GroupBox1, "Edit3", {43, 88, 67, 21});
    Label4 = MakeLabel(GroupBox1, "Label4", QStringLiteral("Ladung:"), {16, 144});
    Edit4 = MakeEdit(GroupBox1, "Edit4", {72, 136, 57, 21});

    GroupBox2 = new QGroupBox(QStringLiteral("Pol"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(8, 8, 209, 57);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setItemDelegate(new TEntryDelegate(ComboBox1));
    ComboBox1->setGeometry(16, 24, 169, 21);

    Button1 = MakeButton(this, "Button1", QStringLiteral("Übernehmen"), {152, 224, 73, 33});
    Button1->setDefault(true);
    Button3 = MakeButton(this, "Button3", QStringLiteral("Löschen"), {152, 184, 73, 33});
    Button2 = MakeButton(this, "Button2", QStringLiteral("Schließen"), {152, 144, 73, 33});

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
            ShowMessage(QStringLiteral("Fehler bei der Eingabe"));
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
        ShowMessage(QStringLiteral("Fehler bei der Eingabe"));
    const bool taken = VecCalc->PolExists(x, y, z, DuplicateTolerance);
    if (taken)
        ShowMessage(QStringLiteral("An dieser Stelle existiert bereits ein Pol!"));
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

void TFPolEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore from minimised is spontaneous; only a real opening refills the list.
    if (!event->spontaneous() && !open_) {
        open_ = true;
        FormShow();
    }
}

void TFPolEdit::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        open_ = false;
}

void TFPolEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the editor; only "Schließen" and the close box do.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

TPol* TFPolEdit::SelectedPol() const
{
    return static_cast<TPol*>(ComboBox1->currentData().value<void*>());
}

void TFPolEdit::AppendEntry(TPol* pole)
{
    ComboBox1->addItem(EntryText(*pole), QVariant::fromValue(static_cast<void*>(pole)));
}
