#include "ui/SessionEnd.h"

#include "scene/SceneRecovery.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The self-pipe: the handler writes, the event loop reads.
int signalPipe[2] = {-1, -1};

void OnSignal(int number)
{
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // A full pipe already holds a request to end; nothing is lost.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void EndNow(TSceneRecovery& recovery)
{
    recovery.KeepForNextStart();
    // Every event loop ends, a modal dialog's too, and none starts again.
    QCoreApplication::exit(0);
}

} // namespace

void EndCleanlyOnSessionEnd(TSceneRecovery& recovery)
{
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &recovery);
    QObject::connect(notifier, &QSocketNotifier::activated, &recovery, [&recovery] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        EndNow(recovery);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(
            application, &QGuiApplication::commitDataRequest, &recovery,
            [&recovery](QSessionManager&) { EndNow(recovery); }, Qt::DirectConnection);
}
