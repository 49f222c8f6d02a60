#include "platform/Application.h"

#include "support/own_data_folder.h"
#include "support/settings_folder.h"

#include <gtest/gtest.h>

namespace {

// Every test starts without remembered files, folders or language.
class TForgetSettings : public ::testing::EmptyTestEventListener {
public:
    explicit TForgetSettings(TSettingsFolder& settings) : settings_(settings) {}
    void OnTestStart(const ::testing::TestInfo&) override { settings_.Forget(); }

private:
    TSettingsFolder& settings_;
};

} // namespace

// The widget tests share one application object, the program's own, so that its handling of
// errors that escape a handler is under test too. Without a chosen platform they run offscreen
// on the screens of the tests, also when ctest lists them at build time. Their settings are
// their own, never the user's.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", KELMORA_TEST_PLATFORM);
    const TOwnDataFolder dataFolder;
    TSettingsFolder settings;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TForgetSettings(settings));
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
