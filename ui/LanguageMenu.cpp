#include "ui/LanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

namespace {

const QString LanguageKey = QStringLiteral("language");

QSettings ProgramSettings()
{
    return QSettings(QStringLiteral("Kelmora"), QStringLiteral("Kelmora Simulator"));
}

} // namespace

std::optional<TLanguage> RememberedLanguage()
{
    return LanguageOfCode(ProgramSettings().value(LanguageKey).toString());
}

void RememberLanguage(TLanguage language)
{
    ProgramSettings().setValue(LanguageKey, LanguageCode(language));
}

TLanguage StartLanguage(const QStringList& arguments)
{
    if (const std::optional<TLanguage> chosen = LanguageOfCode(LanguageArgument(arguments)))
        return *chosen;
    return RememberedLanguage().value_or(TLanguage::German);
}

QMenu* MakeLanguageMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("LanguageMenu"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    // Each language is named in its own words, so that it is found in any language.
    const std::pair<TLanguage, QString> languages[] = {
        {TLanguage::German, QStringLiteral("Deutsch")},
        {TLanguage::English, QStringLiteral("English")},
    };
    for (const auto& named : languages) {
        const TLanguage language = named.first;
        QAction* entry = menu->addAction(named.second);
        entry->setObjectName(QStringLiteral("Language_") + LanguageCode(language));
        entry->setCheckable(true);
        group->addAction(entry);
        QObject::connect(entry, &QAction::triggered, menu, [language] {
            RememberLanguage(language);
            SetLanguage(language);
        });
    }
    KeepTranslated(*menu, [menu] {
        menu->setTitle(QCoreApplication::translate("LanguageMenu", "Sprache"));
        for (QAction* entry : menu->actions())
            entry->setChecked(entry->objectName() == QStringLiteral("Language_") + LanguageCode(CurrentLanguage()));
    });
    return menu;
}
