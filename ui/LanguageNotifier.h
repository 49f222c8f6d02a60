#pragma once

#include <QObject>

// Tells the texts kept by KeepTranslated and OnLanguageChange (ui/Language.h) that the language
// has changed; SetLanguage emits Changed once the new translations are installed.
class TLanguageNotifier : public QObject {
    Q_OBJECT
signals:
    void Changed();
};
