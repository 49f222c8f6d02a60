#pragma once

// Whether a top-level window lies on its screen, as the windows are kept there.

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

inline std::string Describe(const QRect& r)
{
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at (" + std::to_string(r.x()) + ", "
           + std::to_string(r.y()) + ")";
}

inline QRect AvailableArea(const QWidget& window) { return window.screen()->availableGeometry(); }

// The frame lies inside the area on each axis where it fits and starts where the area starts
// where it does not.
inline void ExpectOnScreen(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect area = AvailableArea(window);
    SCOPED_TRACE(Describe(frame) + " in " + Describe(area));
    if (frame.width() <= area.width()) {
        EXPECT_GE(frame.left(), area.left());
        EXPECT_LE(frame.right(), area.right());
    } else {
        EXPECT_EQ(frame.left(), area.left());
    }
    if (frame.height() <= area.height()) {
        EXPECT_GE(frame.top(), area.top());
        EXPECT_LE(frame.bottom(), area.bottom());
    } else {
        EXPECT_EQ(frame.top(), area.top());
    }
}
