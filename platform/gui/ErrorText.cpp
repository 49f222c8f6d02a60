/*
 * Rethrows the stored exception so that the catch clauses can sort it by type; error must not be
 * null.
 */
#include "platform/gui/ErrorText.h"

#include <QCoreApplication>

QString ErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return QCoreApplication::translate("Errors", caught.what());
    } catch (...) {
        return QCoreApplication::translate("Errors", "Unbekannter Fehler");
    }
}
