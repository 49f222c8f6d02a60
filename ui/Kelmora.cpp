#include "platform/Application.h"
#include "ui/CommandLine.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/SceneFiles.h"

#include <cstdio>
#include <memory>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')), stream);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt aborts with a toolkit message when it cannot reach a display; say it plainly instead.
    if (!GraphicalDisplayAvailable(argc, argv)) {
        std::fputs("Kelmora Simulator needs a graphical display (no DISPLAY or WAYLAND_DISPLAY is set).\n",
                   stderr);
        return 1;
    }
    auto displayGuard = std::make_unique<TDisplayFailureGuard>();
    TApplication application(argc, argv);
    displayGuard.reset();
    QCoreApplication::setApplicationVersion(QStringLiteral(KELMORA_VERSION));

    const TCommandLine line = ReadCommandLine(QCoreApplication::arguments());
    switch (line.action) {
    case TCommandLine::TAction::Help:
    case TCommandLine::TAction::Version:
        Print(stdout, line.text);
        return 0;
    case TCommandLine::TAction::Error:
        Print(stderr, line.text);
        return 1;
    case TCommandLine::TAction::Run:
        break;
    }

    CreateForms();
    Form1->show();
    // A file that cannot be read is told in a message box; the run goes on with an empty scene.
    if (!line.file.isEmpty())
        Form1->SceneFiles->OpenFile(line.file, Form1);
    const int exitCode = application.exec();
    DestroyForms();
    return exitCode;
}
