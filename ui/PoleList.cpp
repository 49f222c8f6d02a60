#include "ui/PoleList.h"

#include "field/Vektor.h"
#include "platform/gui/NumberConversions.h"
#include "scene/Model.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

QVariant EntryData(TPol* pole)
{
    return QVariant::fromValue(static_cast<void*>(pole));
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
    return static_cast<TPol*>(list.itemData(entry).value<void*>());
}

void SyncPolList(QComboBox& list)
{
    if (!ModelExists())
        return;
    // Compared with the live poles only; it may be the address of a pole freed just now.
    const void* selected = list.currentData().value<void*>();
    if (list.count() == 0)
        list.addItem(NewEntryText());
    else if (list.itemText(0) != NewEntryText())
        list.setItemText(0, NewEntryText()); // the language has changed

    const int32_t poles = VecCalc->Count();
    while (list.count() > poles + 1)
        list.removeItem(list.count() - 1);
    int selectedEntry = 0;
    for (int32_t i = 0; i < poles; ++i) {
        TPol* pole = VecCalc->Pols[i];
        const int entry = i + 1;
        const QString text = PolEntryText(*pole);
        if (entry < list.count()) {
            if (list.itemText(entry) != text)
                list.setItemText(entry, text);
            list.setItemData(entry, EntryData(pole));
        } else {
            list.addItem(text, EntryData(pole));
        }
        if (pole == selected)
            selectedEntry = entry;
    }
    list.setCurrentIndex(selectedEntry);
}
