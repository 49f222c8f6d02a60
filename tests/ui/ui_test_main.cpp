#include "platform/Application.h"
#include "support/own_data_folder.h"

#include <gtest/gtest.h>

// The widget tests share one application object, the program's own, so that its handling of
// errors that escape a handler is under test too. Without a chosen platform they run offscreen
// on the screens of the tests, also when ctest lists them at build time.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", KELMORA_TEST_PLATFORM);
    const TOwnDataFolder dataFolder;
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
