/*
 * Filters the paint area's context menu events and answers each with a fresh menu filled by the
 * registered sections; an opening that yields no entries shows nothing, though the event is still
 * consumed.
 */
#include "ui/PictureMenu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

TPictureMenu::TPictureMenu(QWidget* paintArea, QObject* parent)
    : QObject(parent), area_(paintArea)
{
    area_->setContextMenuPolicy(Qt::DefaultContextMenu);
    area_->installEventFilter(this);
}

void TPictureMenu::AddSection(TSection section)
{
    sections_.push_back(std::move(section));
}

bool TPictureMenu::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled picture (the program is ending) takes no input, as no disabled widget does.
    if (watched != area_ || event->type() != QEvent::ContextMenu || !area_->isEnabled())
        return false;
    const auto& request = static_cast<const QContextMenuEvent&>(*event);
    Popup(request.pos(), request.globalPos());
    return true;
}

void TPictureMenu::Popup(QPoint pixel, QPoint globalPosition)
{
    if (open_ != nullptr)
        open_->close();
    auto* menu = new QMenu(area_);
    menu->setObjectName(QStringLiteral("PictureMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TSection& section : sections_) {
        if (!menu->isEmpty())
            menu->addSeparator();
        section(*menu, pixel);
    }
    // A menu that is never shown never closes, so WA_DeleteOnClose would not free it; it is
    // deleted here.
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    // The QPointer turns null once the closed menu is deleted, so no stale pointer remains.
    open_ = menu;
    menu->popup(globalPosition);
}
