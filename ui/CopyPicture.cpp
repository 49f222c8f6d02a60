#include "ui/CopyPicture.h"

#include "plot/Plots.h"
#include "ui/Controls.h"
#include "ui/Main.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QWidget>

void AddCopyPictureShortcut(QWidget& window)
{
    QAction* copy = AddWindowShortcut(window, QKeySequence::keyBindings(QKeySequence::Copy));
    QObject::connect(copy, &QAction::triggered, &window, [] {
        if (ModelExists())
            QGuiApplication::clipboard()->setImage(Koordinatensystem->Image());
    });
}
