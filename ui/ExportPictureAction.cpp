/*
 * Adds the export action to a window and carries out the export when it is triggered. The action
 * calls a TPictureExporter, which asks for a file name, waits for the current picture, writes it
 * and then remembers the folder. A cancelled dialog or a failed write ends the run before the
 * folder is stored.
 */
#include "ui/ExportPictureAction.h"

#include "platform/Dialogs.h"
#include "plot/PictureExport.h"
#include "plot/Plots.h"
#include "scene/Scene.h"
#include "ui/Controls.h"
#include "ui/Language.h"
#include "ui/RememberedState.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QWidget>

#include <cmath>

namespace {

// Built anew for each dialog, so that the names follow the current language.
QString Filter()
{
    return QCoreApplication::translate("ExportPictureAction", "PNG-Bild (*.png);;SVG-Grafik (*.svg);;PDF-Dokument (*.pdf)");
}

const QString DefaultSuffix = QStringLiteral("png");

// Asks for the file and writes the picture; remembers the folder of the last export.
class TPictureExporter : public QObject {
public:
    // As a child of the window the exporter is deleted with it. The scene and the paint area are
    // held by reference and must still exist whenever the action is triggered.
    TPictureExporter(QWidget& window, TScene& scene, const QWidget& paintArea)
        : QObject(&window), window_(window), scene_(scene), paintArea_(paintArea)
    {
    }

    void Export()
    {
        const QString path = AskFileName(TFileDialogKind::Save, &window_,
                                         QCoreApplication::translate("ExportPictureAction", "Bild exportieren"),
                                         StartFolder(), Filter(), DefaultSuffix);
        if (path.isEmpty())
            return;
        // The picture of the scene as it is, not one that a change is still waiting for.
        scene_.WaitForPicture(-1);
        QString error;
        // The global model is looked up at the time of the export, not when the action is made.
        if (!ExportShownPicture(*Koordinatensystem, path, paintArea_.devicePixelRatioF(), error)) {
            ShowMessage(error, &window_);
            return;
        }
        // Reached after a successful write only. Without a remembered state the export still
        // works, but the folder is not kept.
        if (TRememberedState* state = TRememberedState::Current())
            state->SetFolder(TRememberedState::TFolder::Export, QFileInfo(path).absolutePath());
    }

private:
    // The remembered folder wins over that of the scene's file: with none remembered, a scene file
    // in /a/b gives /a/b. If the scene has no file name either, the result is empty.
    QString StartFolder() const
    {
        const TRememberedState* state = TRememberedState::Current();
        QString folder = state != nullptr ? state->Folder(TRememberedState::TFolder::Export) : QString();
        if (!folder.isEmpty() || scene_.FileName().isEmpty())
            return folder;
        return QFileInfo(scene_.FileName()).absolutePath();
    }

    QWidget& window_;
    TScene& scene_;
    const QWidget& paintArea_;
};

} // namespace

QAction* AddExportPictureShortcut(QWidget& window, TScene& scene, const QWidget& paintArea)
{
    QAction* action = AddWindowShortcut(window, {QKeySequence(Qt::CTRL | Qt::Key_E)});
    KeepTranslated(*action, [action] {
        action->setText(QCoreApplication::translate("ExportPictureAction", "Bild exportieren…"));
    });
    action->setObjectName(QStringLiteral("ExportPictureAction"));
    auto* exporter = new TPictureExporter(window, scene, paintArea);
    // The exporter is the context object, so the connection ends when it is deleted.
    QObject::connect(action, &QAction::triggered, exporter, [exporter] { exporter->Export(); });
    return action;
}
