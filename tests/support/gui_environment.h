#pragma once

// Text needs fonts, and fonts need a QGuiApplication for the whole run. A test program that
// draws text registers this environment once, with its own name:
//     const auto* const guiEnvironment =
//         ::testing::AddGlobalTestEnvironment(new TGuiEnvironment("test_name"));

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>
#include <utility>

class TGuiEnvironment : public ::testing::Environment {
public:
    explicit TGuiEnvironment(std::string programName) : name_(std::move(programName)) {}
    TGuiEnvironment(const TGuiEnvironment&) = delete;
    TGuiEnvironment& operator=(const TGuiEnvironment&) = delete;

    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            app_ = new QGuiApplication(argc_, argv_);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    std::string name_;
    // The application keeps references to these for its whole life; argv_ points into name_.
    int argc_ = 1;
    char* argv_[2] = {name_.data(), nullptr};
    QGuiApplication* app_ = nullptr;
};
