#include "platform/Application.h"
#include "platform/files/FileNames.h"
#include "ui/CommandLine.h"
#include "ui/CommandLineExport.h"
#include "ui/Forms.h"
#include "ui/LanguageMenu.h"
#include "ui/Main.h"
#include "ui/RecoveryOffer.h"
#include "ui/SceneFiles.h"
#include "ui/SessionEnd.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')), stream);
}

const char* const NoDisplayText = QT_TRANSLATE_NOOP(
    "Kelmora", "Kelmora Simulator braucht eine grafische Anzeige (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).");

const char* const CannotOpenDisplayText = QT_TRANSLATE_NOOP("Kelmora", "Kelmora Simulator kann die grafische Anzeige %1 nicht öffnen.");

void SayNoDisplay()
{
    Print(stderr, QCoreApplication::translate("Kelmora", NoDisplayText));
}

// The arguments without loss: a file name whose bytes are no UTF-8 still names its file.
QStringList RawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << DecodeFileName(QByteArray(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    // Only the interactive run needs a display. Help, the version, an export and a command line
    // in error open no window: without a chosen platform they run offscreen, so they work
    // without a display and never connect to one.
    const QStringList arguments = RawArguments(argc, argv);
    const bool display = GraphicalDisplayAvailable(argc, argv);
    const bool offscreen = !PlatformChosen(argc, argv) && (!display || OpensNoWindow(arguments));
    if (offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!display) {
        // Qt aborts with a toolkit message when it cannot reach a display; say it plainly instead.
        Print(stderr, TranslateBeforeStart(StartLanguage(arguments), "Kelmora", NoDisplayText));
        return 1;
    }
    auto displayGuard = std::make_unique<TDisplayFailureGuard>(
        TranslateBeforeStart(StartLanguage(arguments), "Kelmora", CannotOpenDisplayText)
            .arg(qEnvironmentVariable("DISPLAY", qEnvironmentVariable("WAYLAND_DISPLAY"))));
    TApplication application(argc, argv);
    displayGuard.reset();
    QCoreApplication::setApplicationVersion(QStringLiteral(KELMORA_VERSION));
    SetLanguage(StartLanguage(arguments));

    // The application object has taken its own options out of argv.
    const TCommandLine line = ReadCommandLine(RawArguments(argc, argv));
    switch (line.action) {
    case TCommandLine::TAction::Help:
    case TCommandLine::TAction::Version:
        Print(stdout, line.text);
        return 0;
    case TCommandLine::TAction::Error:
        Print(stderr, line.text);
        return 1;
    case TCommandLine::TAction::Export: {
        QString error;
        if (!ExportScenePicture(line.file, line.exportFile, line.exportSize, error)) {
            Print(stderr, error);
            return 1;
        }
        return 0;
    }
    case TCommandLine::TAction::Run:
        break;
    }

    // A window on the offscreen platform would run unseen and never end.
    if (offscreen) {
        if (display)
            Print(stderr, QCoreApplication::translate("Kelmora", "Mit diesen Argumenten kann Kelmora Simulator kein Fenster öffnen."));
        else
            SayNoDisplay();
        return 1;
    }
    CreateForms();
    EndCleanlyOnSessionEnd(*SceneRecovery());
    Form1->show();
    // Scenes that ended programs left behind, before the file of the command line.
    OfferRecoveries(*Form1->SceneFiles, Form1);
    // A file that cannot be read is told in a message box; the run goes on with an empty scene.
    if (!line.file.isEmpty())
        Form1->SceneFiles->OpenFile(line.file, Form1);
    const int exitCode = application.exec();
    DestroyForms();
    return exitCode;
}
