#pragma once

// Field-line traces held at their lines while a test changes the scene: the picture being drawn
// waits in the tracer, so that what comes meanwhile meets it unfinished, whatever the speed of
// the machine.

#include "field/TraceFaults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <atomic>
#include <chrono>
#include <thread>

class THeldTraces {
public:
    // Holds from the start. Let go, and wait for every picture, before it ends: the hook may
    // change only while no trace runs.
    THeldTraces()
    {
        SetTraceFaultHook([this](TTraceStep step) {
            if (step != TTraceStep::TraceLine)
                return;
            ++begun_;
            ++waiting_;
            while (held_.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            --waiting_;
        });
    }
    ~THeldTraces()
    {
        LetGo();
        SetTraceFaultHook({});
    }
    THeldTraces(const THeldTraces&) = delete;
    THeldTraces& operator=(const THeldTraces&) = delete;

    void LetGo() { held_.store(false); }
    // Runs the event loop until a trace waits at a line; false after a few seconds without.
    bool WaitUntilHeld() const
    {
        const QDeadlineTimer deadline(10000);
        while (waiting_.load() == 0) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The lines whose tracing has begun so far.
    int Begun() const { return begun_.load(); }

private:
    std::atomic<bool> held_{true};
    std::atomic<int> begun_{0};
    std::atomic<int> waiting_{0};
};
