#pragma once

// A fresh run per test: the forms as the program creates them, the main window shown, and
// every message caught so that no test waits on a modal box.

#include "platform/Dialogs.h"
#include "ui/Kelmora.h"
#include "ui/Main.h"

#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

struct TCaughtMessage {
    QString text;
    QString caption;
};

class MainWindowRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageHook([this](const QString& text, const QString& caption) {
            messages.push_back({text, caption});
        });
        CreateForms();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    void TearDown() override
    {
        DestroyForms();
        SetMessageHook({});
    }

    std::vector<TCaughtMessage> messages;
};
