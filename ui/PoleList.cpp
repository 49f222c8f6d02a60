/*
 * Keeps a combo box in step with the poles of VecCalc and turns an entry back into its pole. The
 * link is the pole's Id, stored as the entry's data, so a selection survives when other poles are
 * inserted or removed before it. EntryPol looks the Id up anew on each call instead of holding a
 * pointer.
 */
#include "ui/PoleList.h"

#include "field/Vektor.h"
#include "platform/gui/NumberConversions.h"
#include "scene/PoleCommands.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

QVariant EntryData(const TPol& pole)
{
    return QVariant::fromValue(static_cast<qulonglong>(pole.Id));
}

// The identity of an entry's pole; 0 for the create-new entry.
TPoleId EntryId(const QVariant& data)
{
    return data.isValid() ? data.value<qulonglong>() : 0;
}

QString NewEntryText()
{
    return QCoreApplication::translate("PoleList", "<Neu erstellen>");
}

} // namespace

QString PolEntryText(const TPol& pole)
{
    return QCoreApplication::translate("PoleList", "Pol ( %1 | %2 | %3 )")
        .arg(FormatGeneral(pole.X), FormatGeneral(pole.Y), FormatGeneral(pole.Z));
}

TPol* EntryPol(const QComboBox& list, int entry)
{
    // An index outside the list has no data, so it gives Id 0 and nullptr like the create-new
    // entry.
    const TPoleId id = EntryId(list.itemData(entry));
    return id != 0 ? PoleById(id) : nullptr;
}

void SyncPolList(QComboBox& list)
{
    // Read before the loop rewrites the entries' data, after which the current row may carry
    // another pole's Id.
    const TPoleId selected = EntryId(list.currentData());
    if (list.count() == 0)
        list.addItem(NewEntryText());
    else if (list.itemText(0) != NewEntryText())
        list.setItemText(0, NewEntryText()); // the language has changed

    const int32_t poles = VecCalc->Count();
    // Surplus rows go from the end: with 3 poles a list of 6 entries loses rows 5 and 4, and the
    // loop refills the rest.
    while (list.count() > poles + 1)
        list.removeItem(list.count() - 1);
    int selectedEntry = 0;
    for (int32_t i = 0; i < poles; ++i) {
        const TPol& pole = *VecCalc->Pols[i];
        const int entry = i + 1;
        const QString text = PolEntryText(pole);
        if (entry < list.count()) {
            if (list.itemText(entry) != text)
                list.setItemText(entry, text);
            list.setItemData(entry, EntryData(pole));
        } else {
            list.addItem(text, EntryData(pole));
        }
        if (pole.Id == selected)
            selectedEntry = entry;
    }
    list.setCurrentIndex(selectedEntry);
}
