#include "ui/Forms.h"

#include "platform/Application.h"
#include "scene/Scene.h"
#include "ui/Main.h"
#include "ui/PolEdit.h"
#include "ui/RememberedState.h"
#include "ui/SceneFiles.h"
#include "ui/SettingsWindow.h"
#include "ui/UndoShortcuts.h"

#include <QApplication>

namespace {

// The scene the three forms are handed; it outlives them.
TScene* FormsScene = nullptr;
// What the run remembers from the runs before and for the next ones.
TRememberedState* FormsMemory = nullptr;

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

void CreateForms()
{
    SetApplicationTitle(QStringLiteral("Kelmora Simulator"));
    // The desktop matches the running program to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelmora.Simulator"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallFontSubstitutes();
    FormsMemory = new TRememberedState;
    FormsScene = new TScene;
    Form1 = new TForm1(*FormsScene);
    FPolEdit = new TFPolEdit(*FormsScene);
    Form3 = new TForm3(*FormsScene);
    // The editor's keys undo and redo too, and work on the scene's file.
    AddUndoShortcuts(*FPolEdit, *FormsScene);
    AddSceneFileShortcuts(*FPolEdit, *Form1->SceneFiles);
    // Only the main window keeps the program running: closing it ends the event loop even
    // while a dialog is open.
    FPolEdit->setAttribute(Qt::WA_QuitOnClose, false);
    Form3->setAttribute(Qt::WA_QuitOnClose, false);
}

void DestroyForms()
{
    if (Form1 != nullptr)
        Form1->FormClose();
    delete Form3;
    Form3 = nullptr;
    delete FPolEdit;
    FPolEdit = nullptr;
    delete Form1;
    Form1 = nullptr;
    delete FormsScene;
    FormsScene = nullptr;
    delete FormsMemory;
    FormsMemory = nullptr;
}

bool WaitForExactPicture(int timeoutMs)
{
    if (FormsScene == nullptr)
        return true;
    // What the events waiting now ask for (a drag's frame, say), then its picture.
    QCoreApplication::processEvents();
    const bool shown = FormsScene->WaitForPicture(timeoutMs);
    // The paint that the new picture asked for.
    QCoreApplication::processEvents();
    return shown;
}
