#include "platform/files/FileErrorText.h"

#include <QCoreApplication>

#include <cerrno>

QString FileErrorText(int error)
{
    const auto text = [](const char* german) { return QCoreApplication::translate("FileErrors", german); };
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return text("Kein freier Speicherplatz auf dem Gerät.");
    case ENOENT:
        return text("Die Datei existiert nicht.");
    case EACCES:
    case EPERM:
        return text("Keine Berechtigung für die Datei oder einen Ordner auf dem Weg dorthin.");
    case ENOTDIR:
        return text("Ein Teil des Pfades ist kein Ordner.");
    case ELOOP:
        return text("Der Pfad enthält zu viele symbolische Verknüpfungen, wohl eine Schleife.");
    case ENAMETOOLONG:
        return text("Der Name ist zu lang.");
    case EIO:
        return text("Ein- oder Ausgabefehler des Geräts.");
    case EROFS:
        return text("Das Dateisystem ist schreibgeschützt.");
    case EISDIR:
        return text("Das ist ein Ordner.");
    case EFBIG:
        return text("Die Datei wird zu groß.");
    case EMFILE:
    case ENFILE:
        return text("Zu viele offene Dateien.");
    case ENOMEM:
        return text("Der Speicher reicht nicht aus.");
    case EBUSY:
    case ETXTBSY:
        return text("Die Datei ist in Gebrauch.");
    case ENXIO:
    case ENODEV:
        return text("Das Gerät ist nicht vorhanden.");
    case EEXIST:
        return text("Die Datei existiert bereits.");
    default:
        return QCoreApplication::translate("FileErrors", "Unbekannter Systemfehler %1.").arg(error);
    }
}
