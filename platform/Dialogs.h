#pragma once

#include <QString>
#include <functional>

class QWidget;

// A modal message box with the application title as caption, the text and one OK button,
// centred over the window that is active when it opens.
void ShowMessage(const QString& text);
// The same box centred over owner, the window whose action raised it: the active window may
// be none, or another one, by the time a second message follows a first.
void ShowMessage(const QString& text, QWidget* owner);
// An error box for an error that escaped a handler.
void ShowError(const QString& text);

// While a hook is set, every message goes to it instead of a box; an empty function brings
// the box back.
void SetMessageHook(std::function<void(const QString& text, const QString& caption)> hook);
