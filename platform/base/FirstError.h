#pragma once

// The first error of the threads that share out one piece of work, and the signal to the
// others to stop taking on more.

#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

class TFirstError {
public:
    void Record(std::exception_ptr error)
    {
        const std::lock_guard lock(mutex_);
        if (!error_)
            error_ = std::move(error);
        failed_.store(true);
    }
    bool Failed() const { return failed_.load(); }
    // Rethrows the recorded error, if any; call it once every thread has ended.
    void Rethrow() const
    {
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    std::mutex mutex_;
    std::exception_ptr error_;
    std::atomic<bool> failed_{false};
};
