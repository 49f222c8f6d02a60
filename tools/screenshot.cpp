// Renders the main window with the example poles and their field lines into a PNG file,
// with the equipotential lines too when asked.
// Usage: kelmora_screenshot [output.png [equipotentials]]   (default docs/screenshot.png)

#include "platform/Application.h"
#include "ui/Forms.h"
#include "ui/Main.h"

#include <QCheckBox>
#include <QPushButton>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshot.png");
    const bool equipotentials = argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("equipotentials");

    CreateForms();
    Form1->show();
    QCoreApplication::processEvents();
    Form1->Button1->click();
    Form1->CB_Feldlinien->click();
    if (equipotentials)
        Form1->CB_Potlinien->click();
    // The picture is drawn off the GUI thread: the window shows it once it is complete.
    WaitForExactPicture(-1);

    const bool saved = Form1->grab().save(output, "PNG");
    DestroyForms();
    if (!saved) {
        std::fprintf(stderr, "kelmora_screenshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
