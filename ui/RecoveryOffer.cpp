/*
 * Goes through the recovery files left behind in a folder and settles each one with a modal
 * question before the next is read. A file is removed only after its scene has been restored or
 * the user has discarded it; on the other paths it stays.
 */
#include "ui/RecoveryOffer.h"

#include "platform/Dialogs.h"
#include "scene/SceneData.h"
#include "ui/SceneFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

void OfferRecoveries(TSceneFiles& files, QWidget* owner, const QString& folder)
{
    for (TStaleRecovery& stale : ClaimStaleRecoveries(folder)) {
        TSceneData data;
        QString fileName;
        QString error;
        if (!stale.Read(data, fileName, error)) {
            ShowMessage(error, owner);
            continue;
        }
        // A scene that was never saved has an empty file name; otherwise the question shows the
        // name without its folder.
        const QString name = fileName.isEmpty() ? QCoreApplication::translate("SceneFiles", "Unbenannt")
                                                : QFileInfo(fileName).fileName();
        const QString question = QCoreApplication::translate(
                                     "Recovery", "Kelmora wurde nicht ordnungsgemäß beendet. Die nicht gespeicherten Änderungen an „%1“ "
                                                 "wiederherstellen?")
                                     .arg(name);
        switch (AskRestore(question, owner)) {
        case TRestoreAnswer::Restore:
            // Restore can return false; removing the file then would lose the changes it holds.
            if (files.Restore(data, fileName, owner))
                stale.Remove();
            break;
        case TRestoreAnswer::Discard:
            stale.Remove();
            break;
        case TRestoreAnswer::Later:
            break;
        }
    }
}
