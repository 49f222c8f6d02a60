#pragma once

// The context menu of a widget driven as the user drives it: a right click through the
// widget's window, as the platform delivers it, and a click on an entry of the menu that
// opens.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// Right-clicks widget at pixel and clicks the entry with this text in the menu that opens;
// with no such entry, Escape closes the menu. Returns the entries of the menu's first section
// (up to its first separator: those about the place under the pointer), none when no menu
// opened.
inline QStringList ChooseInContextMenu(QWidget* widget, QPoint pixel, const QString& entry)
{
    QStringList entries;
    QTimer::singleShot(0, widget, [&entries, &entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        QAction* chosen = nullptr;
        bool firstSection = true;
        for (QAction* action : menu->actions()) {
            firstSection = firstSection && !action->isSeparator();
            if (firstSection)
                entries << action->text();
            if (!action->isSeparator() && action->text() == entry)
                chosen = action;
        }
        if (chosen != nullptr)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    QWidget* window = widget->window();
    QWidget* active = QApplication::activeWindow();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, pixel));
    QCoreApplication::processEvents();
    // The offscreen platform leaves no window active after a popup; a window manager gives
    // the activation back to the window that had it.
    if (active != nullptr && QApplication::activeWindow() == nullptr) {
        active->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(active));
    }
    return entries;
}
