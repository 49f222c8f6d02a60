/*
 * Adds an action to the window that copies the scene's picture to the clipboard when triggered.
 * The handler first waits for the picture and then fetches it, since the reverse order could copy
 * an outdated one.
 */
#include "ui/CopyPicture.h"

#include "scene/Scene.h"
#include "ui/Controls.h"
#include "ui/Language.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QWidget>

QAction* AddCopyPictureShortcut(QWidget& window, TScene& scene)
{
    QAction* copy = AddWindowShortcut(window, QKeySequence::keyBindings(QKeySequence::Copy));
    KeepTranslated(*copy, [copy] { copy->setText(QCoreApplication::translate("CopyPicture", "Bild kopieren")); });
    copy->setObjectName(QStringLiteral("CopyPictureAction"));
    // The scene is the connection's context, so the handler is dropped when the scene is
    // destroyed.
    QObject::connect(copy, &QAction::triggered, &scene, [&window, &scene] {
        scene.WaitForPicture(-1);
        const QImage picture = scene.Picture(window.devicePixelRatioF());
        // Without a picture the clipboard keeps what it held.
        if (!picture.isNull())
            QGuiApplication::clipboard()->setImage(picture);
    });
    return copy;
}
