#pragma once

// The settings of a test program: in a folder of its own, never the user's. Made before any
// settings are read; Forget() moves them to a new, empty folder, so that the next run of the
// windows starts as a first start does (a new folder, as Qt keeps what it read of a settings
// file for the whole process).

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

class TSettingsFolder {
public:
    TSettingsFolder()
    {
        QStandardPaths::setTestModeEnabled(true);
        Forget();
    }
    TSettingsFolder(const TSettingsFolder&) = delete;
    TSettingsFolder& operator=(const TSettingsFolder&) = delete;

    void Forget()
    {
        const QString folder = folder_.filePath(QString::number(++forgotten_));
        QDir().mkpath(folder);
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, folder);
    }

private:
    QTemporaryDir folder_;
    int forgotten_ = 0;
};
