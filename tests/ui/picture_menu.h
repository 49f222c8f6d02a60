#pragma once

// The picture's context menu of the main window, opened and used as the user does.

#include "editing_fixture.h"
#include "ui/PictureMenu.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

// The right mouse button over the paint area, and the menu that pops up. The click goes to
// the window as the platform sends it, which turns it into the request for the menu.
inline QMenu* OpenPictureMenu()
{
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {}, Area()->mapTo(Form1, QPoint(200, 150)));
    QMenu* menu = Form1->PictureMenu->OpenMenu();
    if (menu != nullptr) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    }
    return menu;
}

inline QStringList EntryTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Chooses the entry with the mouse, as the user does.
inline void ClickEntry(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text) {
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
}
