/*
 * Restarts a timer at each resize of the paint area and asks the scene for a redraw once it runs
 * out.
 */
#include "ui/RetraceAfterResize.h"

#include "plot/Plots.h"
#include "scene/Scene.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

TRetraceAfterResize::TRetraceAfterResize(QWidget* paintArea, TScene& scene, QObject* parent)
    : QObject(parent), area_(paintArea), scene_(scene), timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("RetraceTimer"));
    timer_->setSingleShot(true);
    timer_->setInterval(SettleTime);
    connect(timer_, &QTimer::timeout, this, &TRetraceAfterResize::Settled);
    area_->installEventFilter(this);
}

bool TRetraceAfterResize::eventFilter(QObject* watched, QEvent* event)
{
    // Starting a running timer begins its interval anew: resizes at 0, 100 and 200 ms give one
    // timeout, at 350 ms.
    if (watched == area_ && event->type() == QEvent::Resize)
        timer_->start();
    // The area still handles the event itself.
    return false;
}

void TRetraceAfterResize::Settled()
{
    if (Koordinatensystem->LinesOutgrown())
        scene_.Redraw();
}
