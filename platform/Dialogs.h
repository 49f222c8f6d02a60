#pragma once

#include <QString>
#include <functional>

// A modal message box with the application title as caption, the text and one OK button.
void ShowMessage(const QString& text);
// An error box for an error that escaped a handler.
void ShowError(const QString& text);

// While a hook is set, every message goes to it instead of a box; an empty function brings
// the box back.
void SetMessageHook(std::function<void(const QString& text, const QString& caption)> hook);
