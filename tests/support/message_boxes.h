#pragma once

// Reading the real modal message boxes that the program opens, for tests that need the box
// itself rather than a message hook.

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

// What one message box showed while it was open.
struct TSeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPointer<QWidget> owner;
    QRect frame;
    QIcon windowIcon;
};

// While it lives, reads every modal message box that opens, runs whileOpen on it, then closes
// it with its first button. Gives up a few seconds after the last box, so that a box that never
// opens cannot hang the test; its polling ends with it.
class TBoxReader : public QObject {
public:
    std::vector<TSeenBox> boxes;

    explicit TBoxReader(std::function<void(QMessageBox&)> whileOpen = {})
        : whileOpen_(std::move(whileOpen))
    {
        Poll(300);
    }

private:
    void Poll(int triesLeft)
    {
        QTimer::singleShot(10, this, [this, triesLeft] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == last_) {
                if (triesLeft > 0)
                    Poll(triesLeft - 1);
                return;
            }
            last_ = box;
            TSeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, box->parentWidget(), box->frameGeometry(), box->windowIcon()};
            for (QAbstractButton* button : box->buttons())
                seen.buttons << button->text();
            boxes.push_back(seen);
            if (whileOpen_)
                whileOpen_(*box);
            if (!box->buttons().isEmpty())
                box->buttons().first()->click();
            else
                box->reject();
            Poll(300);
        });
    }

    std::function<void(QMessageBox&)> whileOpen_;
    QPointer<QMessageBox> last_;
};
