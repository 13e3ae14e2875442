/*
 * Pins the colour word layout, red lowest and blue highest: RGB(0x12, 0x34, 0x56) is 0x563412.
 */
#include "platform/graphics_types.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(GraphicsTypes, ColourWordHasRedInTheLowByte) {
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(RougeDe(0x123456), 0x56);
    EXPECT_EQ(VertDe(0x123456), 0x34);
    EXPECT_EQ(BleuDe(0x123456), 0x12);
}
