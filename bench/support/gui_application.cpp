/*
 * Creates the Qt application once, with static argc and argv because QGuiApplication refers to
 * them throughout its life.
 */
#include "support/gui_application.h"

#include <QGuiApplication>

#include <cstdlib>

void EnsureGuiApplication(const char* programName)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    if (QGuiApplication::instance() == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
    }
}
