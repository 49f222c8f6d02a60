/*
 * Makes the ready scenes' actions and puts them, after the file actions, into the picture's menu
 * as sections whose entries are added by callbacks.
 */
#include "ui/SceneFileMenu.h"

#include "ui/Language.h"
#include "ui/PictureMenu.h"
#include "ui/SceneFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

std::vector<QAction*> MakeReadySceneActions(TSceneFiles& files, QWidget* owner)
{
    std::vector<QAction*> actions;
    for (const TReadyScene& ready : ReadyScenes()) {
        auto* action = new QAction(owner);
        // Taken before the push_back, so it is this scene's place in ReadyScenes(), from which the
        // label is read whenever the text is set.
        const size_t index = actions.size();
        KeepTranslated(*action, [action, index] { action->setText(ReadyScenes()[index].label); });
        // The lambda holds its own copy of the scene; the connection ends with files.
        QObject::connect(action, &QAction::triggered, &files,
                         [&files, owner, ready] { files.OpenReadyScene(ready, owner); });
        actions.push_back(action);
    }
    return actions;
}

void AddSceneFileEntries(TPictureMenu& menu, const TSceneFileActions& actions,
                         const std::vector<QAction*>& readyScenes)
{
    menu.AddSection([actions](QMenu& m, QPoint) {
        m.addActions({actions.New, actions.Open, actions.Save, actions.SaveAs});
    });
    // The list is copied, but the actions stay their owner's and must outlive the menu's use of
    // them.
    menu.AddSection([readyScenes](QMenu& m, QPoint) {
        QMenu* examples = m.addMenu(QCoreApplication::translate("SceneFileMenu", "Beispiele"));
        examples->setObjectName(QStringLiteral("ReadySceneMenu"));
        for (QAction* ready : readyScenes)
            examples->addAction(ready);
    });
}
