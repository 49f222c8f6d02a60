/*
 * Builds the shortcuts window and the about window, both as dialogs owned by the caller's widget.
 * Each is made by FreshWindow, filled, and handed to ShowWithCloseButton together with a function
 * that builds it again. A language change while the window is open queues that function, which
 * replaces the window instead of translating its labels one by one.
 */
#include "ui/HelpWindows.h"

#include "ui/Language.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(HelpWindows)
};

// A new window of this name over owner, in place of the one shown before.
QDialog* FreshWindow(QWidget* owner, const char* name, const QString& title)
{
    // The name identifies the earlier window, so two kinds of window need different names. Closing
    // merely hides a dialog here, so a closed one is still found and deleted; if there is none,
    // deleting the null pointer does nothing.
    delete owner->findChild<QDialog*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    auto* window = new QDialog(owner);
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(title);
    // An open help window must not keep the program running once the main window is closed.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    return window;
}

// Shows the window; while it is open, a change of the language makes it anew by show.
void ShowWithCloseButton(QDialog& window, QVBoxLayout& layout, const std::function<void()>& show)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    // The Close button has the reject role, so a click arrives as rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout.addWidget(buttons);
    // Ties the dialog to the size its content needs; the user cannot resize it.
    layout.setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    window.raise();
    window.activateWindow();
    QWidget* owner = window.parentWidget();
    // The call is queued because show deletes this very window through FreshWindow, which must not
    // happen while its own handler is running. The owner is the context of the queued call, as it
    // outlives the window. The visibility check keeps a window the user has closed from
    // reappearing.
    OnLanguageChange(window, [&window, owner, show] {
        // After the change has been handled: the new window takes the old one's place.
        if (window.isVisible())
            QMetaObject::invokeMethod(owner, show, Qt::QueuedConnection);
    });
}

// The entry's text as a line of the list: without its mnemonic and the dots of a dialog.
QString EntryText(const QAction& action)
{
    // "&Öffnen…" becomes "Öffnen". Only the single ellipsis character at the end is cut, not three
    // separate dots.
    QString text = action.text();
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

// Walks the menus depth first, so the rows appear in menu order.
void CollectKeys(const QList<QAction*>& actions, QList<QPair<QString, QString>>& rows)
{
    for (const QAction* action : actions) {
        // A hidden submenu is skipped with all its entries.
        if (!action->isVisible() || action->isSeparator())
            continue;
        // An entry that opens a submenu gives no row itself, only its content does.
        if (action->menu() != nullptr) {
            CollectKeys(action->menu()->actions(), rows);
            continue;
        }
        // Entries without a key are left out. An action with several keys is listed with its first
        // one, written as the platform writes it.
        if (!action->shortcut().isEmpty())
            rows.append({action->shortcut().toString(QKeySequence::NativeText), EntryText(*action)});
    }
}

// These gestures belong to no menu action that could be read, so the list is kept by hand and must
// be changed along with the mouse and key handling.
QList<QPair<QString, QString>> GestureRows()
{
    return {
        {TTexts::tr("Pol ziehen"), TTexts::tr("Pol verschieben")},
        {TTexts::tr("Strg + Pol ziehen"), TTexts::tr("Pol verschieben, auf glatte Werte gerundet")},
        {TTexts::tr("Esc beim Ziehen"), TTexts::tr("Pol zurück an seinen Platz")},
        {TTexts::tr("Doppelklick auf einen Pol"), TTexts::tr("Pol im Pol Editor bearbeiten")},
        {TTexts::tr("Entf"), TTexts::tr("Pol unter dem Mauszeiger löschen")},
        {TTexts::tr("Probeladung ziehen"), TTexts::tr("Startgeschwindigkeit setzen")},
        {TTexts::tr("Strg + Probeladung ziehen"), TTexts::tr("Startgeschwindigkeit in Schritten von 15°")},
        {TTexts::tr("Doppelklick auf eine Probeladung"), TTexts::tr("Probeladung bearbeiten")},
        {TTexts::tr("Mausrad"), TTexts::tr("Vergrößern oder verkleinern")},
        {TTexts::tr("Rechtsklick ins Bild"), TTexts::tr("Menü des Bildes: Pole einfügen, bearbeiten, löschen")},
        {TTexts::tr("Szenendatei ins Fenster ziehen"), TTexts::tr("Szene öffnen")},
    };
}

void AddRows(QGridLayout& grid, const QList<QPair<QString, QString>>& rows, QWidget* parent)
{
    for (const auto& [key, meaning] : rows) {
        // Appends below what the grid holds. An empty QGridLayout already reports one row, so a
        // heading has to be put into row 0 first. With 5 keys the rows are 1 to 5, the second
        // heading takes row 6 and the 11 gestures rows 7 to 17.
        const int row = grid.rowCount();
        grid.addWidget(new QLabel(key, parent), row, 0);
        grid.addWidget(new QLabel(meaning, parent), row, 1);
    }
}

QLabel* Heading(const QString& text, QWidget* parent)
{
    // The text is escaped because the label reads it as rich text, where a "<" or "&" would count
    // as markup.
    auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace

void ShowShortcutsWindow(const QMenuBar& bar, QWidget* owner)
{
    QDialog* window = FreshWindow(owner, "ShortcutsWindow", TTexts::tr("Tastenkürzel"));
    auto* layout = new QVBoxLayout(window);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    QList<QPair<QString, QString>> keys;
    CollectKeys(bar.actions(), keys);
    grid->addWidget(Heading(TTexts::tr("Tasten"), window), 0, 0, 1, 2);
    AddRows(*grid, keys, window);
    grid->addWidget(Heading(TTexts::tr("Maus und Tasten im Bild"), window), grid->rowCount(), 0, 1, 2);
    AddRows(*grid, GestureRows(), window);
    layout->addLayout(grid);
    // The bar is captured by reference and read again on a language change, so it must outlive the
    // open window.
    ShowWithCloseButton(*window, *layout, [&bar, owner] { ShowShortcutsWindow(bar, owner); });
}

void ShowAboutWindow(QWidget* owner)
{
    QDialog* window = FreshWindow(owner, "AboutWindow", TTexts::tr("Über Kelmora"));
    auto* layout = new QVBoxLayout(window);
    auto* name = new QLabel(QStringLiteral("<b>Kelmora Simulator</b>"), window);
    name->setObjectName(QStringLiteral("AboutName"));
    layout->addWidget(name);
    // KELMORA_VERSION must be defined as a string literal by the build, since QStringLiteral
    // accepts nothing else.
    auto* version = new QLabel(TTexts::tr("Version %1").arg(QStringLiteral(KELMORA_VERSION)), window);
    version->setObjectName(QStringLiteral("AboutVersion"));
    layout->addWidget(version);
    auto* purpose = new QLabel(TTexts::tr("Zeigt das elektrostatische Feld von Punktladungen in der Ebene z = 0."), window);
    purpose->setObjectName(QStringLiteral("AboutPurpose"));
    layout->addWidget(purpose);
    auto* licence = new QLabel(TTexts::tr("Lizenz: %1").arg(QStringLiteral(KELMORA_LICENCE)), window);
    licence->setObjectName(QStringLiteral("AboutLicence"));
    layout->addWidget(licence);
    ShowWithCloseButton(*window, *layout, [owner] { ShowAboutWindow(owner); });
}
