#pragma once

// The messages the program shows, caught instead of modal boxes, so that no test waits on one.

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <vector>

struct CaughtMessage {
    QString text;
    QString caption;
};

// Catches every message from its construction until Release or its end. As a member of a
// fixture it catches from before SetUp until after TearDown.
class TMessageCatcher {
public:
    TMessageCatcher()
    {
        SetMessageHook([this](const QString& text, const QString& caption) {
            messages.push_back({text, caption});
        });
    }
    ~TMessageCatcher() { Release(); }
    TMessageCatcher(const TMessageCatcher&) = delete;
    TMessageCatcher& operator=(const TMessageCatcher&) = delete;

    // Boxes are shown again; what was caught stays.
    void Release() { SetMessageHook({}); }

    QStringList Texts() const
    {
        QStringList texts;
        for (const CaughtMessage& message : messages)
            texts << message.text;
        return texts;
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (const CaughtMessage& message : messages)
            captions << message.caption;
        return captions;
    }

    std::vector<CaughtMessage> messages;
};
