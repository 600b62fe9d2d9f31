// The main of GUI tests: the application first, then every test, then an orderly end.
// Tests always run headless; listing the tests (CTest's discovery) runs without the test
// environment, so offscreen is the default here too.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::InitApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::ExitApplication();
    return result;
}
