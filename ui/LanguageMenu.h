#pragma once

#include "ui/Language.h"

#include <QStringList>

#include <optional>

class QMenu;
class QWidget;

// The menu "Sprache" with the checkable, exclusive entries "Deutsch" and "English": choosing
// one shows every window in that language at once and remembers it for the next runs. The
// entry of the current language is checked, also after a change from elsewhere.
QMenu* MakeLanguageMenu(QWidget* parent);

// The language remembered in the settings (TRememberedState's key "language"); none when
// nothing valid is kept there. Without the running program's state nothing is remembered.
std::optional<TLanguage> RememberedLanguage();
void RememberLanguage(TLanguage language);

// The language a run starts in: that of "--lang" when it is valid, else the remembered one,
// else German.
TLanguage StartLanguage(const QStringList& arguments);
