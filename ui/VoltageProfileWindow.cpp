/*
 * Plots the potential and the field strength along one voltmeter of the scene and exports the plot
 * as a picture. Each change of the scene runs one update, which first finds the voltmeter in the
 * tool list again, then samples the field along it, replaces the points of both curves and fits
 * the axes. The voltmeter's index, its last known values and the last list length are kept between
 * updates, because the index alone does not survive insertions and deletions. Export renders the
 * chart view as it stands, at its current size, into memory before a file is written.
 */
#include "ui/VoltageProfileWindow.h"

#include "field/VoltageProfile.h"
#include "platform/Dialogs.h"
#include "platform/files/AtomicWrite.h"
#include "plot/MeasureLayer.h"
#include "plot/PictureExport.h"
#include "scene/Scene.h"
#include "scene/ToolCommands.h"
#include "ui/ToolEditing.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QColor PotentialColor(0x00, 0x64, 0x00); // as the labelled levels
const QColor StrengthColor(0x00, 0x00, 0xFF);

// The axis over the finite values, a little wider than they are; [0, 1] without any.
void FitAxis(QValueAxis& axis, const QList<QPointF>& points)
{
    // The limits start inverted, so an empty list ends with high below low and gets the fallback
    // range.
    double low = INFINITY, high = -INFINITY;
    for (const QPointF& p : points) {
        // The order of the arguments matters: with a NaN as the second one, std::min and std::max
        // return the first, so the limit stays as it was.
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    if (!(high >= low)) {
        axis.setRange(0, 1);
        return;
    }
    // Values from 2 to 12 get a margin of 0.5, so 1.5 to 12.5 before rounding to nice numbers. A
    // constant curve at 200 gets 190 to 210, and one at 0 still gets 1e-30, because a range of
    // zero width could not be drawn.
    const double margin = high > low ? (high - low) * 0.05 : std::max(std::fabs(high) * 0.05, 1e-30);
    axis.setRange(low - margin, high + margin);
    axis.applyNiceNumbers();
}

} // namespace

TVoltageProfileWindow::TVoltageProfileWindow(TScene& scene, size_t index, QWidget* parent)
    : QWidget(parent, Qt::Window), scene_(scene), index_(index)
{
    setObjectName(QStringLiteral("VoltageProfileWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    const TMeasureTools tools = CurrentTools();
    // The count and the values are what FindVoltmeter compares with, so they are set before the
    // first Update below.
    voltmeters_ = tools.Voltmeters.size();
    if (index_ < voltmeters_)
        voltmeter_ = tools.Voltmeters[index_];
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    potential_ = new QLineSeries(chart_);
    potential_->setColor(PotentialColor);
    strength_ = new QLineSeries(chart_);
    strength_->setColor(StrengthColor);
    chart_->addSeries(potential_);
    chart_->addSeries(strength_);
    sAxis_ = new QValueAxis(chart_);
    potentialAxis_ = new QValueAxis(chart_);
    potentialAxis_->setLabelsColor(PotentialColor);
    strengthAxis_ = new QValueAxis(chart_);
    strengthAxis_->setLabelsColor(StrengthColor);
    chart_->addAxis(sAxis_, Qt::AlignBottom);
    chart_->addAxis(potentialAxis_, Qt::AlignLeft);
    chart_->addAxis(strengthAxis_, Qt::AlignRight);
    // A series can be attached only to an axis of the same chart, so this follows addSeries and
    // addAxis. Sharing sAxis_ puts equal s of both curves at the same horizontal place, while each
    // keeps its own vertical scale.
    potential_->attachAxis(sAxis_);
    potential_->attachAxis(potentialAxis_);
    strength_->attachAxis(sAxis_);
    strength_->attachAxis(strengthAxis_);

    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    exportButton_ = new QPushButton(this);
    exportButton_->setObjectName(QStringLiteral("ExportButton"));
    connect(exportButton_, &QPushButton::clicked, this, &TVoltageProfileWindow::Export);
    // Writes to the series, axes and button, so all of them must exist by now.
    RetranslateUi();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportButton_);
    layout->addLayout(buttons);
    resize(640, 420);
    connect(&scene_, &TScene::Changed, this, &TVoltageProfileWindow::Update);
    Update();
}

// With an unchanged count the index still holds, and the values may have been edited. With another
// count the voltmeter is searched by its old values: if it was at index 2 of 3 and the first one
// is deleted, it is found at index 1. Among equal voltmeters the first one is taken.
bool TVoltageProfileWindow::FindVoltmeter(const TMeasureTools& tools)
{
    if (tools.Voltmeters.size() != voltmeters_) {
        const auto same = std::find_if(tools.Voltmeters.begin(), tools.Voltmeters.end(), [this](const TVoltmeter& v) {
            return v.A.X == voltmeter_.A.X && v.A.Y == voltmeter_.A.Y && v.B.X == voltmeter_.B.X
                   && v.B.Y == voltmeter_.B.Y && v.Charge == voltmeter_.Charge;
        });
        if (same == tools.Voltmeters.end())
            return false;
        index_ = size_t(same - tools.Voltmeters.begin());
    }
    if (index_ >= tools.Voltmeters.size())
        return false;
    // Remembers the edited values too, so that a later search by value looks for the current ones.
    voltmeter_ = tools.Voltmeters[index_];
    voltmeters_ = tools.Voltmeters.size();
    return true;
}

void TVoltageProfileWindow::Update()
{
    const TMeasureTools tools = CurrentTools();
    if (!FindVoltmeter(tools)) {
        // The index is no longer valid here, so the update must end without touching the list.
        close();
        return;
    }
    const std::vector<TProfileSample> samples = VoltageProfile(CurrentPoles(), tools.Voltmeters[index_]);
    QList<QPointF> potential, strength;
    potential.reserve(static_cast<qsizetype>(samples.size()));
    strength.reserve(static_cast<qsizetype>(samples.size()));
    // A chart draws no line through a value that is not a number: the points on a pole are left out.
    for (const TProfileSample& s : samples) {
        // Each quantity is tested by itself, so a sample with only one finite value still adds a
        // point to that curve.
        if (std::isfinite(s.Potential))
            potential.append({double(s.S), double(s.Potential)});
        if (std::isfinite(s.Strength))
            strength.append({double(s.S), double(s.Strength)});
    }
    potential_->replace(potential);
    strength_->replace(strength);
    // The last sample's S is the end of the axis. The lower bound of 1e-30 keeps the range from
    // being empty when A and B coincide.
    sAxis_->setRange(0, samples.empty() ? 1 : std::max(double(samples.back().S), 1e-30));
    FitAxis(*potentialAxis_, potential);
    FitAxis(*strengthAxis_, strength);
}

// The suffix is compared in lower case, so "plot.PNG" works as well. On success error is left as
// it was.
bool TVoltageProfileWindow::ExportTo(const QString& fileName, QString& error) const
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QSize size = view_->size();
    QByteArray bytes;
    if (suffix == QLatin1String("png")) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is filled before anything is painted on it.
        image.fill(Qt::white);
        QPainter painter(&image);
        view_->render(&painter);
        // Painting has to be finished before the image is encoded.
        painter.end();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    } else if (suffix == QLatin1String("svg")) {
        QBuffer buffer(&bytes);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        // One unit of the drawing equals one pixel of the view, so the SVG keeps the proportions
        // seen in the window.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(tr("Verlauf von A nach B"));
        QPainter painter(&svg);
        view_->render(&painter);
        // The generator completes the document when the painter ends; before that, bytes does not
        // hold the whole picture.
        painter.end();
    } else {
        error = ExportFailureText(fileName, tr("Möglich sind .png und .svg."));
        return false;
    }
    QString reason;
    // Empty bytes mean that nothing was rendered or encoded; the file is then not touched.
    if (bytes.isEmpty() || !WriteFileAtomically(fileName, bytes, reason)) {
        error = ExportFailureText(fileName, reason);
        return false;
    }
    return true;
}

void TVoltageProfileWindow::Export()
{
    const QString path = AskFileName(TFileDialogKind::Save, this, tr("Verlauf exportieren"), QString(),
                                     tr("PNG-Bild (*.png);;SVG-Grafik (*.svg)"), QStringLiteral("png"));
    if (path.isEmpty())
        return;
    QString error;
    if (!ExportTo(path, error))
        ShowMessage(error, this);
}

void TVoltageProfileWindow::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed. Only the texts are set again;
    // the points and ranges stay.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TVoltageProfileWindow::RetranslateUi()
{
    setWindowTitle(tr("Verlauf von A nach B"));
    potential_->setName(tr("φ in V"));
    strength_->setName(tr("|E| in V/m"));
    sAxis_->setTitleText(tr("s in m"));
    potentialAxis_->setTitleText(tr("φ in V"));
    strengthAxis_->setTitleText(tr("|E| in V/m"));
    exportButton_->setText(tr("Exportieren…"));
}

// The index is checked before the window is built. The window deletes itself on closing, also when
// an update closes it, so a caller must not use the returned pointer after that.
TVoltageProfileWindow* OpenVoltageProfile(TScene& scene, size_t index, QWidget* parent)
{
    if (index >= CurrentTools().Voltmeters.size())
        return nullptr;
    auto* window = new TVoltageProfileWindow(scene, index, parent);
    // Over the middle of the window it belongs to, not wherever the platform puts new windows.
    if (parent != nullptr)
        window->move(parent->window()->frameGeometry().center() - window->rect().center());
    // Shown only after the move, so that it does not appear elsewhere first. With the parent's
    // centre at (800, 500) and a size of 640 by 420, its corner lies at (481, 291).
    window->show();
    return window;
}
