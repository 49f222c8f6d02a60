#include "ui/CopyPicture.h"

#include "plot/Plots.h"
#include "ui/Main.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QWidget>

void AddCopyPictureShortcut(QWidget& window)
{
    auto* copy = new QAction(&window);
    copy->setShortcuts(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    window.addAction(copy);
    QObject::connect(copy, &QAction::triggered, &window, [] {
        if (ModelExists())
            QGuiApplication::clipboard()->setImage(Koordinatensystem->Image());
    });
}
