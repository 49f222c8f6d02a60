/*
 * Reads and writes the title straight through Qt, holding no copy.
 */
#include "platform/ApplicationTitle.h"

#include <QCoreApplication>

QString ApplicationTitle()
{
    return QCoreApplication::applicationName();
}

void SetApplicationTitle(const QString& title)
{
    QCoreApplication::setApplicationName(title);
}
