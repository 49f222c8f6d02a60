#include "platform/Dialogs.h"

#include "platform/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <utility>

namespace {

using MessageHook = std::function<void(const QString& text, const QString& caption)>;

MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}

void Show(QMessageBox::Icon icon, const QString& text)
{
    const QString caption = ApplicationTitle();
    // A copy, so that a hook may replace itself while it runs.
    if (MessageHook hook = Hook()) {
        hook(text, caption);
        return;
    }
    // Without a widget application there is no box to show; the text must not be lost.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

void ShowMessage(const QString& text)
{
    Show(QMessageBox::NoIcon, text);
}

void ShowError(const QString& text)
{
    Show(QMessageBox::Critical, text);
}

void SetMessageHook(std::function<void(const QString& text, const QString& caption)> hook)
{
    Hook() = std::move(hook);
}
