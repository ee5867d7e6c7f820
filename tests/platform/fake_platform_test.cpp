/*
 * Checks that the fake clock wraps at midnight: 86399 plus 3 gives 2.
 */
#include "platform/fake_platform.h"

#include <gtest/gtest.h>

namespace lumivue {
namespace {

TEST(FakeClock, WrapsAtMidnight) {
    FakeClock clock;
    clock.now = 24 * 3600.0 - 1;
    clock.advance(3);
    EXPECT_DOUBLE_EQ(clock.now, 2.0);
}

} // namespace
} // namespace lumivue
