// The program as main runs it, with a scene changed as a user would change it, for the tests
// that end it from outside. Usage: recovery_child EXPECTED [SCENE] [--unchanged]
// Opens SCENE if given, adds the example pair and turns on the field lines (unless
// --unchanged), saves what the scene then holds to EXPECTED, prints "ready" and runs the event
// loop until something ends it.

#include "platform/Application.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "scene/SceneRecovery.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/SceneFiles.h"
#include "ui/SessionEnd.h"

#include <QCheckBox>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    const bool unchanged = arguments.contains(QStringLiteral("--unchanged"));
    CreateForms();
    EndCleanlyOnSessionEnd(*SceneRecovery());
    Form1->show();
    if (arguments.size() > 2 && !arguments[2].startsWith(QStringLiteral("--")))
        Form1->SceneFiles->OpenFile(arguments[2], Form1);
    if (!unchanged) {
        Form1->Button1->click();
        Form1->CB_Feldlinien->click();
    }
    QString error;
    if (!SaveSceneFile(arguments[1], Form1->Scene().Data(), error))
        return 3;
    std::puts("ready");
    std::fflush(stdout);
    const int exitCode = application.exec();
    DestroyForms();
    return exitCode;
}
