#pragma once

// The pole editor driven and read as the user sees it.

#include "support/user_input.h"
#include "ui/PolEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

// Picks an entry as the user does: opens the list and clicks the entry.
inline void Choose(int index)
{
    QComboBox* combo = FPolEdit->ComboBox1;
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QRect rect = view->visualRect(combo->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(combo->currentIndex(), index);
}

inline void TypeAll(const QString& x, const QString& y, const QString& z, const QString& q)
{
    Type(FPolEdit->Edit1, x);
    Type(FPolEdit->Edit2, y);
    Type(FPolEdit->Edit3, z);
    Type(FPolEdit->Edit4, q);
}

inline QStringList Entries()
{
    QStringList texts;
    for (int i = 0; i < FPolEdit->ComboBox1->count(); ++i)
        texts << FPolEdit->ComboBox1->itemText(i);
    return texts;
}

inline QStringList EditTexts()
{
    return {FPolEdit->Edit1->text(), FPolEdit->Edit2->text(), FPolEdit->Edit3->text(),
            FPolEdit->Edit4->text()};
}
