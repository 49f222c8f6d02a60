#pragma once

// Input to the forms' controls through real events, as the user gives it.

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QTest>

// Replaces the edit's text by typing it.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}
