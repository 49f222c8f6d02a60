#include "ui/HelpWindows.h"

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

QString Tr(const char* text)
{
    return QCoreApplication::translate("HelpWindows", text);
}

// A new window of this name over owner, in place of the one shown before.
QDialog* FreshWindow(QWidget* owner, const char* name, const QString& title)
{
    delete owner->findChild<QDialog*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    auto* window = new QDialog(owner);
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    return window;
}

void ShowWithCloseButton(QDialog& window, QVBoxLayout& layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout.addWidget(buttons);
    layout.setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    window.raise();
    window.activateWindow();
}

// The entry's text as a line of the list: without its mnemonic and the dots of a dialog.
QString EntryText(const QAction& action)
{
    QString text = action.text();
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

void CollectKeys(const QList<QAction*>& actions, QList<QPair<QString, QString>>& rows)
{
    for (const QAction* action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        if (action->menu() != nullptr) {
            CollectKeys(action->menu()->actions(), rows);
            continue;
        }
        if (!action->shortcut().isEmpty())
            rows.append({action->shortcut().toString(QKeySequence::NativeText), EntryText(*action)});
    }
}

QList<QPair<QString, QString>> GestureRows()
{
    return {
        {Tr("Pol ziehen"), Tr("Pol verschieben")},
        {Tr("Strg + Pol ziehen"), Tr("Pol verschieben, auf glatte Werte gerundet")},
        {Tr("Esc beim Ziehen"), Tr("Pol zurück an seinen Platz")},
        {Tr("Doppelklick auf einen Pol"), Tr("Pol im Pol Editor bearbeiten")},
        {Tr("Entf"), Tr("Pol unter dem Mauszeiger löschen")},
        {Tr("Mausrad"), Tr("Vergrößern oder verkleinern")},
        {Tr("Rechtsklick ins Bild"), Tr("Menü des Bildes: Pole einfügen, bearbeiten, löschen")},
        {Tr("Szenendatei ins Fenster ziehen"), Tr("Szene öffnen")},
    };
}

void AddRows(QGridLayout& grid, const QList<QPair<QString, QString>>& rows, QWidget* parent)
{
    for (const auto& [key, meaning] : rows) {
        const int row = grid.rowCount();
        grid.addWidget(new QLabel(key, parent), row, 0);
        grid.addWidget(new QLabel(meaning, parent), row, 1);
    }
}

QLabel* Heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace

void ShowShortcutsWindow(const QMenuBar& bar, QWidget* owner)
{
    QDialog* window = FreshWindow(owner, "ShortcutsWindow", Tr("Tastenkürzel"));
    auto* layout = new QVBoxLayout(window);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    QList<QPair<QString, QString>> keys;
    CollectKeys(bar.actions(), keys);
    grid->addWidget(Heading(Tr("Tasten"), window), 0, 0, 1, 2);
    AddRows(*grid, keys, window);
    grid->addWidget(Heading(Tr("Maus und Tasten im Bild"), window), grid->rowCount(), 0, 1, 2);
    AddRows(*grid, GestureRows(), window);
    layout->addLayout(grid);
    ShowWithCloseButton(*window, *layout);
}

void ShowAboutWindow(QWidget* owner)
{
    QDialog* window = FreshWindow(owner, "AboutWindow", Tr("Über Kelmora"));
    auto* layout = new QVBoxLayout(window);
    auto* name = new QLabel(QStringLiteral("<b>Kelmora Simulator</b>"), window);
    name->setObjectName(QStringLiteral("AboutName"));
    layout->addWidget(name);
    auto* version = new QLabel(Tr("Version %1").arg(QStringLiteral(KELMORA_VERSION)), window);
    version->setObjectName(QStringLiteral("AboutVersion"));
    layout->addWidget(version);
    auto* purpose = new QLabel(Tr("Zeigt das elektrostatische Feld von Punktladungen in der Ebene z = 0."), window);
    purpose->setObjectName(QStringLiteral("AboutPurpose"));
    layout->addWidget(purpose);
    auto* licence = new QLabel(Tr("Lizenz: %1").arg(QStringLiteral(KELMORA_LICENCE)), window);
    licence->setObjectName(QStringLiteral("AboutLicence"));
    layout->addWidget(licence);
    ShowWithCloseButton(*window, *layout);
}
