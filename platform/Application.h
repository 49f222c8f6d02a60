#pragma once

// Layer platform (library kelmora_widgets): the application object, the message box and the
// windows kept on the screen, on Qt Widgets. It includes only itself and the platform's base and
// gui. docs/architecture.md maps the layers.

#include "platform/ApplicationTitle.h"

#include <QApplication>
#include <QString>

// Lets the dialog font "MS Sans Serif" resolve to Liberation Sans, which has the same
// metrics family on this platform. Safe to call more than once.
void InstallFontSubstitutes();

// False when the Qt platform that would be used needs a display server (xcb, wayland, or
// none chosen) and the environment names none. Checked before the application object is
// made, because Qt aborts when it cannot connect. A "-platform NAME" argument counts as it
// does for Qt.
bool GraphicalDisplayAvailable(int argc, char** argv);

// True when "-platform NAME" or QT_QPA_PLATFORM chooses the Qt platform.
bool PlatformChosen(int argc, char** argv);

// While it lives, a failure of Qt to open the display (DISPLAY is set but nothing answers
// there) ends the program with one plain line on stderr, failureLine, instead of the toolkit's
// messages and an abort. Made before the application object, dropped once it exists.
class TDisplayFailureGuard {
public:
    explicit TDisplayFailureGuard(const QString& failureLine);
    ~TDisplayFailureGuard();
    TDisplayFailureGuard(const TDisplayFailureGuard&) = delete;
    TDisplayFailureGuard& operator=(const TDisplayFailureGuard&) = delete;

private:
    QtMessageHandler previous_;
};

// The program's application object. An exception that escapes an event handler is caught
// here, shown in an error box (a std::exception by its what(), read as UTF-8), and the event
// loop goes on. While it exists, errors reported through ReportError are shown in the same box.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};
