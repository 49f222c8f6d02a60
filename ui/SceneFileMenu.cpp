#include "ui/SceneFileMenu.h"

#include "ui/PictureMenu.h"
#include "ui/SceneFiles.h"

#include <QCoreApplication>
#include <QAction>
#include <QMenu>

void AddSceneFileEntries(TPictureMenu& menu, const TSceneFileActions& actions, TSceneFiles& files,
                         QWidget* owner)
{
    menu.AddSection([actions](QMenu& m, QPoint) {
        m.addActions({actions.New, actions.Open, actions.Save, actions.SaveAs});
    });
    menu.AddSection([&files, owner](QMenu& m, QPoint) {
        QMenu* examples = m.addMenu(QCoreApplication::translate("SceneFileMenu", "Beispiele"));
        examples->setObjectName(QStringLiteral("ReadySceneMenu"));
        for (const TReadyScene& ready : ReadyScenes())
            QObject::connect(examples->addAction(ready.label), &QAction::triggered, &files,
                             [&files, owner, ready] { files.OpenReadyScene(ready, owner); });
    });
}
