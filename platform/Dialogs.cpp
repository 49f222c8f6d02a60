#include "platform/Dialogs.h"

#include "platform/ApplicationTitle.h"
#include "platform/ScreenPlacement.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The message box of the program. It centres itself over its owner once it has its final
// size (the toolkit places a box before it lays out the text, which leaves a short box off
// centre), staying on the owner's screen, and Ctrl+C copies its text, as the copy shortcut
// does in message boxes elsewhere.
class TMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (event->spontaneous() || parentWidget() == nullptr)
            return;
        const QWidget* owner = parentWidget()->window();
        QRect frame = frameGeometry();
        frame.moveCenter(owner->frameGeometry().center());
        if (const QScreen* screen = owner->screen())
            frame.moveTopLeft(KeptOnScreen(frame.topLeft(), size(), FrameMargins(*this), screen->availableGeometry()));
        move(frame.topLeft());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(text());
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

using MessageHook = std::function<void(const QString& text, const QString& caption)>;

MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}

using QuestionHook = std::function<TSaveAnswer(const QString& text, const QString& caption)>;

QuestionHook& Question()
{
    static QuestionHook hook;
    return hook;
}

using RestoreHook = std::function<TRestoreAnswer(const QString& text)>;

RestoreHook& Restore()
{
    static RestoreHook hook;
    return hook;
}

using FileDialogHook = std::function<QString(TFileDialogKind kind, const QString& folder)>;

FileDialogHook& FileDialog()
{
    static FileDialogHook hook;
    return hook;
}

// The suffix of a name filter's first pattern: "png" of "PNG-Bild (*.png *.PNG)"; empty when
// it has none, as "Alle Dateien (*)".
QString SuffixOfFilter(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )*]+)"));
    return pattern.match(filter).captured(1);
}

bool WidgetApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void Show(QMessageBox::Icon icon, const QString& text, QWidget* owner)
{
    const QString caption = ApplicationTitle();
    // A copy, so that a hook may replace itself while it runs.
    if (MessageHook hook = Hook()) {
        hook(text, caption);
        return;
    }
    // Without a widget application there is no box to show; the text must not be lost.
    if (!WidgetApplication()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return;
    }
    TMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

// A question in a box with these buttons, the first the default and the one at escape (-1:
// none) that of Escape and the close box; the index of the button clicked, or -1.
int AskInBox(const QString& text, QWidget* owner,
             const std::vector<std::pair<QString, QMessageBox::ButtonRole>>& buttons, int escape)
{
    TMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::NoButton, owner);
    std::vector<QPushButton*> made;
    for (const auto& [label, role] : buttons)
        made.push_back(box.addButton(label, role));
    box.setDefaultButton(made.front());
    if (escape >= 0)
        box.setEscapeButton(made[static_cast<size_t>(escape)]);
    box.exec();
    const auto clicked = std::find(made.begin(), made.end(), box.clickedButton());
    return clicked == made.end() ? -1 : static_cast<int>(clicked - made.begin());
}

} // namespace

void ShowMessage(const QString& text)
{
    ShowMessage(text, QApplication::activeWindow());
}

void ShowMessage(const QString& text, QWidget* owner)
{
    Show(QMessageBox::NoIcon, text, owner);
}

void ShowError(const QString& text)
{
    Show(QMessageBox::Critical, text, QApplication::activeWindow());
}

void SetMessageHook(std::function<void(const QString& text, const QString& caption)> hook)
{
    Hook() = std::move(hook);
}

TSaveAnswer AskSaveChanges(const QString& text, QWidget* owner)
{
    const QString caption = ApplicationTitle();
    if (QuestionHook hook = Question())
        return hook(text, caption);
    if (MessageHook hook = Hook()) {
        hook(text, caption);
        return TSaveAnswer::Cancel;
    }
    if (!WidgetApplication())
        return TSaveAnswer::Cancel;
    switch (AskInBox(text, owner,
                     {{QCoreApplication::translate("Dialogs", "Speichern"), QMessageBox::AcceptRole},
                      {QCoreApplication::translate("Dialogs", "Verwerfen"), QMessageBox::DestructiveRole},
                      {QCoreApplication::translate("Dialogs", "Abbrechen"), QMessageBox::RejectRole}},
                     2)) {
    case 0: return TSaveAnswer::Save;
    case 1: return TSaveAnswer::Discard;
    default: return TSaveAnswer::Cancel;
    }
}

void SetQuestionHook(std::function<TSaveAnswer(const QString& text, const QString& caption)> hook)
{
    Question() = std::move(hook);
}

TRestoreAnswer AskRestore(const QString& text, QWidget* owner)
{
    const QString caption = ApplicationTitle();
    if (RestoreHook hook = Restore())
        return hook(text);
    if (MessageHook hook = Hook()) {
        hook(text, caption);
        return TRestoreAnswer::Later;
    }
    if (!WidgetApplication())
        return TRestoreAnswer::Later;
    switch (AskInBox(text, owner,
                     {{QCoreApplication::translate("Dialogs", "Wiederherstellen"), QMessageBox::AcceptRole},
                      {QCoreApplication::translate("Dialogs", "Verwerfen"), QMessageBox::DestructiveRole}},
                     -1)) {
    case 0: return TRestoreAnswer::Restore;
    case 1: return TRestoreAnswer::Discard;
    // The box ended without a choice: the program is ending.
    default: return TRestoreAnswer::Later;
    }
}

void SetRestoreQuestionHook(std::function<TRestoreAnswer(const QString& text)> hook)
{
    Restore() = std::move(hook);
}

QString AskFileName(TFileDialogKind kind, QWidget* owner, const QString& caption,
                    const QString& folder, const QString& filter, const QString& suffix)
{
    if (FileDialogHook hook = FileDialog())
        return hook(kind, folder);
    // A dialog object rather than the static functions: the default suffix is added to a typed
    // name before the dialog asks whether to replace an existing file of that name.
    QFileDialog dialog(owner, caption, folder, filter);
    if (kind == TFileDialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    dialog.setDefaultSuffix(suffix);
    for (const QString& entry : filter.split(QStringLiteral(";;")))
        if (SuffixOfFilter(entry) == suffix)
            dialog.selectNameFilter(entry);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
        if (const QString own = SuffixOfFilter(chosen); !own.isEmpty())
            dialog.setDefaultSuffix(own);
    });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void SetFileDialogHook(std::function<QString(TFileDialogKind kind, const QString& folder)> hook)
{
    FileDialog() = std::move(hook);
}
