#pragma once

// The program's data folder (QStandardPaths::AppDataLocation, where recovery files go) in a
// fresh temporary folder for the whole test program, so that no test touches the user's.
// Made before anything asks for a standard path.

#include <QByteArray>
#include <QTemporaryDir>

class TOwnDataFolder {
public:
    TOwnDataFolder() { qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit()); }
    QString Path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};
