#include "ui/Forms.h"

#include "platform/Application.h"
#include "platform/OutsideDestroy.h"
#include "scene/RecoveryFile.h"
#include "scene/Scene.h"
#include "scene/SceneRecovery.h"
#include "ui/Main.h"
#include "ui/PolEdit.h"
#include "ui/PoleDrag.h"
#include "ui/RememberedState.h"
#include "ui/SceneFiles.h"
#include "ui/SettingsWindow.h"
#include "ui/UndoShortcuts.h"

#include <QApplication>

#include <memory>

namespace {

// The scene the three forms are handed; it outlives them.
TScene* FormsScene = nullptr;
// Keeps a changed scene for the next start.
TSceneRecovery* FormsRecovery = nullptr;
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
    // Destroyed from outside, it ends the run as closing it does.
    CloseWhenDestroyedFromOutside(*Form1);
    FPolEdit = new TFPolEdit(*FormsScene);
    Form3 = new TForm3(*FormsScene);
    // The editor's keys undo and redo too, and work on the scene's file.
    AddUndoShortcuts(*FPolEdit, *FormsScene);
    AddSceneFileShortcuts(*FPolEdit, *Form1->SceneFiles);
    FormsRecovery = new TSceneRecovery(*FormsScene, std::make_unique<TRecoveryFile>());
    // Never the half of a drag.
    // The recovery outlives the main window at the program's end.
    FormsRecovery->SetBusy([] { return Form1 != nullptr && Form1->PoleDrag->Dragging(); });
    // Only the main window keeps the program running: closing it ends the event loop even
    // while a dialog is open.
    FPolEdit->setAttribute(Qt::WA_QuitOnClose, false);
    Form3->setAttribute(Qt::WA_QuitOnClose, false);
}

TSceneRecovery* SceneRecovery()
{
    return FormsRecovery;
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
    // A clean end: the recovery file goes, unless the session's end keeps it.
    delete FormsRecovery;
    FormsRecovery = nullptr;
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
