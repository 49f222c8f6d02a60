#pragma once

// The designed place, parent and caption of a form's controls, checked row by row.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

// Gives the form's client area this size; a menu bar above it adds its height to the form's.
inline void ResizeClientArea(QWidget& form, QSize client)
{
    form.resize(client.grownBy(form.contentsMargins()));
}

struct Placement {
    const char* name;
    const char* parent;
    QRect geometry;      // an empty size: a label that sizes itself to its caption
    const char* caption; // nullptr: a control without a caption
};

// Every control of the shown form sits at its designed place under its designed parent, is
// visible and carries its caption exactly. The form's own controls are placed in its client
// area, its contentsRect(), which a menu bar above it moves down.
inline void ExpectPlacements(QWidget& form, std::initializer_list<Placement> table)
{
    for (const Placement& row : table) {
        SCOPED_TRACE(row.name);
        auto* control = form.findChild<QWidget*>(row.name);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), row.parent);
        const QPoint origin = control->parentWidget() == &form ? form.contentsRect().topLeft() : QPoint();
        const QRect geometry = control->geometry().translated(-origin);
        if (row.geometry.isEmpty()) {
            EXPECT_EQ(geometry.topLeft(), row.geometry.topLeft());
        } else {
            EXPECT_EQ(geometry, row.geometry);
        }
        EXPECT_TRUE(control->isVisible());
        if (row.caption == nullptr)
            continue;
        const QString caption = QString::fromUtf8(row.caption);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->text(), caption);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_EQ(button->text(), caption);
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            EXPECT_EQ(group->title(), caption);
        } else {
            ADD_FAILURE() << "no caption on this control";
        }
    }
}
