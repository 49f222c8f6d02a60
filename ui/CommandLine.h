#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What the program's command line asks for: "kelmora [DATEI]", "kelmora --export BILD
// [--size BxH] [DATEI]", "--help", "--version"; each with "--lang de|en" for the language of
// its texts.
struct TCommandLine {
    enum class TAction {
        Run,
        Export,
        Help,
        Version,
        Error,
    };
    TAction action = TAction::Run;
    // The text to print for Help, Version and Error.
    QString text;
    // The scene file to open at start, or whose picture is exported; empty for none.
    QString file;
    // Export: the picture's file (.png, .svg or .pdf) and, for a PNG, its size in pixels;
    // QSize() for the picture's own.
    QString exportFile;
    QSize exportSize;
};

// Reads the arguments as QCoreApplication::arguments() gives them (the program first, the
// toolkit's own options taken out). The version is the application's.
TCommandLine ReadCommandLine(const QStringList& arguments);

// True when the arguments ask for help, the version or an export: a run that opens no window
// and so needs no display. Read before the application object exists, from the arguments as
// main receives them.
bool OpensNoWindow(const QStringList& arguments);
