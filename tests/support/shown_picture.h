#pragma once

// Every picture of the program is drawn off the GUI thread and shown when it is complete. A
// test that looks at the picture, the model's traced lines or the spacing of the levels after a
// change first waits for the picture here.

#include "ui/Forms.h"

#include <gtest/gtest.h>

// Long enough for the largest scene of a test in a sanitizer build.
inline constexpr int PictureTimeoutMs = 120000;

inline void AwaitPicture()
{
    EXPECT_TRUE(WaitForExactPicture(PictureTimeoutMs)) << "the picture did not come";
}
