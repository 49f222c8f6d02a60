#include "ui/SettingsWindow.h"

#include "platform/Dialogs.h"
#include "platform/gui/NumberConversions.h"
#include "scene/Scene.h"
#include "scene/SceneLimits.h"
#include "ui/Controls.h"
#include "ui/FormLook.h"
#include "ui/ValFloat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>

TForm3* Form3 = nullptr;

namespace {

// Stores the edit's integer in target when it reads and lies within minimum and maximum;
// otherwise target keeps its value. True when the value was stored.
bool StoreInteger(const QLineEdit* edit, int32_t minimum, int32_t maximum, int32_t& target)
{
    int32_t value = 0;
    int code = 0;
    TextToInt32(edit->text(), value, code);
    if (code != 0 || value < minimum || value > maximum)
        return false;
    target = value;
    return true;
}

// Stores the edit's number in target when it reads as a finite value above zero; otherwise
// target keeps its value. True when the value was stored. With a step of zero or below the
// picture would lose its field lines.
bool StorePositiveFloat(const QLineEdit* edit, Extended& target)
{
    Extended value = 0;
    if (!ReadFiniteFloat(edit->text(), value) || !(value > 0))
        return false;
    target = value;
    return true;
}

} // namespace

TForm3::TForm3(TScene& scene, QWidget* parent)
    : TModelessDialog(parent), scene_(scene)
{
    setObjectName(QStringLiteral("Form3"));
    ApplyFormLook(*this);
    // A sizable border with a title and no buttons at all, not even a system menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    move(306, 297);
    // The client area that an outer size of 165 x 310 leaves inside the frame, with one row
    // more for the check box below the buttons.
    resize(157, 306);

    // Created in tab order, so that the focus chain follows it.
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1", {8, 8, 145, 51}, QString());
    Edit1 = MakeControl<QLineEdit>(GroupBox1, "Edit1", {8, 20, 121, 21});
    Button1 = MakeControl<QPushButton>(this, "Button1", {8, 240, 57, 33}, QString());
    Button1->setDefault(true);
    Button2 = MakeControl<QPushButton>(this, "Button2", {80, 240, 65, 33}, QString());
    GroupBox2 = MakeControl<QGroupBox>(this, "GroupBox2", {8, 64, 145, 51}, QString());
    Edit2 = MakeControl<QLineEdit>(GroupBox2, "Edit2", {8, 20, 121, 21});
    GroupBox3 = MakeControl<QGroupBox>(this, "GroupBox3", {8, 120, 145, 51}, QString());
    Edit3 = MakeControl<QLineEdit>(GroupBox3, "Edit3", {8, 18, 121, 21});
    GroupBox4 = MakeControl<QGroupBox>(this, "GroupBox4", {8, 176, 145, 51}, QString());
    Edit4 = MakeControl<QLineEdit>(GroupBox4, "Edit4", {8, 19, 121, 21});
    CB_LinienLadung = MakeControl<QCheckBox>(this, "CB_LinienLadung", {8, 281, 145, 17}, QString());
    RetranslateUi();

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, CB_LinienLadung);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(&scene_, &TScene::Changed, this, &TForm3::SceneChanged);
}

void TForm3::FormShow()
{
    shown_ = scene_.Settings();
    Edit1->setText(IntToStr(shown_.Lines));
    Edit2->setText(IntToStr(shown_.ArraySize));
    Edit3->setText(IntToStr(shown_.Scale));
    Edit4->setText(FormatGeneral(shown_.Step));
    CB_LinienLadung->setChecked(shown_.LinesByCharge);
}

void TForm3::RetranslateUi()
{
    setWindowTitle(tr("Settings"));
    GroupBox1->setTitle(tr("Anzahl Linien"));
    Button1->setText(tr("&OK"));
    Button2->setText(tr("A&bbrechen"));
    GroupBox2->setTitle(tr("Arraygröße"));
    GroupBox3->setTitle(tr("Grid"));
    GroupBox4->setTitle(tr("RK Stepsize"));
    CB_LinienLadung->setText(tr("Linien ∝ Ladung"));
}

void TForm3::Button1Click()
{
    // Every field is read and stored on its own; one that does not read or lies outside its
    // limits keeps its value, so no typing can leave the model in a state it cannot draw.
    TSceneSettings settings = scene_.Settings();
    bool valid = StoreInteger(Edit1, SceneLimits::MinLines, SceneLimits::MaxLines, settings.Lines);
    valid = StoreInteger(Edit2, SceneLimits::MinArraySize, std::numeric_limits<int32_t>::max(), settings.ArraySize) && valid;
    valid = StoreInteger(Edit3, SceneLimits::MinScale, SceneLimits::MaxScale, settings.Scale) && valid;
    valid = StorePositiveFloat(Edit4, settings.Step) && valid;
    settings.LinesByCharge = CB_LinienLadung->isChecked();
    settings.ArraySize = std::min(settings.ArraySize, SceneLimits::MaxArraySize);

    if (valid)
        close();
    else
        ShowMessage(tr("Eingabefehler!"), this);

    // The values stored so far are one step, also after an input error; the edits keep what
    // was typed into them.
    shown_ = settings;
    scene_.ChangeSettings(settings);
}

void TForm3::Button2Click()
{
    close();
}

void TForm3::SceneChanged()
{
    if (!isVisible())
        return;
    const TSceneSettings now = scene_.Settings();
    // What the user typed into the other edits stays.
    if (now.Lines != shown_.Lines)
        Edit1->setText(IntToStr(now.Lines));
    if (now.ArraySize != shown_.ArraySize)
        Edit2->setText(IntToStr(now.ArraySize));
    if (now.Scale != shown_.Scale)
        Edit3->setText(IntToStr(now.Scale));
    if (now.Step != shown_.Step)
        Edit4->setText(FormatGeneral(now.Step));
    if (now.LinesByCharge != shown_.LinesByCharge)
        CB_LinienLadung->setChecked(now.LinesByCharge);
    shown_ = now;
}
