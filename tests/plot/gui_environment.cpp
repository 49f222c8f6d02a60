// The labels need fonts, and fonts need a QGuiApplication for the whole run.

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class TGuiEnvironment : public ::testing::Environment {
public:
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
    int argc_ = 1;
    char name_[16] = "test_plot";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
};

[[maybe_unused]] const auto* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new TGuiEnvironment);

} // namespace
