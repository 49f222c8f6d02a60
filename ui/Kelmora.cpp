#include "platform/Application.h"
#include "ui/Forms.h"
#include "ui/Main.h"

#include <cstdio>
#include <memory>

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
    CreateForms();
    Form1->show();
    const int exitCode = application.exec();
    DestroyForms();
    return exitCode;
}
