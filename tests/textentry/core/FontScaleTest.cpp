// Script font sizes give the same pixel height at any display resolution.
#include "FontScale.h"

#include <gtest/gtest.h>

TEST(FontScale, TenthsOfAPointForTheResolution)
{
    struct Case {
        int size, resolution, tenths;
    } cases[] = {{8, 96, 80}, {8, 120, 64}, {10, 96, 100}, {18, 120, 144}, {10, 144, 66}, {8, 0, 80}, {8, -5, 80}};
    for (const Case& c : cases)
        EXPECT_EQ(c.tenths, FontScale::PointTenths(c.size, c.resolution)) << c.size << " at " << c.resolution;
}

TEST(FontScale, TheSameSizeIsTheSamePixelHeightAt96And120)
{
    for (int size = 8; size <= 18; ++size) {
        int at96 = FontScale::HeightForTenths(FontScale::PointTenths(size, 96), 96);
        int at120 = FontScale::HeightForTenths(FontScale::PointTenths(size, 120), 120);
        EXPECT_EQ(at96, at120) << size;
        EXPECT_EQ(-(size * 4) / 3, at96) << size;   // four thirds of the size, in whole pixels
    }
    EXPECT_EQ(-10, FontScale::HeightForTenths(80, 96));
    EXPECT_EQ(-10, FontScale::HeightForTenths(64, 120));
    EXPECT_EQ(-10, FontScale::HeightForTenths(-80, 96));
    EXPECT_EQ(0, FontScale::HeightForTenths(0, 96));
}
