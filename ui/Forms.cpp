#include "ui/Forms.h"

#include "platform/Application.h"
#include "ui/Main.h"
#include "ui/PoleDrag.h"
#include "ui/PolEdit.h"
#include "ui/SettingsWindow.h"
#include "ui/UndoShortcuts.h"

#include <QApplication>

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
    Form1 = new TForm1;
    FPolEdit = new TFPolEdit;
    Form3 = new TForm3;
    // The editor's list follows every change of the scene, and its keys undo and redo too.
    QObject::connect(Form1, &TForm1::SceneChanged, FPolEdit, &TFPolEdit::PolesChanged);
    AddUndoShortcuts(*FPolEdit, *Form1->UndoStack, [] { Form1->PoleDrag->Cancel(); });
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
}
