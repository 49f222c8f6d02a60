/*
 * Turns the show, hide, language and key events of a QDialog into calls of FormShow and
 * RetranslateUi, with open_ marking the time from opening to closing.
 */
#include "ui/ModelessDialog.h"

#include "platform/ScreenPlacement.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>

TModelessDialog::TModelessDialog(QWidget* parent)
    : QDialog(parent)
{
    KeepOnScreen(*this);
}

void TModelessDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TModelessDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore from minimised is spontaneous; only a real opening refills the dialog.
    if (!event->spontaneous() && !open_) {
        open_ = true;
        FormShow();
    }
}

void TModelessDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimising hides the dialog spontaneously and leaves open_ set, so the restore does not
    // refill it.
    if (!event->spontaneous())
        open_ = false;
}

void TModelessDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the dialog on Escape, so the key never reaches it.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
