#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

// The languages of the program's texts. German is the source language and the default in
// every locale; English comes from the program's translation catalogue.
enum class TLanguage { German,
                       English };

// The code of the command line's --lang and of the settings: "de", "en".
QString LanguageCode(TLanguage language);
std::optional<TLanguage> LanguageOfCode(const QString& code);

// The value of "--lang CODE" or "--lang=CODE" among the raw arguments (the last one wins), or
// an empty text. Read before the application object exists.
QString LanguageArgument(const QStringList& arguments);

// Shows every text in the language: the program's and Qt's own. Every open window
// retranslates on the QEvent::LanguageChange that follows, and every text kept by
// KeepTranslated is set anew at once.
void SetLanguage(TLanguage language);
TLanguage CurrentLanguage();

// Calls apply now and after every change of the language, as long as owner lives: for the
// texts of objects that hear no QEvent::LanguageChange, such as actions.
void KeepTranslated(QObject& owner, std::function<void()> apply);
// Calls react after every change of the language, as long as owner lives.
void OnLanguageChange(QObject& owner, std::function<void()> react);

// The translation of a source text into the language without the application object, which
// does not exist yet when the program says it cannot start.
QString TranslateBeforeStart(TLanguage language, const char* context, const char* sourceText);
