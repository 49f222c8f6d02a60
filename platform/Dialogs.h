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

// The answers to the question about unsaved changes.
enum class TSaveAnswer {
    Save,
    Discard,
    Cancel,
};

// A modal question with the application title as caption, the text and the buttons
// "Speichern", "Verwerfen" and "Abbrechen" (also Escape and the close box), centred over owner.
TSaveAnswer AskSaveChanges(const QString& text, QWidget* owner);

// While a hook is set, every question goes to it instead of a box and it gives the answer.
// Without one, while a message hook is set, the question goes to the message hook and is
// answered "Abbrechen", which loses nothing.
void SetQuestionHook(std::function<TSaveAnswer(const QString& text, const QString& caption)> hook);

// The answers to the question whether to restore a recovered scene. Later: no answer was given
// (the question could not be shown), and the recovered scene is kept for another start.
enum class TRestoreAnswer {
    Restore,
    Discard,
    Later,
};

// A modal question with the application title as caption, the text and the buttons
// "Wiederherstellen" (the default) and "Verwerfen", centred over owner. It has no way out
// but the two answers.
TRestoreAnswer AskRestore(const QString& text, QWidget* owner);

// While a hook is set, every such question goes to it and it gives the answer. Without one,
// while a message hook is set, the question goes to the message hook and is answered Later.
void SetRestoreQuestionHook(std::function<TRestoreAnswer(const QString& text)> hook);

// The kinds of file dialog.
enum class TFileDialogKind {
    Open,
    Save,
};

// Qt's file dialog for choosing a file to open or a name to save under, starting in folder,
// with the name filter (as "Kelmora-Szenen (*.kelmora)") or several separated by ";;". The
// dialog adds suffix (as "kelmora") to a name typed without one, and asks before a save
// replaces an existing file. With several filters it starts with the one of suffix, and once
// the user picks another the suffix added is that filter's. An empty text when the user
// cancels.
QString AskFileName(TFileDialogKind kind, QWidget* owner, const QString& caption,
                    const QString& folder, const QString& filter, const QString& suffix);

// While a hook is set, every file dialog goes to it instead and it gives the chosen name, as
// the dialog would: with its suffix.
void SetFileDialogHook(std::function<QString(TFileDialogKind kind, const QString& folder)> hook);
