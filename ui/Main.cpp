#include "ui/Main.h"

#include "field/Readout.h"
#include "field/Vektor.h"
#include "platform/EventGate.h"
#include "platform/ScreenPlacement.h"
#include "platform/gui/NumberConversions.h"
#include "plot/Plots.h"
#include "scene/PoleCommands.h"
#include "scene/Scene.h"
#include "ui/CheckBoxAction.h"
#include "ui/ColourMapActions.h"
#include "ui/ControlTips.h"
#include "ui/Controls.h"
#include "ui/CopyPicture.h"
#include "ui/ExportPictureAction.h"
#include "ui/FormLook.h"
#include "ui/Language.h"
#include "ui/LinesByChargeAction.h"
#include "ui/MainMenuBar.h"
#include "ui/MotionActions.h"
#include "ui/MotionOverlay.h"
#include "ui/MotionRunner.h"
#include "ui/PictureMenu.h"
#include "ui/PointerTracker.h"
#include "ui/PolEdit.h"
#include "ui/PoleDrag.h"
#include "ui/PoleList.h"
#include "ui/PoleMenuEntries.h"
#include "ui/ReadoutLayout.h"
#include "ui/RecentFilesMenu.h"
#include "ui/ReliefWindow.h"
#include "ui/RetraceAfterResize.h"
#include "ui/SceneFileMenu.h"
#include "ui/SceneFiles.h"
#include "ui/SettingsWindow.h"
#include "ui/ShortenedLinesNote.h"
#include "ui/TestChargeDialog.h"
#include "ui/TestChargeDrag.h"
#include "ui/ToolMenuEntries.h"
#include "ui/ToolMouse.h"
#include "ui/UndoShortcuts.h"
#include "ui/VoltmeterDialog.h"
#include "ui/WheelZoom.h"
#include "ui/ZoomActions.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QtMath>
#include <algorithm>
#include <cmath>

TForm1* Form1 = nullptr;

namespace {

constexpr int PanelHeight = 85;
constexpr int StatusBarHeight = 20;
constexpr int StatusPanelWidth = 50;
// Pixels between a read-out label and the label beside it in the same row.
constexpr int ReadoutGap = 4;
// Wide enough for the spacing of the equipotential levels in any notation.
constexpr int PotentialStepPanelWidth = 200;

// Shows a modeless dialog, or brings it to the front when it is open already.
void ShowToFront(QWidget* dialog)
{
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent)
{
    // Every paint covers the whole area with the finished picture: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    emit Paint();
}

bool TPaintBox::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        emit ScreenChanged();
    return QWidget::event(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF position = event->position();
    emit MouseMove(qFloor(position.x()), qFloor(position.y()));
}

TForm1::TForm1(TScene& scene, QWidget* parent)
    : QWidget(parent), UndoStack(scene.UndoStack()), scene_(scene)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kelmora"));
    ApplyFormLook(*this);
    MenuBar = new TMainMenuBar(this);
    setContentsMargins(0, MenuBar->sizeHint().height(), 0, 0);
    move(522, 139);
    resize(635, 545 + contentsMargins().top());
    KeepOnScreen(*this);

    CreateControls();
    RetranslateUi();
    AddControlTips(*this);
    OrderTabStops();
    AlignControls();
    // First of all who follow the scene, so the picture shows a change before the dialogs do.
    connect(&scene_, &TScene::Changed, this, &TForm1::ShowScene);
    connect(&scene_, &TScene::PictureChanged, this, &TForm1::ShowPicture);
    endOfRun_ = new TEventGate(this);
    FormCreate();
    CreateEditing();
    ShowDragStatus();
    // Lines for the region a grown picture shows, once its resizing settles.
    new TRetraceAfterResize(PaintBox1, scene_, this);
}

TForm1::~TForm1()
{
    // Unless FormClose has freed the model already.
    scene_.FreeModel();
}

void TForm1::CreateControls()
{
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    connect(PaintBox1, &TPaintBox::Paint, this, &TForm1::PaintBox1Paint);
    connect(PaintBox1, &TPaintBox::MouseMove, this, &TForm1::FollowPointer);
    // Another screen may have another device pixel ratio: the picture for its pixels.
    connect(PaintBox1, &TPaintBox::ScreenChanged, this, [this] {
        scene_.SetScreenRatio(PaintBox1->devicePixelRatioF());
        PaintBox1->update();
    });

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);

    Button1 = MakeControl<QPushButton>(Panel1, "Button1", {16, 8, 89, 33}, QString());
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    GroupBox1 = MakeControl<QGroupBox>(Panel1, "GroupBox1", {392, 8, 233, 73}, QString());
    Label1 = MakeLabel(GroupBox1, "Label1", {16, 16}, QString());
    Label2 = MakeLabel(GroupBox1, "Label2", {16, 32}, QString());
    Label3 = MakeLabel(GroupBox1, "Label3", {16, 48}, QString());
    Label4 = MakeLabel(GroupBox1, "Label4", {PotentialReadoutLeft, 16}, QString());

    Button4 = MakeControl<QPushButton>(Panel1, "Button4", {128, 48, 97, 33}, QString());
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

    GroupBox2 = MakeControl<QGroupBox>(Panel1, "GroupBox2", {256, 8, 129, 73}, QString());
    CB_Vektoren = MakeControl<QCheckBox>(GroupBox2, "CB_Vektoren", {8, 16, 97, 17}, QString());
    CB_Vektoren->setChecked(true);
    CB_Feldlinien = MakeControl<QCheckBox>(GroupBox2, "CB_Feldlinien", {8, 32, 105, 17}, QString());
    CB_Potlinien = MakeControl<QCheckBox>(GroupBox2, "CB_Potlinien", {8, 48, 113, 17}, QString());
    for (QCheckBox* box : {CB_Vektoren, CB_Feldlinien, CB_Potlinien})
        connect(box, &QCheckBox::clicked, this, &TForm1::CB_VektorenClick);

    Button2 = MakeControl<QPushButton>(Panel1, "Button2", {128, 8, 97, 33}, QString());
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanel1->setFixedWidth(StatusPanelWidth);
    StatusBar1->addWidget(StatusPanel1);
    StatusPanel2 = new QLabel(StatusBar1);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    StatusPanel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanel2->setFixedWidth(PotentialStepPanelWidth);
    StatusBar1->addWidget(StatusPanel2);
    AddShortenedLinesNote(*StatusBar1, scene_);
    StatusPanel3 = new QLabel(StatusBar1);
    StatusPanel3->setObjectName(QStringLiteral("StatusPanel3"));
    StatusPanel3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(StatusPanel3, 1);
}

void TForm1::CreateEditing()
{
    PoleDrag = new TPoleDrag(PaintBox1, scene_, this);
    connect(PoleDrag, &TPoleDrag::PolDoubleClicked, this, &TForm1::EditPol);
    connect(PoleDrag, &TPoleDrag::DraggingChanged, this, &TForm1::ShowDragStatus);
    connect(&PoleDrag->Pointer(), &TPointerTracker::InsideChanged, this,
            [this](bool inside) { inside ? ShowReadoutAtPointer() : ShowEmptyReadout(); });
    AddDeletePoleKey(*this, scene_, *PoleDrag);
    WheelZoom = new TWheelZoom(PaintBox1, scene_, *PoleDrag, this);
    const TZoomActions zoom = AddZoomShortcuts(*this, *WheelZoom);
    const TUndoActions undo = AddUndoShortcuts(*this, scene_);
    QAction* copyPicture = AddCopyPictureShortcut(*this, scene_);

    SceneFiles = new TSceneFiles(scene_, this);
    const TSceneFileActions files = AddSceneFileShortcuts(*this, *SceneFiles);
    const std::vector<QAction*> readyScenes = MakeReadySceneActions(*SceneFiles, this);
    // The picture's menu: the poles under the pointer, the picture's options, its export, the scene files.
    PictureMenu = new TPictureMenu(PaintBox1, this);
    PictureMenu->AddSection([this](QMenu& menu, QPoint pixel) {
        AddPoleEntries(menu, scene_, *PoleDrag, *PaintBox1, pixel, [this](int32_t index) { EditPol(index); });
    });
    // The measuring tools: their handles take the mouse before the poles beneath them.
    ToolMouse = new TToolMouse(PaintBox1, scene_, *PoleDrag, this);
    PoleDrag->SetCursorWish([this](QPoint pixel) { return ToolMouse->CursorAt(pixel); });
    connect(ToolMouse, &TToolMouse::VoltmeterDoubleClicked, this,
            [this](size_t index) { OpenVoltmeterDialog(scene_, index, this); });
    QAction* fieldZeros = MakeFieldZerosAction(scene_, this);
    PictureMenu->AddSection([this, fieldZeros](QMenu& menu, QPoint pixel) {
        AddToolEntries(menu, scene_, *PoleDrag, *ToolMouse, *PaintBox1, pixel, fieldZeros);
    });
    CreateMotion();
    const TColourMapActions maps = MakeColourMapActions(scene_, this);
    PictureMenu->AddSection([maps](QMenu& menu, QPoint) { menu.addActions({maps.PotentialMap, maps.FieldStrengthMap}); });
    QAction* linesByCharge = MakeLinesByChargeAction(scene_, this);
    PictureMenu->AddSection([linesByCharge](QMenu& menu, QPoint) { menu.addAction(linesByCharge); });
    QAction* exportPicture = AddExportPictureShortcut(*this, scene_, *PaintBox1);
    PictureMenu->AddSection([exportPicture](QMenu& menu, QPoint) { menu.addAction(exportPicture); });
    AddSceneFileEntries(*PictureMenu, files, readyScenes);
    AcceptSceneFileDrops(*this, *SceneFiles);
    connect(&scene_, &TScene::FileNameChanged, this, &TForm1::ShowTitle);
    connect(&scene_, &TScene::ModifiedChanged, this, &TForm1::ShowTitle);

    // The menu bar shows the same actions, and those that only it has.
    QAction* quit = AddWindowShortcut(*this, StandardKeysWith(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    auto* poleEditor = new QAction(this);
    connect(poleEditor, &QAction::triggered, this, &TForm1::Button4Click);
    auto* settings = new QAction(this);
    connect(settings, &QAction::triggered, this, &TForm1::Button2Click);
    QAction* vectors = MakeCheckBoxAction(*CB_Vektoren, QString(), this);
    QAction* fieldLines = MakeCheckBoxAction(*CB_Feldlinien, QString(), this);
    QAction* equipotentials = MakeCheckBoxAction(*CB_Potlinien, QString(), this);
    KeepTranslated(*this, [=] {
        quit->setText(tr("Beenden"));
        poleEditor->setText(tr("Pol Editor…"));
        settings->setText(tr("Einstellungen…"));
        vectors->setText(tr("Vektoren"));
        fieldLines->setText(tr("Feldlinien"));
        equipotentials->setText(tr("Äquipotentiallinien"));
    });
    MenuBar->Fill({
        .New = files.New,
        .Open = files.Open,
        .Save = files.Save,
        .SaveAs = files.SaveAs,
        .ExportPicture = exportPicture,
        .Quit = quit,
        .Undo = undo.Undo,
        .Redo = undo.Redo,
        .CopyPicture = copyPicture,
        .PoleEditor = poleEditor,
        .Settings = settings,
        .Vectors = vectors,
        .FieldLines = fieldLines,
        .Equipotentials = equipotentials,
        .PotentialMap = maps.PotentialMap,
        .FieldStrengthMap = maps.FieldStrengthMap,
        .LinesByCharge = linesByCharge,
        .ZoomIn = zoom.ZoomIn,
        .ZoomOut = zoom.ZoomOut,
        .OriginalSize = zoom.Original,
        .ReadyScenes = readyScenes,
    });
    AddMeasureMenuEntries(*MenuBar->MeasureMenu(), *ToolMouse);
    // "Feldfreie Punkte" in "Ansicht" after the option of the field lines.
    QMenu* view = MenuBar->ViewMenu();
    const qsizetype afterLines = view->actions().indexOf(linesByCharge) + 1;
    view->insertAction(afterLines < view->actions().size() ? view->actions().at(afterLines) : nullptr, fieldZeros);
    // "Potentialgebirge…" after the colour maps.
    const qsizetype afterMaps = view->actions().indexOf(maps.FieldStrengthMap) + 1;
    view->insertAction(view->actions().value(afterMaps), MakeReliefAction(scene_, this));
    FillRecentFilesMenu(*MenuBar->RecentMenu(), *SceneFiles, this);
}

void TForm1::CreateMotion()
{
    Motion = new TMotionRunner(scene_, this);
    connect(Motion, &TMotionRunner::FrameChanged, PaintBox1, qOverload<>(&QWidget::update));
    // The notes of several charges may be longer than the panel: cut at its end, whole in the tooltip.
    connect(Motion, &TMotionRunner::StatusChanged, this, [this] {
        const QString text = Motion->StatusText();
        StatusPanel3->setToolTip(text);
        StatusPanel3->setText(StatusPanel3->fontMetrics().elidedText(text, Qt::ElideRight, StatusPanel3->width()));
    });
    // After the pole drag, so that it sees the presses on a test charge first.
    ChargeDrag = new TTestChargeDrag(PaintBox1, scene_, *Motion, this);
    const auto editCharge = [this](int32_t index) { EditTestCharge(scene_, index, this); };
    connect(ChargeDrag, &TTestChargeDrag::ChargeDoubleClicked, this, editCharge);
    const TMotionActions actions = AddMotionActions(*this, scene_, *Motion);
    PictureMenu->AddSection([this, actions, editCharge](QMenu& menu, QPoint pixel) {
        AddMotionEntries(menu, scene_, actions, *PoleDrag, *ChargeDrag, pixel, editCharge);
    });
    // From the menu bar a test charge starts where the pointer last was over the picture, or
    // in its middle.
    QMenu* motion = MenuBar->MotionMenu();
    QAction* place = motion->addAction(QString());
    KeepTranslated(*place, [place] { place->setText(tr("Probeladung hier starten")); });
    connect(place, &QAction::triggered, this, [this] {
        const std::optional<QPoint> at = PoleDrag->Pointer().Position();
        PlaceTestChargeAt(scene_, at.value_or(QPoint(PaintBox1->width() / 2, PaintBox1->height() / 2)));
    });
    motion->addSeparator();
    for (QAction* action : {actions.StartPause, actions.Reset, actions.Faster, actions.Slower})
        motion->addAction(action);
}

void TForm1::OrderTabStops()
{
    // The group boxes take no focus themselves; their place in the chain orders their children.
    setTabOrder(Button1, GroupBox1);
    setTabOrder(GroupBox1, Button4);
    setTabOrder(Button4, GroupBox2);
    setTabOrder(GroupBox2, CB_Vektoren);
    setTabOrder(CB_Vektoren, CB_Feldlinien);
    setTabOrder(CB_Feldlinien, CB_Potlinien);
    setTabOrder(CB_Potlinien, Button2);
}

void TForm1::AlignControls()
{
    MenuBar->setGeometry(0, 0, width(), contentsMargins().top());
    const QRect client = contentsRect();
    const int w = client.width();
    const int h = client.height();
    const int top = client.top();
    StatusBar1->setGeometry(0, top + h - StatusBarHeight, w, StatusBarHeight);
    Panel1->setGeometry(0, top + h - StatusBarHeight - PanelHeight, w, PanelHeight);
    PaintBox1->setGeometry(0, top, w, std::max(0, h - StatusBarHeight - PanelHeight));
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignControls();
    FormResize();
    // The origin moved under the resting pointer.
    ShowReadoutAtPointer();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!SceneFiles->MayReplace(this)) {
        event->ignore();
        return;
    }
    FormClose();
    // The program ends with this window, and so do the dialogs.
    FPolEdit->hide();
    Form3->hide();
    event->accept();
}

void TForm1::FormCreate()
{
    // The settings and layers of a new scene: PlotMode has the vector layer only.
    scene_.CreateModel(PaintBox1->height(), PaintBox1->width());
    scene_.SetScreenRatio(PaintBox1->devicePixelRatioF());
    // Events again, after a FormClose.
    endOfRun_->Open();
    setEnabled(true);
    PaintBox1->update();
}

void TForm1::FormClose()
{
    // A drag in progress is put back first (the scene's AboutToChange).
    scene_.FreeModel();
    // The program ends: no event reaches a handler of its windows any more, which all use
    // the model.
    endOfRun_->Close({this, FPolEdit, Form3});
    setEnabled(false);
}

void TForm1::FormResize()
{
    if (Koordinatensystem->Width() == PaintBox1->width() && Koordinatensystem->Height() == PaintBox1->height())
        return;
    // The new size and layout at once, the picture for them off the GUI thread, with the lines
    // already traced: one picture per size, the newest only when they come faster.
    Koordinatensystem->Resize(PaintBox1->height(), PaintBox1->width());
    scene_.RedrawKeepingLines();
}

void TForm1::PaintBox1Paint()
{
    // At a device pixel ratio of 1 the exact picture itself; otherwise the same picture in the
    // screen's device pixels, drawn with the raster off the GUI thread: a paint draws nothing.
    // A picture smaller than the area (the window has grown, its picture is on the way) leaves
    // white around it.
    QPainter painter(PaintBox1);
    const QImage picture = scene_.ShownPicture(PaintBox1->devicePixelRatioF());
    painter.drawImage(0, 0, picture);
    const QSizeF shown = picture.deviceIndependentSize();
    if (shown.width() < PaintBox1->width())
        painter.fillRect(QRectF(shown.width(), 0, PaintBox1->width() - shown.width(), PaintBox1->height()), Qt::white);
    if (shown.height() < PaintBox1->height())
        painter.fillRect(QRectF(0, shown.height(), shown.width(), PaintBox1->height() - shown.height()), Qt::white);
    PaintMotionOverlay(painter, *Koordinatensystem, *Motion);
}

void TForm1::PaintBox1MouseMove(int x, int y)
{
    TPos point;
    point.X = Koordinatensystem->PixelToX(x);
    point.Y = Koordinatensystem->PixelToY(y);
    const TReadout reading = ReadoutAt(*VecCalc, point);
    readoutDue_ = false;

    // Each label keeps clear of what stands right of it: Label1 of Label4, which shares its
    // row and moves left into the room a short Ex leaves, the others of the group's frame line.
    const int groupEnd = GroupBox1->width() - GroupBox1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const ReadoutRow firstRow{Label1->x(), PotentialReadoutLeft, groupEnd, ReadoutGap};
    ShowReadoutRow(firstRow, Label1, tr("Ex: ") + FormatReadout(reading.Ex, 10), Label4,
                   tr("Potential: ") + FormatReadout(reading.Potential, 6));
    SetCaption(Label2, tr("Ey: ") + FormatReadout(reading.Ey, 10), groupEnd - Label2->x());
    SetCaption(Label3, tr("EBetrag: ") + FormatReadout(reading.Strength, 10),
               groupEnd - Label3->x());
}

void TForm1::Button1Click()
{
    // A place that is taken already is passed over; the scene is redrawn all the same.
    scene_.AddPoles({{1, 1, 0, 1}, {-2, 1, 0, -1}}, tr("Beispiel"));
}

void TForm1::Button4Click()
{
    ShowToFront(FPolEdit);
}

void TForm1::Button2Click()
{
    ShowToFront(Form3);
}

void TForm1::CB_VektorenClick()
{
    // The boxes set their three layers; the others, which the menus switch, stay.
    uint8_t mode = scene_.Layers() & ~(PlotVectors | PlotFieldLines | PlotEquipotentials);
    if (CB_Vektoren->isChecked())
        mode |= PlotVectors;
    if (CB_Feldlinien->isChecked())
        mode |= PlotFieldLines;
    if (CB_Potlinien->isChecked())
        mode |= PlotEquipotentials;
    scene_.SetLayers(mode);
}

void TForm1::EditPol(int32_t index)
{
    Button4Click();
    FPolEdit->SelectPol(index);
}

void TForm1::UpdateScene()
{
    scene_.Redraw();
}

void TForm1::ShowTitle()
{
    const QString file = scene_.FileName();
    const bool modified = scene_.Modified();
    // Qt shows "[*]" as "*" while the window is modified and drops it otherwise; at rest
    // without a file the title is the plain "Kelmora".
    if (file.isEmpty())
        setWindowTitle(modified ? QStringLiteral("Kelmora[*]") : QStringLiteral("Kelmora"));
    else
        setWindowTitle(QFileInfo(file).fileName() + QStringLiteral("[*] – Kelmora"));
    setWindowModified(modified);
}

void TForm1::ShowScene()
{
    PaintBox1->update();
    const uint8_t mode = scene_.Layers();
    CB_Vektoren->setChecked((mode & PlotVectors) != 0);
    CB_Feldlinien->setChecked((mode & PlotFieldLines) != 0);
    CB_Potlinien->setChecked((mode & PlotEquipotentials) != 0);
    // A tool's drag changes the scene before the pointer's move reaches the picture, which
    // then shows the read-out at the new place; only a change without such a move shows it here.
    if (ToolMouse->Dragging())
        ShowReadoutAfterThisEvent();
    else
        ShowReadoutAtPointer();
    ShowDragStatus();
    emit SceneChanged();
}

void TForm1::ShowReadoutAtPointer()
{
    if (const std::optional<QPoint> at = PoleDrag->Pointer().Position())
        PaintBox1MouseMove(at->x(), at->y());
}

void TForm1::FollowPointer(int x, int y)
{
    if (!PoleDrag->FramePending()) {
        PaintBox1MouseMove(x, y);
        return;
    }
    // Queued after the frame: it runs once the frame is done, and shows the read-out only if
    // the frame's change did not.
    ShowReadoutAfterThisEvent();
}

void TForm1::ShowReadoutAfterThisEvent()
{
    if (!readoutDue_) {
        readoutDue_ = true;
        QMetaObject::invokeMethod(this, &TForm1::ShowDueReadout, Qt::QueuedConnection);
    }
}

void TForm1::ShowDueReadout()
{
    if (!readoutDue_)
        return;
    readoutDue_ = false;
    ShowReadoutAtPointer();
}

void TForm1::ShowEmptyReadout()
{
    for (QLabel* label : {Label1, Label2, Label3, Label4})
        label->setToolTip(QString());
    SetCaption(Label1, tr("Ex:"));
    SetCaption(Label2, tr("Ey: "));
    SetCaption(Label3, tr("Ebetrag: "));
    Label4->move(PotentialReadoutLeft, Label4->y());
    SetCaption(Label4, tr("Potential:"));
}

void TForm1::ShowDragStatus()
{
    const TPol* pole = PoleDrag->DraggedPol();
    if (pole == nullptr) {
        StatusPanel1->setText(tr("Bereit"));
        StatusPanel1->setFixedWidth(StatusPanelWidth);
        return;
    }
    const QString text = PolEntryText(*pole);
    StatusPanel1->setText(text);
    // Wide enough for the text, growing only during one drag so that the panel beside it
    // does not jump back and forth with the digits.
    StatusPanel1->setFixedWidth(std::max(StatusPanel1->width(), StatusPanel1->sizeHint().width() + ReadoutGap));
}

void TForm1::ShowPicture()
{
    PaintBox1->update();
    ShowPotentialStep();
}

void TForm1::ShowPotentialStep()
{
    const Extended step = Koordinatensystem->PotentialStep;
    const bool shown = (Koordinatensystem->PlotMode & PlotEquipotentials) != 0 && step > 0;
    StatusPanel2->setText(shown ? tr("ΔV = %1 V").arg(FormatNiceStep(step)) : QString());
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        ShowReadoutAtPointer();
        ShowDragStatus();
        ShowPotentialStep();
    }
    QWidget::changeEvent(event);
}

void TForm1::RetranslateUi()
{
    Button1->setText(tr("Beispiel"));
    Button4->setText(tr("Pol Editor"));
    GroupBox2->setTitle(tr("Plot Mode"));
    CB_Vektoren->setText(tr("Vektoren"));
    CB_Feldlinien->setText(tr("Feldlinien"));
    CB_Potlinien->setText(tr("Äquipotentiallinien"));
    Button2->setText(tr("Settings"));
    ShowEmptyReadout();
}
