#include "ui/ControlTips.h"

#include "ui/Main.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("ControlTips", text);
}

} // namespace

void AddControlTips(TForm1& form)
{
    form.Button1->setToolTip(Tr("Fügt zwei Pole ein: +1 bei (1, 1) und −1 bei (−2, 1)"));
    form.Button4->setToolTip(Tr("Öffnet den Pol Editor: Pole anlegen, ändern und löschen"));
    form.Button2->setToolTip(Tr("Öffnet die Einstellungen: Anzahl der Feldlinien, Arraygröße, Gitter und Schrittweite"));
    form.CB_Vektoren->setToolTip(Tr("Zeigt die Richtung des Feldes als gleich lange Pfeile auf dem Gitter"));
    form.CB_Feldlinien->setToolTip(Tr("Zeigt die Feldlinien, die von jedem positiven Pol ausgehen"));
    form.CB_Potlinien->setToolTip(Tr("Zeigt Linien gleichen Potentials"));
}
