// The labels need fonts: the plot tests run with a QGuiApplication.

#include "support/gui_environment.h"

namespace {

[[maybe_unused]] const auto* const guiEnvironment = ::testing::AddGlobalTestEnvironment(new TGuiEnvironment("test_plot"));

} // namespace
