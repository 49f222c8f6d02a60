#pragma once

// The main window's menu bar, used as the user does: a click on a menu's title, a click on
// an entry of the menu that opens.

#include "ui/Main.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

inline QMenu* BarMenu(const QString& title)
{
    for (QAction* action : Form1->MenuBar->actions())
        if (action->menu() != nullptr && action->text() == title)
            return action->menu();
    return nullptr;
}

inline QAction* EntryOf(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (!action->isSeparator() && action->text() == text)
            return action;
    return nullptr;
}

// Opens the menu by its title in the bar and chooses the entry with the mouse.
inline void ChooseInMenuBar(const QString& title, const QString& entry)
{
    QMenuBar* bar = Form1->MenuBar;
    QMenu* menu = BarMenu(title);
    ASSERT_NE(menu, nullptr) << title.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << title.toStdString();
    QAction* action = EntryOf(*menu, entry);
    ASSERT_NE(action, nullptr) << entry.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); })) << "the menu closes";
}
