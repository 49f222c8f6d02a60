#pragma once

// A fresh run per test: the forms as the program creates them, the main window shown, and
// every message caught so that no test waits on a modal box.

#include "support/message_catcher.h"
#include "ui/Forms.h"
#include "ui/Main.h"

#include <QCursor>
#include <QTest>
#include <gtest/gtest.h>

class MainWindowRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer starts outside every window, not where an earlier test left it.
        QCursor::setPos(0, 0);
        CreateForms();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    void TearDown() override { DestroyForms(); }

    TMessageCatcher caught;
};
