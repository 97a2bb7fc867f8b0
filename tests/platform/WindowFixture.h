#pragma once
// A small hidden GL window for drawing tests; frames are read back from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/BitmapData.h"
#include "platform/Window.h"

namespace platform::testing {

class GLWindowTest : public ::testing::Test {
protected:
    static constexpr int W = 128;
    static constexpr int H = 96;

    // One window per suite: opening a GL window is the slow part.
    static void SetUpTestSuite() {
        WindowConfig cfg;
        cfg.width = W;
        cfg.height = H;
        cfg.hidden = true;
        cfg.title = "test";
        try {
            window = std::make_unique<Window>(cfg, &time);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override {
        ASSERT_TRUE(window) << "no GL window: " << failure;
        ASSERT_NE(window->glRenderer(), nullptr);
        stage().removeChildren();
        stage().color = 0;
    }

    Stage& stage() { return window->stage(); }
    Renderer& renderer() { return *window->glRenderer(); }

    // Renders the stage and reads the frame back.
    std::shared_ptr<BitmapData> render() {
        renderer().renderFrame(stage(), stage().stageWidth, stage().stageHeight);
        return window->screenshot();
    }

    static inline ManualTime time;
    static inline std::unique_ptr<Window> window;
    static inline std::string failure;
};

// Colour channels within a tolerance (software GL rounds differently from the CPU).
inline ::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 3) {
    for (int sh = 0; sh <= 24; sh += 8) {
        int a = (actual >> sh) & 0xFF, e = (expected >> sh) & 0xFF;
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace platform::testing
