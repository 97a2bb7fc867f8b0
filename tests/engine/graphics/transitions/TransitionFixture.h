#pragma once
// Transitions at the game's screen size, with a manual tween clock and the
// engine's layers stood in by plain sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/graphics/transitions/Transition.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "runtime/Clock.h"
#include "runtime/Random.h"

namespace tessark::graphics::transitions::testing {

struct TestHost : TransitionHost {
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> scene;  // null: nothing to capture
    platform::DisplayObjectContainer* transitionLayer() override { return layer.get(); }
    platform::DisplayObject* master() override { return scene.get(); }
};

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::resetStatics();
        setScreen(1024, 640);
        platform::Actuate::resetStatics();
        runtime::Clock::setCurrent(&clock);
        runtime::Random::resetStatics();
        Transition::host = &host;
    }
    void TearDown() override {
        Transition::resetStatics();
        platform::Actuate::resetStatics();
        runtime::Clock::resetStatics();
        Engine::resetStatics();
    }
    static void setScreen(int w, int h) {
        Engine::screenWidth = w;
        Engine::screenHeight = h;
        Engine::screenWidthHalf = w / 2;
        Engine::screenHeightHalf = h / 2;
    }
    // Moves the clock to t seconds after the start and ticks the tweens.
    void at(double t) {
        clock.set(std::llround(t * 1000));
        platform::Actuate::tick();
    }

    runtime::ManualClock clock;
    TestHost host;
};

}  // namespace tessark::graphics::transitions::testing
