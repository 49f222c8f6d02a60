/*
 * Holds the current language and spreads a change of it through the program. SetLanguage stores
 * the language, installs the translations and then emits the notifier's signal, to which
 * OnLanguageChange and KeepTranslated connect their callbacks. LanguageArgument and
 * TranslateBeforeStart use none of this state, so they work before the application object exists.
 */
#include "ui/Language.h"

#include "platform/Translations.h"
#include "ui/LanguageNotifier.h"

#include <QLocale>
#include <QObject>
#include <QTranslator>

namespace {

// Created on first use, so a caller cannot meet it before its construction.
TLanguageNotifier& Notifier()
{
    static TLanguageNotifier notifier;
    return notifier;
}

TLanguage Current = TLanguage::German;

QLocale LocaleOf(TLanguage language)
{
    return language == TLanguage::English ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                          : QLocale(QLocale::German, QLocale::Germany);
}

// The program's catalogue for the language; none for German, its source language.
QString CatalogueOf(TLanguage language)
{
    // English gives ":/i18n/kelmora_en.qm".
    return language == TLanguage::German ? QString()
                                         : QStringLiteral(":/i18n/kelmora_%1.qm").arg(LanguageCode(language));
}

} // namespace

QString LanguageCode(TLanguage language)
{
    return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("de");
}

// The comparison is exact: "EN" or an empty text gives no language.
std::optional<TLanguage> LanguageOfCode(const QString& code)
{
    for (TLanguage language : {TLanguage::German, TLanguage::English})
        if (code == LanguageCode(language))
            return language;
    return std::nullopt;
}

QString LanguageArgument(const QStringList& arguments)
{
    const QString option = QStringLiteral("--lang");
    QString code;
    // Index 0 is the program's name. For "--lang en --lang=de" the result is "de".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The value is consumed with its option, even if it looks like an option itself. A
        // "--lang" at the very end has no value and changes nothing.
        if (argument == option && i + 1 < arguments.size())
            code = arguments[++i];
        else if (argument.startsWith(option + QLatin1Char('=')))
            code = argument.mid(option.size() + 1);
    }
    return code;
}

void SetLanguage(TLanguage language)
{
    // The signal comes last, because the callbacks translate their texts at once and need the new
    // language and catalogue in place.
    Current = language;
    InstallTranslations(LocaleOf(language), CatalogueOf(language));
    emit Notifier().Changed();
}

TLanguage CurrentLanguage()
{
    return Current;
}

void KeepTranslated(QObject& owner, std::function<void()> apply)
{
    apply();
    OnLanguageChange(owner, std::move(apply));
}

void OnLanguageChange(QObject& owner, std::function<void()> react)
{
    // With the owner as context, Qt drops the connection when the owner is destroyed, so the
    // callback may refer to it.
    QObject::connect(&Notifier(), &TLanguageNotifier::Changed, &owner, std::move(react));
}

QString TranslateBeforeStart(TLanguage language, const char* context, const char* sourceText)
{
    QTranslator translator;
    const QString catalogue = CatalogueOf(language);
    // German has no catalogue and goes straight to the source text, as does a catalogue that fails
    // to load or lacks the text.
    if (!catalogue.isEmpty() && translator.load(catalogue)) {
        QString text = translator.translate(context, sourceText);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(sourceText);
}
