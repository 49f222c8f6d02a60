#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

// Keeps every event that would make a window work (input, paint, resize, timers, queued calls,
// a change of language) from the windows given and everything inside them, from Close until
// Open. The windows stay as they are otherwise: they can be hidden, shown and destroyed. The
// main window closes its gate when the model objects are freed, so that no handler of the
// program runs without them.
class TEventGate : public QObject {
    Q_OBJECT
public:
    explicit TEventGate(QObject* parent = nullptr);

    void Close(const std::vector<QObject*>& windows);
    void Open();
    bool Closed() const { return closed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Covers(const QObject* object) const;

    bool closed_ = false;
    std::vector<QPointer<QObject>> windows_;
};
