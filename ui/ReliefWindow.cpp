#include "ui/ReliefWindow.h"

#include "platform/Dialogs.h"
#include "platform/ScreenPlacement.h"
#include "platform/files/AtomicWrite.h"
#include "plot/PictureExport.h"
#include "ui/Language.h"
#include "ui/OpenGLCheck.h"
#include "ui/ReliefAxes.h"
#include "ui/ReliefFollower.h"
#include "ui/ReliefInput.h"
#include "ui/ReliefSurface.h"

#include <Q3DCamera>
#include <Q3DScene>
#include <Q3DSurface>
#include <Q3DTheme>
#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QCustom3DItem>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSurface3DSeries>
#include <QVBoxLayout>
#include <QValue3DAxis>

#include <algorithm>
#include <memory>

namespace {

constexpr Q3DCamera::CameraPreset FirstView = Q3DCamera::CameraPresetIsometricRightHigh;
// The markers' radius, as a share of the graph's size.
constexpr float MarkerSize = 0.06f;
const QColor PositiveColor(0xFF, 0x00, 0x00); // as the poles in the picture
const QColor NegativeColor(0x00, 0x00, 0xFF);

QImage Plain(const QColor& color)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Beside the window it belongs to, on the side of the screen with more room, and no wider
// than that room (down to MinimumWidth), so that both can be watched at once; on the screen.
constexpr int MinimumWidth = 400;

void PlaceBeside(QWidget& window, const QWidget& owner)
{
    const QRect frame = owner.frameGeometry();
    const QMargins margins = FrameMargins(owner); // the relief's own frame is not known yet
    const QRect available = owner.screen()->availableGeometry();
    const int right = available.right() - frame.right();
    const int left = frame.left() - available.left();
    const int room = std::max(left, right) - margins.left() - margins.right();
    const int width = std::clamp(room, MinimumWidth, window.width());
    // As much lower as narrower: the graph fills the width of its view.
    window.resize(width, window.height() * width / window.width());
    window.move(right >= left ? frame.right() + 1 : frame.left() - width - margins.left() - margins.right(), frame.top());
    KeepOnScreen(window);
}

void SetRange(QValue3DAxis& axis, Extended low, Extended high)
{
    const float lowF = GraphValue(low);
    const float highF = GraphValue(high);
    if (highF > lowF)
        axis.setRange(lowF, highF);
    else
        axis.setRange(lowF - 1, lowF + 1);
}

} // namespace

TReliefWindow::TReliefWindow(TScene& scene, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ReliefWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    graph_ = new Q3DSurface;
    graph_->setActiveInputHandler(new TReliefInput(graph_));
    graph_->setSelectionMode(QAbstract3DGraph::SelectionNone);
    graph_->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    graph_->activeTheme()->setType(Q3DTheme::ThemeQt);
    // Much of the light from all around, so that the colours stay near those of the map, and
    // little shine: a white highlight would read as φ = 0.
    graph_->activeTheme()->setAmbientLightStrength(0.8f);
    graph_->activeTheme()->setLightStrength(0.4f);
    QFont font = graph_->activeTheme()->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    graph_->activeTheme()->setFont(font);
    for (QValue3DAxis* axis : {graph_->axisX(), graph_->axisY(), graph_->axisZ()}) {
        axis->setTitleVisible(true);
        axis->setFormatter(new TReliefAxisFormatter);
        // Labels and titles turned towards the viewer, so that they stay readable from every side.
        axis->setLabelAutoRotation(90);
        axis->setTitleFixed(false);
    }
    series_ = new QSurface3DSeries;
    series_->setDrawMode(QSurface3DSeries::DrawSurface);
    series_->setFlatShadingEnabled(false);
    graph_->addSeries(series_);
    view_ = QWidget::createWindowContainer(graph_, this);
    view_->setObjectName(QStringLiteral("ReliefView"));
    view_->setMinimumSize(320, 240);
    view_->setFocusPolicy(Qt::StrongFocus);

    resetButton_ = new QPushButton(this);
    resetButton_->setObjectName(QStringLiteral("ResetViewButton"));
    connect(resetButton_, &QPushButton::clicked, this, &TReliefWindow::ResetView);
    saveButton_ = new QPushButton(this);
    saveButton_->setObjectName(QStringLiteral("SaveImageButton"));
    connect(saveButton_, &QPushButton::clicked, this, &TReliefWindow::SaveImage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(resetButton_);
    buttons->addWidget(saveButton_);
    layout->addLayout(buttons);
    RetranslateUi();
    resize(720, 600);
    ResetView();

    follower_ = new TReliefFollower(scene, *series_, this);
    connect(follower_, &TReliefFollower::Updated, this, &TReliefWindow::ShowRelief);
}

void TReliefWindow::ShowRelief()
{
    const TReliefGrid& grid = follower_->Grid();
    SetRange(*graph_->axisX(), grid.Left, grid.Right);
    SetRange(*graph_->axisZ(), grid.Bottom, grid.Top);
    SetRange(*graph_->axisY(), -grid.Clip, grid.Clip);
    // The region in its true proportions.
    if (grid.Top > grid.Bottom)
        graph_->setHorizontalAspectRatio(static_cast<qreal>((grid.Right - grid.Left) / (grid.Top - grid.Bottom)));
    ShowMarkers();
}

void TReliefWindow::ShowMarkers()
{
    // Balls of each colour are made as needed and then kept, hidden while not needed. The graph
    // loses a texture set on a ball added since its last frame (the ball is drawn black), and
    // a ball that took the place of a removed one in the same update was seen drawn in the
    // removed one's colour. So a ball gets its texture before it is added, never changes its
    // colour and never leaves the graph; a pole that changes its sign takes a ball of the other
    // colour.
    size_t shown[2] = {0, 0};
    for (const TReliefMarker& marker : follower_->Markers()) {
        std::vector<QCustom3DItem*>& balls = marker.Positive ? positiveBalls_ : negativeBalls_;
        size_t& next = shown[marker.Positive ? 1 : 0];
        if (next == balls.size()) {
            auto* ball = new QCustom3DItem;
            ball->setMeshFile(QStringLiteral(":/relief/PoleMarker.obj"));
            ball->setScaling(QVector3D(MarkerSize, MarkerSize, MarkerSize));
            ball->setShadowCasting(false);
            ball->setTextureImage(Plain(marker.Positive ? PositiveColor : NegativeColor));
            graph_->addCustomItem(ball);
            balls.push_back(ball);
        }
        QCustom3DItem* ball = balls[next++];
        ball->setPosition(QVector3D(GraphValue(marker.X), GraphValue(marker.Height), GraphValue(marker.Y)));
        ball->setVisible(true);
    }
    for (size_t i = shown[1]; i < positiveBalls_.size(); ++i)
        positiveBalls_[i]->setVisible(false);
    for (size_t i = shown[0]; i < negativeBalls_.size(); ++i)
        negativeBalls_[i]->setVisible(false);
}

void TReliefWindow::ResetView()
{
    Q3DCamera* camera = graph_->scene()->activeCamera();
    camera->setCameraPreset(FirstView);
    camera->setZoomLevel(100);
    camera->setTarget(QVector3D(0, 0, 0));
}

bool TReliefWindow::SaveImageTo(const QString& fileName, QString& error) const
{
    if (QFileInfo(fileName).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0) {
        error = ExportFailureText(fileName, tr("Möglich ist nur .png."));
        return false;
    }
    const QSize size = (QSizeF(view_->size()) * view_->devicePixelRatioF()).toSize();
    const QImage image = graph_->renderToImage(4, size.expandedTo(QSize(1, 1)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString reason;
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        error = ExportFailureText(fileName, tr("Das PNG-Bild ließ sich nicht erzeugen."));
        return false;
    }
    if (!WriteFileAtomically(fileName, bytes, reason)) {
        error = ExportFailureText(fileName, reason);
        return false;
    }
    return true;
}

void TReliefWindow::SaveImage()
{
    const QString path = AskFileName(TFileDialogKind::Save, this, tr("Bild speichern"), QString(),
                                     tr("PNG-Bild (*.png)"), QStringLiteral("png"));
    if (path.isEmpty())
        return;
    QString error;
    if (!SaveImageTo(path, error))
        ShowMessage(error, this);
}

void TReliefWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TReliefWindow::RetranslateUi()
{
    setWindowTitle(tr("Potentialgebirge"));
    graph_->axisX()->setTitle(tr("x in m"));
    graph_->axisZ()->setTitle(tr("y in m"));
    graph_->axisY()->setTitle(tr("φ in V"));
    resetButton_->setText(tr("Ansicht zurücksetzen"));
    saveButton_->setText(tr("Bild speichern…"));
}

QString NoOpenGLText()
{
    return QCoreApplication::translate("TReliefWindow", "Das Potentialgebirge braucht OpenGL, das auf diesem Bildschirm nicht zur Verfügung steht.");
}

QAction* MakeReliefAction(TScene& scene, QWidget* owner)
{
    auto* action = new QAction(owner);
    action->setObjectName(QStringLiteral("ReliefAction"));
    KeepTranslated(*action, [action] { action->setText(QCoreApplication::translate("TReliefWindow", "Potentialgebirge…")); });
    auto window = std::make_shared<QPointer<TReliefWindow>>();
    QObject::connect(action, &QAction::triggered, owner, [&scene, owner, window] {
        if (!OpenGLAvailable()) {
            ShowMessage(NoOpenGLText(), owner);
            return;
        }
        if (window->isNull()) {
            *window = new TReliefWindow(scene, owner);
            // A display may give a context to the test above and none to the graph.
            if (!(*window)->Graph()->hasContext()) {
                delete window->data();
                ShowMessage(NoOpenGLText(), owner);
                return;
            }
            PlaceBeside(**window, *owner->window());
        }
        (*window)->show();
        (*window)->raise();
        (*window)->activateWindow();
    });
    return action;
}
