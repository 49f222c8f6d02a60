#pragma once

// Modal windows worked through while a test waits in their loop: each step gets one window,
// and a file dialog is filled in as the user does it.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "support/user_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Works the modal windows that open while it lives, one step for each: a step gets the window
// once it is the active modal widget and not the one that the step before got. A window that
// opens when no step is left is rejected as a failure, so that no test hangs on it; the polling
// gives up a few seconds after the last step.
class TModalSteps : public QObject {
public:
    explicit TModalSteps(std::vector<std::function<void(QWidget&)>> steps) : steps_(std::move(steps))
    {
        Poll(300);
    }

    bool Done() const { return next_ == steps_.size(); }

private:
    void Poll(int triesLeft)
    {
        QTimer::singleShot(10, this, [this, triesLeft] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == last_) {
                if (triesLeft > 0)
                    Poll(triesLeft - 1);
                return;
            }
            last_ = modal;
            // Polled on before the step: the step may open the next modal window.
            Poll(300);
            if (Done()) {
                ADD_FAILURE() << "an unexpected modal window: " << modal->windowTitle().toStdString();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                return;
            }
            steps_[next_++](*modal);
        });
    }

    std::vector<std::function<void(QWidget&)>> steps_;
    size_t next_ = 0;
    QPointer<QWidget> last_;
};

// Types name into the file dialog's name edit and presses Enter, as the user does.
inline void TypeFileName(QWidget& window, const QString& name)
{
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr) << "a file dialog: " << window.windowTitle().toStdString();
    // Into the edit as the user clicks: while it has no focus, the dialog writes the name of
    // each file that its list selects into it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }));
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(edit->hasFocus());
    Type(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}
