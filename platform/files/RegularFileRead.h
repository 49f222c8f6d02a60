#pragma once

#include <QByteArray>
#include <QString>

// What reading a file gave: its bytes, or in fault why not, as a German sentence.
struct TFileRead {
    QByteArray bytes;
    QString fault;
    // The file is larger than the limit; fault is empty then, the caller says so.
    bool tooLarge = false;
    bool Ok() const { return fault.isEmpty() && !tooLarge; }
};

// Reads the regular file at path, at most maxBytes of it. Only a regular file is read: a
// folder is "Das ist ein Ordner.", a FIFO, a device or a socket "Das ist keine gewöhnliche
// Datei.", refused before anything could block (the file is opened without waiting and looked
// at once more after the open). Any other failure is told from the system's error.
TFileRead ReadRegularFile(const QString& path, qint64 maxBytes);
