/*
 * Turns an errno value into one German sentence, translated at run time under the context
 * FileErrors. Codes of like meaning share a case, and a code without a case gets a sentence
 * carrying its number. The function looks only at its argument, so a caller has to hand over errno
 * before another call can change it.
 */
#include "platform/files/FileErrorText.h"

#include <QCoreApplication>

#include <cerrno>

QString FileErrorText(int error)
{
    // Marked for the translation tools, translated once chosen.
    const auto text = [](const char* german) { return QCoreApplication::translate("FileErrors", german); };
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Kein freier Speicherplatz auf dem Gerät."));
    case ENOENT:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Die Datei existiert nicht."));
    case EACCES:
    // EACCES also arises when a folder on the path may not be searched, hence the wording that
    // covers both.
    case EPERM:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Keine Berechtigung für die Datei oder einen Ordner auf dem Weg dorthin."));
    case ENOTDIR:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Ein Teil des Pfades ist kein Ordner."));
    case ELOOP:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Der Pfad enthält zu viele symbolische Verknüpfungen, wohl eine Schleife."));
    case ENAMETOOLONG:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Der Name ist zu lang."));
    case EIO:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Ein- oder Ausgabefehler des Geräts."));
    case EROFS:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Das Dateisystem ist schreibgeschützt."));
    case EISDIR:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Das ist ein Ordner."));
    case EFBIG:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Die Datei wird zu groß."));
    case EMFILE:
    // EMFILE is the limit of the process, ENFILE that of the whole system.
    case ENFILE:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Zu viele offene Dateien."));
    case ENOMEM:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Der Speicher reicht nicht aus."));
    case EBUSY:
    case ETXTBSY:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Die Datei ist in Gebrauch."));
    case ENXIO:
    case ENODEV:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Das Gerät ist nicht vorhanden."));
    case EEXIST:
        return text(QT_TRANSLATE_NOOP("FileErrors", "Die Datei existiert bereits."));
    default:
        // The number goes in after the lookup, so one translation serves every code: 5000 gives
        // "Unbekannter Systemfehler 5000."
        return QCoreApplication::translate("FileErrors", "Unbekannter Systemfehler %1.").arg(error);
    }
}
