#include "ui/SettingsWindow.h"

#include "field/Vektor.h"
#include "platform/Dialogs.h"
#include "platform/NumberConversions.h"
#include "plot/Plots.h"
#include "ui/Main.h"
#include "ui/ValFloat.h"

#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

TForm3* Form3 = nullptr;

namespace {

// The tracer gives every line this many points at most up front.
constexpr int32_t MaxArraySize = 5000;
// Below these the model cannot work: the layout divides by the scale, the tracer stores a
// line's first point before it grows the line, and a negative count cannot size the lines.
constexpr int32_t MinLineCount = 0;
constexpr int32_t MinArraySize = 1;
constexpr int32_t MinScale = 1;

// Stores the edit's integer in target when it reads and is at least minimum; on false target
// keeps its value.
bool StoreInteger(const QLineEdit* edit, int32_t minimum, int32_t& target)
{
    int32_t value = 0;
    int code = 0;
    TextToInt32(edit->text(), value, code);
    if (code != 0 || value < minimum)
        return false;
    target = value;
    return true;
}

// Stores the edit's number in target when it reads; on false target keeps its value.
bool StoreFloat(const QLineEdit* edit, Extended& target)
{
    Extended value = 0;
    int code = 0;
    ValFloat(edit->text(), value, code);
    if (code != 0)
        return false;
    target = value;
    return true;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    return group;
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

TForm3::TForm3(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Settings"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    // A sizable border with a title and no buttons at all, not even a system menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    move(306, 297);
    // The client area that an outer size of 165 x 310 leaves inside the frame.
    resize(157, 283);

    // Created in tab order, so that the focus chain follows it.
    GroupBox1 = MakeGroup(this, "GroupBox1", QStringLiteral("Anzahl Linien"), {8, 8, 145, 51});
    Edit1 = MakeEdit(GroupBox1, "Edit1", {8, 20, 121, 21});
    Button1 = MakeButton(this, "Button1", QStringLiteral("&OK"), {8, 240, 57, 33});
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", QStringLiteral("A&bbrechen"), {80, 240, 65, 33});
    GroupBox2 = MakeGroup(this, "GroupBox2", QStringLiteral("Arraygröße"), {8, 64, 145, 51});
    Edit2 = MakeEdit(GroupBox2, "Edit2", {8, 20, 121, 21});
    GroupBox3 = MakeGroup(this, "GroupBox3", QStringLiteral("Grid"), {8, 120, 145, 51});
    Edit3 = MakeEdit(GroupBox3, "Edit3", {8, 18, 121, 21});
    GroupBox4 = MakeGroup(this, "GroupBox4", QStringLiteral("RK Stepsize"), {8, 176, 145, 51});
    Edit4 = MakeEdit(GroupBox4, "Edit4", {8, 19, 121, 21});

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm3::FormShow()
{
    Edit1->setText(IntToStr(Koordinatensystem->LineCount));
    Edit2->setText(IntToStr(VecCalc->ArraySize));
    Edit3->setText(IntToStr(Koordinatensystem->Scale));
    Edit4->setText(FormatGeneral(VecCalc->StepSize));
}

void TForm3::Button1Click()
{
    // Every field is read; one that fails or lies below its limit keeps its value, so no
    // typing can leave the model in a state it cannot draw.
    bool valid = StoreInteger(Edit1, MinLineCount, Koordinatensystem->LineCount);
    valid = StoreInteger(Edit2, MinArraySize, VecCalc->ArraySize) && valid;
    valid = StoreInteger(Edit3, MinScale, Koordinatensystem->Scale) && valid;
    valid = StoreFloat(Edit4, VecCalc->StepSize) && valid;

    if (valid)
        close();
    else
        ShowMessage(QStringLiteral("Eingabefehler!"));

    VecCalc->ArraySize = std::min(VecCalc->ArraySize, MaxArraySize);
    Koordinatensystem->UpdateLayout();
    Koordinatensystem->Plot(false);
    Form1->PaintBox1->update();
}

void TForm3::Button2Click()
{
    close();
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore from minimised is spontaneous; only a real opening refills the edits.
    if (!event->spontaneous() && !open_) {
        open_ = true;
        FormShow();
    }
}

void TForm3::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        open_ = false;
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the dialog; it has no close box, only "&OK" and "A&bbrechen".
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
