#pragma once

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

// The context menu of the picture, opened by the right mouse button (or the menu key) over the
// paint area. It is built anew at every opening from its sections, in the order they were
// added, with a separator between two sections; each section may fill it according to the
// pixel at which the menu was asked for (over a pole or over empty space). The menu pops up
// without a loop of its own and is freed when it closes.
class TPictureMenu : public QObject {
    Q_OBJECT
public:
    using TSection = std::function<void(QMenu& menu, QPoint pixel)>;

    explicit TPictureMenu(QWidget* paintArea, QObject* parent = nullptr);

    void AddSection(TSection section);
    // The menu while it is open; nullptr otherwise.
    QMenu* OpenMenu() const { return open_ != nullptr && open_->isVisible() ? open_.data() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Popup(QPoint pixel, QPoint globalPosition);

    QWidget* area_;
    std::vector<TSection> sections_;
    QPointer<QMenu> open_;
};
