#pragma once

#include <QLocale>
#include <QString>

// The texts of one language at a time: Qt's own (its file dialogs, standard buttons and
// questions, the command line's help) from Qt's translations folder, and the program's own
// catalogue. Installing those of another language replaces the previous ones; every widget
// then hears QEvent::LanguageChange. Where a catalogue is missing, its texts stay in their
// source language: English for Qt's, the program's own for the program's.
//
// catalogue: the path of the program's .qm file for the language (a resource), or empty when
// the program's source texts are in that language.
void InstallTranslations(const QLocale& language, const QString& catalogue);
