/*
 * Checks that a rectangle's size is the plain difference of its edges, and that coordinates packed
 * into an LPARAM come back with their sign.
 */
#include <gtest/gtest.h>

#include "platform/types.h"

using namespace platform;

TEST(Types, RectEdgesAreExclusive) {
    RECT r{10, 20, 110, 70};
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
}

TEST(Types, MouseCoordinatesAreSigned16Bit) {
    // The low word 0xFFFF must read back as -1, not 65535.
    const struct { int x, y; } cases[] = {{0, 0}, {-1, -1}, {1023, 767}, {-32768, 32767}};
    for (auto c : cases) {
        LPARAM lp = MAKELPARAM(c.x, c.y);
        EXPECT_EQ(GET_X_LPARAM(lp), c.x);
        EXPECT_EQ(GET_Y_LPARAM(lp), c.y);
    }
}
