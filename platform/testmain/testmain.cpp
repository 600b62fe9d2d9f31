// The main of GUI tests: the application first, then every test, then an orderly end.
#include <gtest/gtest.h>

#include "platform/app.h"

int main(int argc, char** argv) {
    platform::InitApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::ExitApplication();
    return result;
}
