#pragma once

// Runs a test in another locale: the C library's (setlocale, which printf and strtold
// follow, as in a Qt program that took LC_ALL from the environment) and Qt's default. A C
// locale that the system lacks is made with localedef into a folder of the test's own.

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

class LocaleSwitch {
public:
    LocaleSwitch(const std::string& name, const QLocale& qtLocale)
        : previousC_(std::setlocale(LC_ALL, nullptr))
    {
        if (std::setlocale(LC_ALL, name.c_str()) == nullptr && MakeLocale(name))
            std::setlocale(LC_ALL, name.c_str());
        active_ = name == std::setlocale(LC_ALL, nullptr);
        QLocale::setDefault(qtLocale);
    }

    ~LocaleSwitch()
    {
        std::setlocale(LC_ALL, previousC_.c_str());
        QLocale::setDefault(previousQt_);
    }

    LocaleSwitch(const LocaleSwitch&) = delete;
    LocaleSwitch& operator=(const LocaleSwitch&) = delete;

    // True when the C library works in the locale asked for.
    bool Active() const { return active_; }

private:
    // Makes "de_DE.UTF-8" from the sources of Debian's package locales, in a folder of its
    // own, and points LOCPATH there. glibc remembers a locale that it did not find in a
    // folder, so no folder is searched before its locale is in it.
    static bool MakeLocale(const std::string& name)
    {
        static std::map<std::string, std::unique_ptr<QTemporaryDir>> folders;
        const size_t dot = name.find('.');
        if (dot == std::string::npos)
            return false;
        std::unique_ptr<QTemporaryDir>& folder = folders[name];
        if (!folder) {
            folder = std::make_unique<QTemporaryDir>();
            const std::string path = QDir(folder->path()).filePath(QString::fromStdString(name)).toStdString();
            const std::string command = "localedef -i " + name.substr(0, dot) + " -f " + name.substr(dot + 1)
                                        + " '" + path + "' >/dev/null 2>&1";
            std::system(command.c_str()); // its warnings do not matter; setlocale tells
        }
        setenv("LOCPATH", folder->path().toLocal8Bit().constData(), 1);
        return true;
    }

    std::string previousC_;
    QLocale previousQt_;
    bool active_ = false;
};
