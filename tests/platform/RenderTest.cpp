#include <cmath>

#include "WindowFixture.h"
#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

namespace platform {
namespace {

using testing::GLWindowTest;
using testing::near;

std::shared_ptr<BitmapData> solid(int w, int h, uint32_t argb) { return std::make_shared<BitmapData>(w, h, true, argb); }

class RenderTest : public GLWindowTest {};

TEST_F(RenderTest, ClearsToStageColourAndDrawsAFilledRect) {
    stage().color = 0x000040;
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0xFF0000);
    s->graphics.drawRect(10, 10, 20, 20);
    s->graphics.endFill();
    stage().addChild(s);
    auto frame = render();
    EXPECT_TRUE(near(frame->getPixel32(15, 15), 0xFFFF0000));
    EXPECT_TRUE(near(frame->getPixel32(5, 5), 0xFF000040));
    EXPECT_TRUE(near(frame->getPixel32(31, 31), 0xFF000040));
}

}  // namespace
}  // namespace platform
