/*
 * Resolves the language a run starts in and builds the menu that changes it. Languages pass to and
 * from the settings as codes, which LanguageCode and LanguageOfCode convert. A chosen entry is
 * first remembered, then applied through SetLanguage; the check marks follow CurrentLanguage, not
 * the click.
 */
#include "ui/LanguageMenu.h"

#include "ui/RememberedState.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

std::optional<TLanguage> RememberedLanguage()
{
    const TRememberedState* state = TRememberedState::Current();
    // Without a current state the code comes from StoredLanguage, so reading works where
    // RememberLanguage does nothing.
    return LanguageOfCode(state != nullptr ? state->Language() : TRememberedState::StoredLanguage());
}

void RememberLanguage(TLanguage language)
{
    if (TRememberedState* state = TRememberedState::Current())
        state->SetLanguage(LanguageCode(language));
}

TLanguage StartLanguage(const QStringList& arguments)
{
    // A language from the arguments is not remembered here: it leaves the stored choice as it was.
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
        // The name is also the key by which the check mark below finds its entry; both must be
        // built alike.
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
        // setChecked emits no triggered, so marking an entry does not set the language again.
        for (QAction* entry : menu->actions())
            entry->setChecked(entry->objectName() == QStringLiteral("Language_") + LanguageCode(CurrentLanguage()));
    });
    return menu;
}
