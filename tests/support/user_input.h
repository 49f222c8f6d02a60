#pragma once

// Input to the forms' controls through real events, as the user gives it.

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include "support/shown_picture.h"

#include <vector>

// Replaces the edit's text by typing it.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Clicks and waits for the picture of what the click changed.
inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    AwaitPicture();
}

// The widgets that Tab visits, in order, once round the focus chain from start.
inline std::vector<QWidget*> TabChain(QWidget* start)
{
    std::vector<QWidget*> chain;
    QWidget* widget = start;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != start);
    return chain;
}
