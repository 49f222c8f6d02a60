#include "ui/PolEdit.h"

#include "field/Vektor.h"
#include "platform/Dialogs.h"
#include "platform/gui/NumberConversions.h"
#include "plot/Plots.h"
#include "scene/Model.h"
#include "scene/Scene.h"
#include "ui/Controls.h"
#include "ui/FormLook.h"
#include "ui/PoleList.h"
#include "ui/PolePlacement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

TFPolEdit* FPolEdit = nullptr;

namespace {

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

// A long number is shown from its first digit on.
void ShowValue(QLineEdit* edit, Extended value)
{
    edit->setText(FormatGeneral(value));
    edit->setCursorPosition(0);
}

} // namespace

TFPolEdit::TFPolEdit(TScene& scene, QWidget* parent)
    : TModelessDialog(parent), scene_(scene)
{
    setObjectName(QStringLiteral("FPolEdit"));
    ApplyFormLook(*this);
    // A tool window of fixed size whose only border icon is the close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    move(176, 267);
    setFixedSize(231, 265);

    // Created in tab order, so that the focus chain follows it.
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1", {8, 72, 137, 185}, QString());
    Label1 = MakeLabel(GroupBox1, "Label1", {16, 27}, QString());
    Edit1 = MakeControl<QLineEdit>(GroupBox1, "Edit1", {43, 24, 67, 21});
    Label2 = MakeLabel(GroupBox1, "Label2", {16, 59}, QString());
    Edit2 = MakeControl<QLineEdit>(GroupBox1, "Edit2", {43, 56, 67, 21});
    Label3 = MakeLabel(GroupBox1, "Label3", {16, 92}, QString());
    Edit3 = MakeControl<QLineEdit>(GroupBox1, "Edit3", {43, 88, 67, 21});
    Label4 = MakeLabel(GroupBox1, "Label4", {16, 144}, QString());
    Edit4 = MakeControl<QLineEdit>(GroupBox1, "Edit4", {72, 136, 57, 21});

    GroupBox2 = MakeControl<QGroupBox>(this, "GroupBox2", {8, 8, 209, 57}, QString());
    ComboBox1 = MakeControl<QComboBox>(GroupBox2, "ComboBox1", {16, 24, 169, 21});
    ComboBox1->setEditable(false);
    ComboBox1->setItemDelegate(new TEntryDelegate(ComboBox1));

    Button1 = MakeControl<QPushButton>(this, "Button1", {152, 224, 73, 33}, QString());
    Button1->setDefault(true);
    Button3 = MakeControl<QPushButton>(this, "Button3", {152, 184, 73, 33}, QString());
    Button2 = MakeControl<QPushButton>(this, "Button2", {152, 144, 73, 33}, QString());

    RetranslateUi();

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
    connect(&scene_, &TScene::Changed, this, &TFPolEdit::PolesChanged);
}

void TFPolEdit::FormShow()
{
    ComboBox1->clear();
    SyncPolList(*ComboBox1);
    ComboBox1->setCurrentIndex(0);
    ComboBox1Select();
}

void TFPolEdit::RetranslateUi()
{
    setWindowTitle(tr("Poleditor"));
    // The group's caption is the designed control's name, the same in every language.
    GroupBox1->setTitle(QStringLiteral("GroupBox1"));
    SetCaption(Label1, tr("X:"));
    SetCaption(Label2, tr("Y:"));
    SetCaption(Label3, tr("Z:"));
    SetCaption(Label4, tr("Ladung:"));
    GroupBox2->setTitle(tr("Pol"));
    Button1->setText(tr("Übernehmen"));
    Button3->setText(tr("Löschen"));
    Button2->setText(tr("Schließen"));
    // The list's entries name the poles in words too; an empty list is filled when it opens.
    if (ComboBox1->count() > 0)
        SyncPolList(*ComboBox1);
}

void TFPolEdit::ComboBox1Select()
{
    const TPol* pole = SelectedPol();
    if (pole == nullptr) {
        shown_.reset();
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        Edit4->clear();
        return;
    }
    shown_ = ValuesOf(*pole);
    ShowValue(Edit1, pole->X);
    ShowValue(Edit2, pole->Y);
    ShowValue(Edit3, pole->Z);
    ShowValue(Edit4, pole->Charge);
}

void TFPolEdit::Button1Click()
{
    // Every edit is read, also after one has failed; a value that overflows is an input
    // error as well, since an infinite pole leaves nothing to draw.
    Extended x = 0, y = 0, z = 0, charge = 0;
    bool read = ReadFiniteFloat(Edit1->text(), x);
    read = ReadFiniteFloat(Edit2->text(), y) && read;
    read = ReadFiniteFloat(Edit3->text(), z) && read;
    read = ReadFiniteFloat(Edit4->text(), charge) && read;
    const bool inputError = !read;

    if (TPol* pole = SelectedPol()) {
        if (inputError) {
            ShowMessage(tr("Fehler bei der Eingabe"), this);
            return;
        }
        // The edits keep the text as typed.
        const TPoleValues typed{x, y, z, charge};
        shown_ = typed;
        // The same values again are no step; the scene is redrawn all the same.
        scene_.ChangePole(pole->Id, typed, tr("Pol ändern"));
        return;
    }

    // Both messages may appear: the place is tested with the values as read.
    if (inputError)
        ShowMessage(tr("Fehler bei der Eingabe"), this);
    const bool taken = PlaceTaken(x, y, z, this);
    if (inputError || taken)
        return;

    scene_.AddPoles({{x, y, z, charge}}, tr("Pol erstellen"));
}

void TFPolEdit::Button3Click()
{
    TPol* pole = SelectedPol();
    if (pole == nullptr)
        return;
    // The redraw drops the entry with its pole and selects "<Neu erstellen>"; the edits keep
    // their text.
    scene_.DeletePole(pole->Id, tr("Pol löschen"));
}

void TFPolEdit::Button2Click()
{
    close();
}

void TFPolEdit::PolesChanged()
{
    SyncPolList(*ComboBox1);
    const TPol* pole = SelectedPol();
    if (pole == nullptr) {
        shown_.reset();
        return;
    }
    const TPoleValues now = ValuesOf(*pole);
    if (shown_ && SameValues(*shown_, now))
        return; // typing in the edits stays
    ComboBox1Select();
}

void TFPolEdit::SelectPol(int32_t index)
{
    if (ExistingPol(index) == nullptr)
        return;
    SyncPolList(*ComboBox1);
    ComboBox1->setCurrentIndex(index + 1);
    ComboBox1Select();
}

TPol* TFPolEdit::SelectedPol() const
{
    return EntryPol(*ComboBox1, ComboBox1->currentIndex());
}
