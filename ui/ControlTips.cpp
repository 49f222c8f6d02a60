/*
 * Sets the tooltips of the main window's controls through KeepTranslated, which runs the lambda
 * once during the call and again after a language change. The form is both the owner of that
 * registration and the object the lambda refers to, so the reference is not used after the form is
 * gone. The buttons and check boxes must exist before the call, as the lambda runs at once.
 */
#include "ui/ControlTips.h"

#include "ui/Language.h"
#include "ui/Main.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

namespace {

// Provides tr() with the translation context "ControlTips" for code outside a QObject class.
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(ControlTips)
};

} // namespace

void AddControlTips(TForm1& form)
{
    KeepTranslated(form, [&form] {
        form.Button1->setToolTip(TTexts::tr("Fügt zwei Pole ein: +1 bei (1, 1) und −1 bei (−2, 1)"));
        form.Button4->setToolTip(TTexts::tr("Öffnet den Pol Editor: Pole anlegen, ändern und löschen"));
        form.Button2->setToolTip(
            TTexts::tr("Öffnet die Einstellungen: Anzahl der Feldlinien, Arraygröße, Gitter und Schrittweite"));
        form.CB_Vektoren->setToolTip(TTexts::tr("Zeigt die Richtung des Feldes als gleich lange Pfeile auf dem Gitter"));
        form.CB_Feldlinien->setToolTip(TTexts::tr("Zeigt die Feldlinien, die von jedem positiven Pol ausgehen"));
        form.CB_Potlinien->setToolTip(TTexts::tr("Zeigt Linien gleichen Potentials"));
    });
}
