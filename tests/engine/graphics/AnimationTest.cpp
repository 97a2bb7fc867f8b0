/*
 * Exercises the two frame players: SheetAnimation, which draws from a tile sheet, and
 * BitmapAnimation, which copies cells out of one bitmap into its image. Each update adds the
 * elapsed milliseconds to a timer and moves to the next frame once the timer exceeds that frame's
 * duration. A redraw flag records each frame change until updateBitmap clears it. Engine statics
 * such as SCALE are reset around every test, and a derived fixture builds a GameModel and a shared
 * actor Animation whose timer and frame index looping players follow.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "FontFixtures.h"
#include "engine/core/Engine.h"
#include "engine/graphics/BitmapAnimation.h"
#include "engine/graphics/G.h"
#include "engine/graphics/SheetAnimation.h"
#include "engine/models/GameModel.h"
#include "engine/models/actor/Animation.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

using graphics_test::commandsOf;
using tessark::Engine;
using tessark::graphics::BitmapAnimation;
using tessark::graphics::SheetAnimation;

namespace {
using Durations = std::shared_ptr<std::vector<int>>;

Durations durationsOf(std::vector<int> d) { return std::make_shared<std::vector<int>>(std::move(d)); }

// A sheet of n frames of 10 x 10 in one row.
std::shared_ptr<platform::Tilesheet> sheetOf(int frames) {
    // Frame i is the 10 x 10 cell starting at x = 10 * i, so tile index and frame index agree.
    auto sheet = std::make_shared<platform::Tilesheet>(std::make_shared<platform::BitmapData>(10 * frames, 10));
    for (int i = 0; i < frames; ++i) sheet->addTileRect(platform::Rectangle(i * 10, 0, 10, 10));
    return sheet;
}

std::unique_ptr<SheetAnimation> player(std::vector<int> durations, bool looping) {
    const int frames = static_cast<int>(durations.size());
    // At least one tile is made even for an empty duration list, so the player always has a tile
    // to show.
    auto p = std::make_unique<SheetAnimation>(sheetOf(frames > 0 ? frames : 1), durationsOf(std::move(durations)), 10,
                                              10, looping, nullptr);
    p->framesAcross = frames > 0 ? frames : 1;
    return p;
}

// Frame after each of `calls` updates of 10 ms.
std::vector<int> framesOver(SheetAnimation& p, int calls) {
    std::vector<int> out;
    for (int i = 0; i < calls; ++i) {
        // Every step is 10 ms, so call n has added n * 10 ms; the frame is recorded after each
        // update.
        p.update(10);
        out.push_back(p.getCurrentFrame());
    }
    return out;
}

class AnimationTest : public ::testing::Test {
protected:
    // Resetting in both SetUp and TearDown keeps a SCALE set by one test from leaking into the
    // next.
    void SetUp() override { Engine::resetStatics(); }
    void TearDown() override { Engine::resetStatics(); }
};
}  // namespace

TEST_F(AnimationTest, LoopingOwnTiming) {
    auto p = player({100, 100}, true);
    auto frames = framesOver(*p, 31);
    // Frames change only once the time exceeds the duration: the 10th call reaches exactly 100 ms
    // and still shows frame 0.
    EXPECT_EQ(frames[9], 0);
    EXPECT_EQ(frames[10], 1);  // 11th call: 110 > 100
    EXPECT_EQ(frames[19], 1);
    EXPECT_EQ(frames[20], 0);  // 21st call
    EXPECT_EQ(frames[30], 1);  // 31st call
    EXPECT_FALSE(p->isFinished());
}

TEST_F(AnimationTest, NonLoopingFinishesOnLastFrame) {
    auto p = player({50, 50}, false);
    auto frames = framesOver(*p, 10);
    EXPECT_EQ(frames[4], 0);
    EXPECT_EQ(frames[5], 1);  // 6th call
    EXPECT_FALSE(p->isFinished());
    p->update(10);  // 11th call: finished, stays on frame 1
    EXPECT_EQ(p->getCurrentFrame(), 1);
    EXPECT_TRUE(p->isFinished());
    // After finishing at 110 ms the timer reads 10, and the setFrame below clears the finished
    // state without touching the timer.
    EXPECT_DOUBLE_EQ(p->timer, 10);
    p->setFrame(0);
    EXPECT_FALSE(p->isFinished());
    EXPECT_EQ(p->getCurrentFrame(), 0);
    EXPECT_DOUBLE_EQ(p->timer, 10);  // the sheet player keeps its time
    EXPECT_TRUE(p->needsBitmapUpdate());
}

TEST_F(AnimationTest, SingleFrameAndZeroDurations) {
    auto once = player({30}, false);
    // Three calls reach exactly 30 ms, which does not exceed the 30 ms duration; the fourth call
    // reaches 40 ms and ends the run on the only frame.
    framesOver(*once, 3);
    EXPECT_FALSE(once->isFinished());
    once->update(10);
    EXPECT_TRUE(once->isFinished());
    EXPECT_EQ(once->getCurrentFrame(), 0);

    auto loop = player({30}, true);
    framesOver(*loop, 10);
    EXPECT_FALSE(loop->isFinished());
    // A looping single frame never changes frame, so no redraw is ever flagged.
    EXPECT_FALSE(loop->needsBitmapUpdate());

    auto zero = player({0, 100}, true);
    zero->update(10);
    EXPECT_EQ(zero->getCurrentFrame(), 1);  // a 0 ms frame is left on the next call
}

TEST_F(AnimationTest, SetFrameRangeAndReset) {
    auto p = player({100, 100, 100}, true);
    // With three frames, -1, 3 and 7 are all out of range, and each jump from frame 2 lands back
    // on frame 0.
    for (int frame : {-1, 3, 7}) {
        p->setFrame(2);
        p->setFrame(frame);
        EXPECT_EQ(p->getCurrentFrame(), 0) << frame;
    }
    p->update(10);
    p->setFrame(2);
    p->reset();
    EXPECT_EQ(p->getCurrentFrame(), 0);
    EXPECT_EQ(p->timer, 0);
    EXPECT_TRUE(p->needsBitmapUpdate());
    p->updateBitmap();
    EXPECT_FALSE(p->needsBitmapUpdate());
}

TEST_F(AnimationTest, DurationsAreCopiedOnFirstWrite) {
    auto shared = durationsOf({100, 200, 300});
    // Both players start from the same duration vector. The first write gives the writer its own
    // copy and leaves the shared vector and the other player untouched.
    SheetAnimation a(sheetOf(3), shared, 10, 10, true, nullptr);
    SheetAnimation b(sheetOf(3), shared, 10, 10, true, nullptr);
    a.setFrameDuration(5, 300);  // out of range: own copy, no entry changed
    EXPECT_NE(a.getFrameDurations(), shared);
    EXPECT_EQ(*a.getFrameDurations(), (std::vector<int>{100, 200, 300}));
    a.setFrameDuration(1, 50);
    EXPECT_EQ((*a.getFrameDurations())[1], 50);
    EXPECT_EQ((*shared)[1], 200);
    EXPECT_EQ(b.getFrameDurations(), shared);
    b.setFrameDurations(70);
    EXPECT_EQ(*b.getFrameDurations(), (std::vector<int>{70, 70, 70}));
    EXPECT_EQ((*shared)[0], 100);
}

TEST_F(AnimationTest, LookFlagsAndDrawThroughSurface) {
    auto p = player({100, 100}, true);
    auto lastFlags = [&] { return commandsOf(p->graphics, platform::GraphicsOp::DrawTiles).back()->flags; };
    EXPECT_EQ(lastFlags(), platform::Tilesheet::TILE_RGB);
    p->blendName = "ADD";
    p->updateBitmap();
    EXPECT_EQ(lastFlags(), platform::Tilesheet::TILE_RGB + platform::Tilesheet::TILE_BLEND_ADD);
    p->blendName = "SCREEN";
    p->updateBitmap();
    EXPECT_EQ(lastFlags(), platform::Tilesheet::TILE_RGB + platform::Tilesheet::TILE_BLEND_SCREEN);
    // Blend names match case-sensitively: "ADD" and "SCREEN" add their blend flag, while "add"
    // falls back to plain TILE_RGB.
    p->blendName = "add";
    p->updateBitmap();
    EXPECT_EQ(lastFlags(), platform::Tilesheet::TILE_RGB);
    p->blendName = "ADD";
    p->tint = true;
    p->redValue = 0.5;
    p->updateBitmap();
    EXPECT_EQ(lastFlags(), platform::Tilesheet::TILE_RGB);  // tinted frames blend normally
    auto tiles = commandsOf(p->graphics, platform::GraphicsOp::DrawTiles);
    EXPECT_EQ(tiles.size(), 1u);  // the player's graphics are redrawn, not added to
    EXPECT_EQ(p->graphics.numbers(*tiles[0])[3], 0.5);

    tessark::graphics::G g;
    platform::Sprite target;
    g.graphics = &target.graphics;
    p->setFrame(1);
    // Drawing puts one tile call on the target, not on the player's graphics. It holds x 5 first,
    // tile 1 for frame 1 at index 2, and the last two arguments at indices 3 and 4.
    p->draw(g, 5, 6, 0.25, 0.75);
    auto drawn = commandsOf(target.graphics, platform::GraphicsOp::DrawTiles);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->flags, 10);
    auto n = target.graphics.numbers(*drawn[0]);
    ASSERT_GE(n.size(), 5u);
    EXPECT_EQ(n[0], 5);
    EXPECT_EQ(n[2], 1);
    EXPECT_EQ(n[3], 0.25);
    EXPECT_EQ(n[4], 0.75);
}

TEST_F(AnimationTest, SheetPlayerIsCentredAndCopiesItsFrame) {
    Engine::SCALE = 2;
    auto image = std::make_shared<platform::BitmapData>(20, 10, true, 0xFF0000FF);
    image->fillRect({10, 0, 10, 10}, 0xFFFF0000);
    auto sheet = std::make_shared<platform::Tilesheet>(image);
    sheet->addTileRect({0, 0, 10, 10});
    sheet->addTileRect({10, 0, 10, 10});
    SheetAnimation p(sheet, durationsOf({100, 100}), 10, 10, true, nullptr);
    p.framesAcross = 2;
    // With SCALE 2 the player is centred on its position: half of the 10-pixel frame times 2 gives
    // -10 on each axis.
    EXPECT_EQ(p.x, -10);
    EXPECT_EQ(p.y, -10);
    p.setFrame(1);
    p.updateBitmap();
    auto frame = p.getCurrentImage();
    ASSERT_EQ(frame->width(), 10);
    EXPECT_EQ(frame->getPixel32(5, 5), 0xFFFF0000u);
}

TEST_F(AnimationTest, PlaceholderBitmapPlayer) {
    Engine::SCALE = 2;
    auto white = std::make_shared<platform::BitmapData>(16, 16);
    BitmapAnimation p(white, 1, 1, 1, durationsOf({1000000}), false, nullptr);
    // A non-looping player with a single frame counts as finished from the start, and 100 updates
    // of 10 ms leave it on frame 0.
    EXPECT_TRUE(p.isFinished());
    EXPECT_EQ(p.x, -16);
    EXPECT_EQ(p.y, -16);
    auto image = p.getCurrentImage();
    EXPECT_EQ(image->width(), 16);
    EXPECT_EQ(image->getPixel32(8, 8), 0xFFFFFFFFu);
    for (int i = 0; i < 100; ++i) p.update(10);
    EXPECT_EQ(p.getCurrentFrame(), 0);
}

TEST_F(AnimationTest, BitmapPlayerCopiesFramesInPlace) {
    auto sheet = std::make_shared<platform::BitmapData>(100, 30, true, 0);
    sheet->fillRect({66, 0, 33, 30}, 0xFF00FF00);
    BitmapAnimation p(sheet, 3, 3, 1, durationsOf({50, 50, 50}), true, nullptr);
    // Three frames across a 100-pixel sheet give an integer width of 100 / 3 = 33; one row gives
    // the full height of 30.
    EXPECT_EQ(p.frameWidth, 33);
    EXPECT_EQ(p.frameHeight, 30);
    EXPECT_FALSE(p.isFinished());
    auto image = p.getCurrentImage();
    EXPECT_EQ(image->getPixel32(0, 0), 0u);
    p.setFrame(2);
    EXPECT_TRUE(p.needsBitmapUpdate());
    p.updateBitmap();
    // Frame 2 is read from x = 2 * 33 = 66, the green strip, and copied into the same image object
    // as before.
    EXPECT_EQ(p.region.x, 66);
    EXPECT_EQ(p.getCurrentImage(), image);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFF00FF00u);

    p.update(10);
    p.updateBitmap();
    p.setFrame(2);  // the current frame: no redraw due, but the time starts again
    EXPECT_FALSE(p.needsBitmapUpdate());
    // This 0 contrasts with the sheet player, whose setFrame leaves its timer as it was.
    EXPECT_EQ(p.timer, 0);
}

namespace {
// A game model without atlases, so animations built here load no images.
class SharedTimerTest : public AnimationTest {
protected:
    // Parses a minimal game description with empty atlases so that a GameModel instance exists.
    // Then builds a looping "walk" animation with two 100 ms frames for players to follow.
    void SetUp() override {
        AnimationTest::SetUp();
        tessark::models::actor::Animation::resetStatics();
        tessark::models::GameModel::resetStatics();
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string("<game width='10' height='10' awidth='10' aheight='10' scale='1'>"
                                    "<collisions/><atlases/><groups/><cgroups/><attributes/></game>"));
        tessark::models::GameModel::instance = std::make_unique<tessark::models::GameModel>(doc.document_element());
        walk = std::make_unique<tessark::models::actor::Animation>(
            0, "walk", 1, tessark::models::actor::Animation::SimpleShapes{},
            tessark::models::actor::Animation::PhysicsShapes{}, true, true, 20, 10, 0, 0, durationsOf({100, 100}), 2,
            2, 1, 99);
    }
    void TearDown() override {
        walk.reset();
        tessark::models::actor::Animation::resetStatics();
        tessark::models::GameModel::resetStatics();
        AnimationTest::TearDown();
    }
    std::unique_ptr<tessark::models::actor::Animation> walk;
};
}  // namespace

TEST_F(SharedTimerTest, PlayersFollowTheSharedTimer) {
    SheetAnimation a(sheetOf(2), walk->durations, 10, 10, true, walk.get());
    SheetAnimation b(sheetOf(2), walk->durations, 10, 10, true, walk.get());
    a.setFrameDuration(0, 5);  // ignored while following the shared timer
    for (int step = 1; step <= 11; ++step) {
        // updateAll advances the shared timer by 10 ms and the players read it, so frame 1 appears
        // only at step 11, after 110 ms.
        tessark::models::actor::Animation::updateAll(10);
        a.update(10);
        b.update(10);
        EXPECT_EQ(a.getCurrentFrame(), step < 11 ? 0 : 1) << step;
    }
    EXPECT_TRUE(a.needsBitmapUpdate());
    EXPECT_DOUBLE_EQ(a.timer, walk->sharedTimer);

    // A jump moves every player on the same timer.
    b.setFrame(0);
    // b's jump writes frame 0 into the shared index, and a picks it up on its next update.
    EXPECT_EQ(walk->sharedFrameIndex, 0);
    a.update(10);
    EXPECT_EQ(a.getCurrentFrame(), 0);
    for (int i = 0; i < 200; ++i) {
        tessark::models::actor::Animation::updateAll(10);
        a.update(10);
    }
    EXPECT_FALSE(a.isFinished());
}

TEST_F(SharedTimerTest, NonLoopingPlayerKeepsItsOwnTime) {
    // A non-looping player ignores walk's timer. Three 10 ms updates pass its own 20 ms first
    // frame while the shared index stays 0.
    SheetAnimation p(sheetOf(2), durationsOf({20, 20}), 10, 10, false, walk.get());
    for (int i = 0; i < 3; ++i) p.update(10);
    EXPECT_EQ(p.getCurrentFrame(), 1);
    EXPECT_EQ(walk->sharedFrameIndex, 0);

    BitmapAnimation bitmap(std::make_shared<platform::BitmapData>(20, 10), 2, 2, 1, walk->durations, true, walk.get());
    // A looping bitmap player reads the shared frame index on update and writes it back on
    // setFrame.
    walk->sharedFrameIndex = 1;
    bitmap.update(10);
    EXPECT_EQ(bitmap.getCurrentFrame(), 1);
    bitmap.setFrame(0);
    EXPECT_EQ(walk->sharedFrameIndex, 0);
}
