#pragma once

#include <QString>
#include <QStringList>

// What the program's command line asks for: "kelmora [DATEI]", "--help", "--version".
struct TCommandLine {
    enum class TAction { Run, Help, Version, Error };
    TAction action = TAction::Run;
    // The text to print for Help, Version and Error.
    QString text;
    // The scene file to open at start; empty for none.
    QString file;
};

// Reads the arguments as QCoreApplication::arguments() gives them (the program first, the
// toolkit's own options taken out). The version is the application's.
TCommandLine ReadCommandLine(const QStringList& arguments);
