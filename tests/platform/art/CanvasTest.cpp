#include <gtest/gtest.h>
#include "platform/art/Canvas2D.h"
TEST(Canvas2D, Placeholder) { engine::Canvas2D c(4, 4); EXPECT_EQ(c.Width(), 4); }
