/*
 * Checks BitmapWrapper, a container holding one child picture. The stored image position stays
 * fixed while setOrigin moves the wrapper by the origin and the picture by its negative, so
 * rotation turns about the origin. Smoothing reads and writes through to the picture.
 */
#include <gtest/gtest.h>

#include "engine/graphics/BitmapWrapper.h"
#include "platform/Point.h"

using tessark::graphics::BitmapWrapper;

namespace {
std::shared_ptr<BitmapWrapper> wrapperOf(int w, int h) {
    auto bitmap = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h));
    return std::make_shared<BitmapWrapper>(bitmap);
}
}  // namespace

TEST(BitmapWrapper, ImagePositionSurvivesOriginChanges) {
    auto w = wrapperOf(8, 12);
    ASSERT_EQ(w->numChildren(), 1);
    w->set_imgX(10);
    EXPECT_EQ(w->x, 10);
    EXPECT_EQ(w->img->x, 0);

    w->set_imgY(3);
    w->setOrigin(4, 6);
    // With imgX 10, imgY 3 and origin (4, 6), the wrapper sits at (14, 9) and the picture at (-4,
    // -6), so the picture's corner maps back to (10, 3).
    EXPECT_EQ(w->x, 14);
    EXPECT_EQ(w->y, 9);
    EXPECT_EQ(w->img->x, -4);
    EXPECT_EQ(w->img->y, -6);
    EXPECT_EQ(w->get_imgX(), 10);
    // The picture's corner is still at (imgX, imgY) in the parent.
    auto corner = w->localMatrix().transformPoint(platform::Point(w->img->x, w->img->y));
    EXPECT_EQ(corner.x, 10);
    EXPECT_EQ(corner.y, 3);

    w->set_imgX(20);
    EXPECT_EQ(w->x, 24);

    w->setOrigin(0, 0);
    EXPECT_EQ(w->x, 20);
    EXPECT_EQ(w->y, 3);
    EXPECT_EQ(w->img->x, 0);

    w->x = 99;  // moved directly: imgX is the stored value
    EXPECT_EQ(w->get_imgX(), 20);
}

TEST(BitmapWrapper, RotatesAboutItsOrigin) {
    auto w = wrapperOf(10, 10);
    w->setOrigin(5, 5);
    w->rotation = 90;
    // The picture's centre stays put; without the origin it would swing about the corner.
    auto centre = w->localMatrix().transformPoint(platform::Point(w->img->x + 5, w->img->y + 5));
    EXPECT_NEAR(centre.x, 5, 1e-9);
    EXPECT_NEAR(centre.y, 5, 1e-9);

    auto plain = wrapperOf(10, 10);
    plain->rotation = 90;
    auto moved = plain->localMatrix().transformPoint(platform::Point(5, 5));
    // Without an origin, 90 degrees swings the point (5, 5) about the corner to (-5, 5).
    EXPECT_NEAR(moved.x, -5, 1e-9);
    EXPECT_NEAR(moved.y, 5, 1e-9);
}

TEST(BitmapWrapper, SmoothingLivesOnThePicture) {
    auto w = wrapperOf(2, 2);
    EXPECT_TRUE(w->set_smoothing(true));
    EXPECT_TRUE(w->img->smoothing);
    w->img->smoothing = false;
    EXPECT_FALSE(w->get_smoothing());
}
