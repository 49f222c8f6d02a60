#pragma once

#include <QString>

class QComboBox;
class TPol;

// The pole editor's list: entry 0 "<Neu erstellen>" without a pole, then one entry per pole
// of VecCalc->Pols in list order, whose text is the pole's entry text and whose data is the
// pole's identity (TPol::Id).

// "Pol ( x | y | z )", each coordinate in the general format.
QString PolEntryText(const TPol& pole);

// The pole of an entry; nullptr for the create-new entry and for a pole that is gone.
TPol* EntryPol(const QComboBox& list, int entry);

// Brings the entries in line with the pole set: texts with the current coordinates, one entry
// per pole, none for a pole that is gone. The selected pole stays selected at its new entry;
// when it is gone, the create-new entry is selected. Never fires the list's select event.
void SyncPolList(QComboBox& list);
