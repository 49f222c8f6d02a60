/*
 * Checks before startup whether Qt can reach a display, then sets up the application object and
 * brings its errors to the user. The display queries read only the arguments and the environment,
 * so they work before a QApplication exists. The guard and its message handler share two
 * file-level variables, because Qt takes a plain function as handler.
 */
#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Translations.h"
#include "platform/base/ErrorReport.h"
#include "platform/gui/ErrorText.h"

#include <QFont>
#include <QLocale>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <exception>

void InstallFontSubstitutes()
{
    const QString family = QStringLiteral("MS Sans Serif");
    const QString substitute = QStringLiteral("Liberation Sans");
    if (!QFont::substitutes(family).contains(substitute))
        QFont::insertSubstitution(family, substitute);
}

namespace {

// The platform name Qt would pick: "-platform NAME" on the command line wins over
// QT_QPA_PLATFORM. Of a list like "wayland;xcb" the first entry counts, of "xcb:opts" the name.
QString ChosenPlatform(int argc, char** argv)
{
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // The last -platform wins, and one with no value after it is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            platform = QString::fromLocal8Bit(argv[i + 1]);
    }
    return platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
}

bool NeedsDisplayServer(const QString& platform)
{
    // "wayland" is matched as a prefix, so "wayland-egl" counts too, while "xcb" must match whole.
    return platform.isEmpty() || platform == QLatin1String("xcb")
           || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

bool GraphicalDisplayAvailable(int argc, char** argv)
{
    if (!NeedsDisplayServer(ChosenPlatform(argc, argv)))
        return true;
    // A variable set to an empty text counts as unset.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool PlatformChosen(int argc, char** argv)
{
    return !ChosenPlatform(argc, argv).isEmpty();
}

namespace {

QtMessageHandler handlerBeforeGuard = nullptr;
QByteArray guardedFailureLine;

void GuardedStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(guardedFailureLine.constData(), stderr);
        // Returning would let Qt abort. _Exit skips destructors and exit handlers, which must not
        // run on a half-built application.
        std::_Exit(1);
    }
    // The platform plugin's own complaints lead up to that failure; the line above says it.
    if (context.category != nullptr && qstrncmp(context.category, "qt.qpa", 6) == 0)
        return;
    if (handlerBeforeGuard != nullptr)
        handlerBeforeGuard(type, context, message);
}

} // namespace

TDisplayFailureGuard::TDisplayFailureGuard(const QString& failureLine)
    : previous_(qInstallMessageHandler(GuardedStartupMessage))
{
    // Only one guard may live at a time: a second would store GuardedStartupMessage here, which
    // would then call itself without end.
    handlerBeforeGuard = previous_;
    guardedFailureLine = (failureLine + QLatin1Char('\n')).toLocal8Bit();
}

TDisplayFailureGuard::~TDisplayFailureGuard()
{
    // The old handler returns first, so no message reaches the guard's handler once its pointer is
    // cleared.
    qInstallMessageHandler(previous_);
    handlerBeforeGuard = nullptr;
}

namespace {

void ShowErrorOf(const std::exception_ptr& error)
{
    ShowError(ErrorText(error));
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setStyle(QStringLiteral("Fusion"));
    InstallFontSubstitutes();
    // The program's source texts are German, and so its default language in every locale.
    InstallTranslations(QLocale(QLocale::German, QLocale::Germany), QString());
    SetErrorReporter(&ShowErrorOf);
}

TApplication::~TApplication()
{
    SetErrorReporter({});
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Without a message hook the box runs its own event loop, so notify can be entered again
        // before this call returns. The failed event then counts as not handled.
        ShowErrorOf(std::current_exception());
    }
    return false;
}
