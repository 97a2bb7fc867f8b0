// Transitions drawn over a live scene in a small hidden window, checked at a few pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/graphics/transitions/CircleTransition.h"
#include "engine/graphics/transitions/CrossfadeTransition.h"
#include "engine/graphics/transitions/PixelizeTransition.h"
#include "engine/graphics/transitions/SlideTransition.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "platform/WindowFixture.h"
#include "runtime/Clock.h"

namespace tessark::graphics::transitions {
namespace {

using platform::testing::near;

constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF;

struct Host : TransitionHost {
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> scene = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
    platform::DisplayObjectContainer* transitionLayer() override { return layer.get(); }
    platform::DisplayObject* master() override { return scene.get(); }
};

class TransitionRenderTest : public platform::testing::GLWindowTest {
protected:
    void SetUp() override {
        GLWindowTest::SetUp();
        Engine::resetStatics();
        Engine::screenWidth = W;
        Engine::screenHeight = H;
        Engine::screenWidthHalf = W / 2;
        Engine::screenHeightHalf = H / 2;
        platform::Actuate::resetStatics();
        runtime::Clock::setCurrent(&clock);
        Transition::host = &host;
        host.root->addChild(host.scene);
        host.root->addChild(host.layer);
        stage().addChild(host.root);
    }
    void TearDown() override {
        Transition::resetStatics();
        platform::Actuate::resetStatics();
        runtime::Clock::resetStatics();
        Engine::resetStatics();
    }
    void fill(uint32_t colour) {
        host.scene->graphics.clear();
        host.scene->graphics.beginFill(colour);
        host.scene->graphics.drawRect(0, 0, W, H);
        host.scene->graphics.endFill();
    }
    void at(double t) {
        clock.set(std::llround(t * 1000));
        platform::Actuate::tick();
    }

    Host host;
    runtime::ManualClock clock;
};

TEST_F(TransitionRenderTest, CircleInShowsTheSceneInsideTheCircle) {
    fill(BLUE);
    CircleTransition circle(Transition::IN, 1.0, WHITE);
    EXPECT_EQ(circle.endRadius, 80);
    circle.start();
    auto f = render();
    EXPECT_TRUE(near(f->getPixel32(W / 2, H / 2), WHITE));  // covered before the first draw
    at(0.5);
    circle.draw(nullptr);
    f = render();
    EXPECT_TRUE(near(f->getPixel32(W / 2, H / 2), BLUE));
    EXPECT_TRUE(near(f->getPixel32(W / 2 + 35, H / 2), BLUE));
    EXPECT_TRUE(near(f->getPixel32(W / 2 + 45, H / 2), WHITE));
    EXPECT_TRUE(near(f->getPixel32(2, 2), WHITE));
    // The capture follows the live scene every frame.
    fill(GREEN);
    circle.draw(nullptr);
    f = render();
    EXPECT_TRUE(near(f->getPixel32(W / 2, H / 2), GREEN));
}

// Each block takes the colour of its centre pixel: on 8-pixel stripes with 16-pixel
// blocks every centre falls on an odd (blue) stripe.
TEST_F(TransitionRenderTest, PixelizeBlocksTakeTheirCentrePixel) {
    host.scene->graphics.clear();
    for (int x = 0; x < W; x += 8) {
        host.scene->graphics.beginFill((x / 8) % 2 ? BLUE : RED);
        host.scene->graphics.drawRect(x, 0, 8, H);
        host.scene->graphics.endFill();
    }
    PixelizeTransition pixelize(1.0, 16, 1);
    pixelize.start();
    pixelize.draw(nullptr);
    EXPECT_EQ(pixelize.c, 8);
    EXPECT_EQ(pixelize.r, 6);
    auto f = render();
    for (int x : {1, 4, 9, 20, 63, 100, 126})
        for (int y : {1, 50, 94}) EXPECT_TRUE(near(f->getPixel32(x, y), BLUE)) << x << "," << y;
}

TEST_F(TransitionRenderTest, SlideLeftHalfway) {
    fill(RED);  // the old scene
    SlideTransition slide(host.scene, 1.0, SlideTransition::SLIDE_LEFT);
    slide.start();
    host.scene->graphics.clear();  // the new scene: green on the left, blue on the right
    host.scene->graphics.beginFill(GREEN);
    host.scene->graphics.drawRect(0, 0, W / 2, H);
    host.scene->graphics.beginFill(BLUE);
    host.scene->graphics.drawRect(W / 2, 0, W / 2, H);
    host.scene->graphics.endFill();
    at(0.5);
    slide.draw(nullptr);
    auto f = render();
    // Left: the right half of the new scene; right: the left half of the old one.
    EXPECT_TRUE(near(f->getPixel32(10, H / 2), BLUE));
    EXPECT_TRUE(near(f->getPixel32(W / 2 - 4, H / 2), BLUE));
    EXPECT_TRUE(near(f->getPixel32(W / 2 + 4, H / 2), RED));
    EXPECT_TRUE(near(f->getPixel32(W - 4, H / 2), RED));
}

TEST_F(TransitionRenderTest, CrossfadeCapturesOnceAndFades) {
    fill(RED);
    CrossfadeTransition crossfade(host.root, 1.0);
    crossfade.start();
    fill(GREEN);  // the new scene: later changes do not reach the picture
    auto f = render();
    EXPECT_TRUE(near(f->getPixel32(W / 2, H / 2), RED));
    at(0.5);
    f = render();
    EXPECT_TRUE(near(f->getPixel32(W / 2, H / 2), 0xFF808000, 4));
    at(1.0);
    f = render();
    EXPECT_TRUE(near(f->getPixel32(W / 2, H / 2), GREEN));
    EXPECT_TRUE(crossfade.isComplete());
    crossfade.cleanup();
    EXPECT_EQ(host.layer->numChildren(), 0);
}

}  // namespace
}  // namespace tessark::graphics::transitions
