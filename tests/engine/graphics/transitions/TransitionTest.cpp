/*
 * Tests of each transition driven by the fixture's manual clock: a test builds a transition, calls
 * start, moves time with at(), which also ticks the tweens, and then reads the tweened fields or
 * the graphics commands that draw recorded. Nothing is rendered; a sprite's drawing is checked as
 * its list of commands, counted by countOps. Expected sizes come from the 1024x640 screen that
 * SetUp sets. Transitions started in one test share a single clock, so a later start begins at the
 * clock's current time.
 */
#include <cmath>
#include <string>

#include "TransitionFixture.h"
#include "engine/graphics/transitions/BlindsTransition.h"
#include "engine/graphics/transitions/BubblesTransition.h"
#include "engine/graphics/transitions/CircleTransition.h"
#include "engine/graphics/transitions/CrossfadeTransition.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/FadeOutTransition.h"
#include "engine/graphics/transitions/PixelizeTransition.h"
#include "engine/graphics/transitions/RectangleTransition.h"
#include "engine/graphics/transitions/SlideTransition.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Trace.h"

namespace tessark::graphics::transitions::testing {
namespace {

using platform::GraphicsOp;

// Counts how many recorded commands have the given op; each comparison adds 1 when it matches and
// 0 when it does not.
int countOps(const platform::Graphics& g, GraphicsOp op) {
    int n = 0;
    for (const auto& c : g.commands()) n += c.op == op;
    return n;
}

// ---- base state machine ----

TEST_F(TransitionTest, DurationZeroIsCompleteAtConstruction) {
    Transition none(0);
    FadeOutTransition fade(0);
    CircleTransition circle(Transition::IN, 0);
    EXPECT_TRUE(none.isComplete());
    EXPECT_TRUE(fade.isComplete());
    EXPECT_TRUE(circle.isComplete());
    EXPECT_FALSE(none.isActive());
    // Only a zero duration completes at construction; a one-second transition starts out
    // incomplete.
    EXPECT_TRUE(Transition(1.0).complete == false);
}

// The base class tweens nothing and adds nothing to the layer, so even five seconds past its
// duration it is still neither active nor complete.
TEST_F(TransitionTest, PlainEnterTransitionIsNeverActiveAndNeverCompletes) {
    Transition enter(1.0);
    enter.start();
    for (double t : {0.5, 1.0, 5.0}) {
        at(t);
        EXPECT_FALSE(enter.isActive());
        EXPECT_FALSE(enter.isComplete());
    }
    EXPECT_EQ(host.layer->numChildren(), 0);
}

TEST_F(TransitionTest, StopResetAndDeactivate) {
    Transition t(1.0);
    t.stop();  // before start: complete without ever being active
    EXPECT_TRUE(t.isComplete());
    EXPECT_FALSE(t.isActive());
    // Active is set by hand so the test can show that reset clears complete but leaves active
    // alone.
    t.active = true;
    t.reset();
    EXPECT_FALSE(t.isComplete());
    EXPECT_TRUE(t.isActive());  // reset leaves it
    t.deactivate();
    EXPECT_FALSE(t.isActive());
}

// The class registry must be filled before fields and methods can be looked up by name.
TEST_F(TransitionTest, FieldsAndOperationsByName) {
    registerClasses();
    auto t = std::make_shared<FadeOutTransition>(2.0);
    EXPECT_EQ(t->getField("direction").text(), "in");
    EXPECT_EQ(t->getField("duration").asNumber(), 2.0);
    EXPECT_TRUE(Transition(1.0).getField("direction").isNull());
    t->callMethod("stop");
    EXPECT_TRUE(t->callMethod("isComplete").asBool());
    EXPECT_NE(runtime::ClassRegistry::global().findClass("com.tessark.graphics.transitions.Transition"), nullptr);
}

// A transition dropped while its tween runs must not be written to afterwards.
TEST_F(TransitionTest, DroppedWhileRunningLeavesNoTween) {
    {
        CircleTransition circle(Transition::IN, 1.0);
        circle.start();
    }
    EXPECT_EQ(platform::Actuate::activeCount(), 0);
    // Ticking past the end with no tween left must not write into the destroyed object.
    at(2.0);
}

// ---- fades ----

TEST_F(TransitionTest, FadeOutCoversWithOpacityRisingToOne) {
    FadeOutTransition fade(1.0);
    EXPECT_EQ(fade.color, 0xff000000u);
    EXPECT_EQ(fade.direction, "in");
    fade.start();
    EXPECT_TRUE(fade.isActive());
    ASSERT_EQ(host.layer->numChildren(), 1);
    EXPECT_EQ(host.layer->getChildAt(0), fade.rect.get());
    EXPECT_DOUBLE_EQ(fade.rect->alpha, 0);
    const auto& cmds = fade.rect->graphics.commands();
    // The first command carries the fill colour; the second is the rectangle covering the whole
    // 1024x640 screen.
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ(cmds[1].op, GraphicsOp::DrawRect);
    EXPECT_EQ(cmds[1].c, 1024);
    EXPECT_EQ(cmds[1].d, 640);
    at(0.5);
    // Half the duration gives half the opacity, so the change in alpha is linear in time.
    EXPECT_NEAR(fade.rect->alpha, 0.5, 1e-9);
    EXPECT_FALSE(fade.isComplete());
    at(1.0);
    EXPECT_DOUBLE_EQ(fade.rect->alpha, 1);
    EXPECT_TRUE(fade.isComplete());
    // Completion does not deactivate; isActive stays true until the engine clears it.
    EXPECT_TRUE(fade.isActive());  // the engine deactivates it
    fade.cleanup();
    EXPECT_EQ(host.layer->numChildren(), 0);
    EXPECT_EQ(fade.rect, nullptr);
    // A second cleanup finds rect already null and must do nothing.
    fade.cleanup();  // nothing left to remove
}

TEST_F(TransitionTest, FadeInUncovers) {
    FadeInTransition fade(0.5, 0xffffff);
    fade.start();
    EXPECT_DOUBLE_EQ(fade.rect->alpha, 1);
    EXPECT_EQ(fade.rect->graphics.commands()[0].color & 0xFFFFFF, 0xffffffu);
    at(0.25);
    EXPECT_NEAR(fade.rect->alpha, 0.5, 1e-9);
    at(0.5);
    EXPECT_DOUBLE_EQ(fade.rect->alpha, 0);
    EXPECT_TRUE(fade.isComplete());
}

TEST_F(TransitionTest, CleanupBeforeTheEndKeepsTheTweenHarmless) {
    FadeOutTransition fade(1.0);
    fade.start();
    fade.cleanup();
    at(1.0);
    EXPECT_TRUE(fade.isComplete());
    EXPECT_EQ(host.layer->numChildren(), 0);
}

// ---- shapes ----

TEST_F(TransitionTest, CircleRadiusReachesTheCorners) {
    CircleTransition in(Transition::IN, 1.0), out(Transition::OUT, 1.0);
    EXPECT_EQ(in.beginRadius, 0);
    // The radius must reach the screen's corners from the centre: half the diagonal of 1024x640 is
    // about 603.8, kept as 604.
    EXPECT_EQ(in.endRadius, 604);
    EXPECT_EQ(out.beginRadius, 604);
    EXPECT_EQ(out.endRadius, 0);
    in.start();
    out.start();
    // "in" starts fully covered; "out" shows the scene until its first draw.
    EXPECT_EQ(countOps(in.s->graphics, GraphicsOp::DrawRect), 1);
    EXPECT_EQ(countOps(out.s->graphics, GraphicsOp::DrawRect), 0);
    at(0.3);
    // The radius is stored as an integer: 0.3 of the way from 0 to 604 is 181.2, kept as 181; for
    // "out", 604 - 181.2 = 422.8, kept as 422.
    EXPECT_EQ(in.radius, 181);  // 181.2 stored truncated
    EXPECT_EQ(out.radius, 422);  // 422.8
    in.draw(nullptr);
    const auto& cmds = in.s->graphics.commands();
    ASSERT_EQ(countOps(in.s->graphics, GraphicsOp::DrawCircle), 1);
    // The circle is the second-last command, just before the fill is ended.
    const auto& circle = cmds[cmds.size() - 2];
    EXPECT_EQ(circle.op, GraphicsOp::DrawCircle);
    EXPECT_EQ(circle.a, 512);
    EXPECT_EQ(circle.b, 320);
    EXPECT_EQ(circle.c, 181);
    at(1.0);
    EXPECT_EQ(in.radius, 604);
    EXPECT_TRUE(in.isComplete());
    EXPECT_TRUE(out.isComplete());
}

TEST_F(TransitionTest, RectangleOutShrinksToACentredWindow) {
    RectangleTransition out(Transition::OUT, 1.0, 0xff000000);
    out.start();
    at(0.5);
    // Halfway, the window is half the screen in each dimension, and it is centred: (1024 - 512) /
    // 2 = 256 and (640 - 320) / 2 = 160.
    EXPECT_EQ(out.width, 512);
    EXPECT_EQ(out.height, 320);
    out.draw(nullptr);
    const auto& cmds = out.rect->graphics.commands();
    const auto& window = cmds[cmds.size() - 2];
    EXPECT_EQ(window.op, GraphicsOp::DrawRect);
    EXPECT_EQ(window.a, 256);
    EXPECT_EQ(window.b, 160);
    // 1024 * (1 - 0.7337) is about 272.7 and 640 * (1 - 0.7337) is about 170.4; both are
    // truncated.
    at(0.7337);
    EXPECT_EQ(out.width, 272);  // 272.7 stored truncated
    EXPECT_EQ(out.height, 170);  // 170.4
}

// Each constructor given an unknown direction must trace exactly one line and mark itself
// complete.
TEST_F(TransitionTest, InvalidDirectionsTraceAndComplete) {
    struct Case {
        const char* message;
        std::function<std::shared_ptr<Transition>()> make;
    };
    const Case cases[] = {
        {"Invalid transition direction: sideways",
         [] { return std::make_shared<RectangleTransition>("sideways", 1.0, 0); }},
        {"Invalid transition direction: sideways",
         [] { return std::make_shared<BlindsTransition>("sideways", 1.0, 10, 0); }},
        {"Invalid slide direction: sideways",
         [] { return std::make_shared<SlideTransition>(nullptr, 1.0, "sideways"); }},
        {"Invalid transition direction: IN", [] { return std::make_shared<RectangleTransition>("IN", 1.0, 0); }},
    };
    // A fresh capture for each case keeps one constructor's trace line out of the next case's
    // count.
    for (const Case& c : cases) {
        runtime::TraceCapture capture;
        auto t = c.make();
        EXPECT_TRUE(t->isComplete()) << c.message;
        ASSERT_EQ(capture.lines().size(), 1u) << c.message;
        EXPECT_EQ(capture.lines()[0].text, c.message);
    }
    // Circle and bubbles report nothing.
    runtime::TraceCapture capture;
    // These two accept an unknown direction without complaint, and the circle does not complete.
    CircleTransition circle("sideways", 1.0);
    BubblesTransition bubbles("sideways", 1.0);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(circle.isComplete());
}

TEST_F(TransitionTest, BlindsInNarrowTowardTheRightEdgeOfTheirSlots) {
    BlindsTransition in(Transition::IN, 1.0, 10, 0xff000000);
    // Ten blinds across 1024 pixels give slots 102.4 wide.
    EXPECT_DOUBLE_EQ(in.beginBlindWidth, 102.4);
    EXPECT_DOUBLE_EQ(in.endBlindWidth, 0);
    in.start();
    at(0.5);
    EXPECT_NEAR(in.blindWidth, 51.2, 1e-9);
    in.draw(nullptr);
    int bars = 0;
    for (const auto& c : in.rect->graphics.commands()) {
        if (c.op != GraphicsOp::DrawRect) continue;
        // Each bar is slot + width long and ends on its slot's right edge: the bar in slot 0
        // starts at 51.2, the one in slot 1 at 153.6.
        EXPECT_NEAR(c.a + c.c, 102.4 * (bars + 1), 1e-9) << "bar " << bars;  // touches its slot's right edge
        EXPECT_NEAR(c.c, 51.2, 1e-9);
        EXPECT_EQ(c.d, 640);
        ++bars;
    }
    EXPECT_EQ(bars, 10);

    BlindsTransition out(Transition::OUT, 1.0, 10, 0xff000000);
    out.start();
    // This transition starts at the shared clock's 0.5 s, so at 1.0 s it is halfway through.
    at(1.0);  // started at 0.5: halfway
    out.draw(nullptr);
    // The first bar follows the opening fill command.
    const auto& first = out.rect->graphics.commands()[1];
    EXPECT_EQ(first.a, 0);  // grows from the slot's left edge
    EXPECT_NEAR(first.c, 51.2, 1e-9);
}

TEST_F(TransitionTest, BubblesGridOfFortyCoversTheScreen) {
    BubblesTransition out(Transition::OUT, 1.0);
    out.start();
    // 128-pixel cells fit 1024 / 128 = 8 across and 640 / 128 = 5 down.
    ASSERT_EQ(out.bubblePositions.size(), 40u);  // 5 rows of 8
    EXPECT_EQ(out.endRadius, 182);
    EXPECT_EQ(out.beginRadius, 0);
    for (size_t i = 0; i < out.bubblePositions.size(); ++i) {
        const auto& p = out.bubblePositions[i];
        // Bubble i lies in column i % 8 and row i / 8; its position must fall inside that cell and
        // have a whole x.
        double cellX = double(i % 8) * 128, cellY = double(i / 8) * 128;
        EXPECT_GE(p.x, cellX);
        EXPECT_LE(p.x, cellX + 128);
        EXPECT_GE(p.y, cellY);
        EXPECT_LE(p.y, cellY + 128);
        EXPECT_EQ(p.x, std::trunc(p.x));
    }
    at(1.0);
    EXPECT_EQ(out.radius, 182);
    out.draw(nullptr);
    EXPECT_EQ(countOps(out.rect->graphics, GraphicsOp::DrawCircle), 40);
    // Each bubble gets its own fill, so the fill count matches the circle count.
    EXPECT_EQ(countOps(out.rect->graphics, GraphicsOp::BeginFill), 40);
}

TEST_F(TransitionTest, TooFewBubblesForOneRowDrawNothing) {
    // With a count of 1 no row can be formed, so there are no positions, the end radius is 0, and
    // draw has nothing to draw.
    BubblesTransition few(Transition::OUT, 1.0, 1);
    few.start();
    EXPECT_TRUE(few.bubblePositions.empty());
    EXPECT_EQ(few.endRadius, 0);
    at(1.0);
    few.draw(nullptr);
    EXPECT_TRUE(few.isComplete());
}

// ---- slide and pixelize ----

TEST_F(TransitionTest, SlideLeftPushesTheOldSceneRight) {
    SlideTransition slide(host.scene, 1.0, SlideTransition::SLIDE_LEFT);
    // Sliding left, the new scene starts a full screen width to the left, and the old one is sent
    // the same distance to the right.
    EXPECT_EQ(slide.newSceneMatrix.tx, -1024);
    EXPECT_EQ(slide.tx, 1024);
    // The slide's own direction is held apart from the base class's direction field, which stays
    // empty.
    EXPECT_TRUE(slide.direction.empty());
    slide.start();
    at(0.5);
    EXPECT_DOUBLE_EQ(slide.newSceneMatrix.tx, -512);
    EXPECT_DOUBLE_EQ(slide.oldSceneMatrix.tx, 512);
    EXPECT_EQ(slide.newSceneMatrix.ty, 0);
    at(1.0);
    EXPECT_TRUE(slide.isComplete());
    EXPECT_EQ(slide.newSceneMatrix.tx, 0);

    const struct {
        // The rows refer to the class's own direction constants, so each lookup is for one of the
        // known directions.
        const std::string& dir;
        double newTx, newTy, tx, ty;
    } table[] = {
        {SlideTransition::SLIDE_UP, 0, -640, 0, 640},
        {SlideTransition::SLIDE_DOWN, 0, 640, 0, -640},
        {SlideTransition::SLIDE_RIGHT, 1024, 0, -1024, 0},
    };
    for (const auto& row : table) {
        SlideTransition s(nullptr, 1.0, row.dir);
        EXPECT_EQ(s.newSceneMatrix.tx, row.newTx) << row.dir;
        EXPECT_EQ(s.newSceneMatrix.ty, row.newTy) << row.dir;
        EXPECT_EQ(s.tx, row.tx) << row.dir;
        EXPECT_EQ(s.ty, row.ty) << row.dir;
    }
}

TEST_F(TransitionTest, PixelizeBlockGrid) {
    // Sized 15, the grid needs ceil(1024 / 15) = 69 columns and ceil(640 / 15) = 43 rows; the
    // spill past the screen is 69*15 - 1024 = 11 by 43*15 - 640 = 5 pixels, and halfSize is 15 / 2
    // truncated to 7.
    PixelizeTransition in(1.0, 15, 1);
    in.start();
    in.draw(nullptr);
    EXPECT_EQ(in.c, 69);
    EXPECT_EQ(in.r, 43);
    EXPECT_EQ(in.xOverflow, 11);
    EXPECT_EQ(in.yOverflow, 5);
    EXPECT_EQ(in.halfSize, 7);
    // The grid is offset by half its spill, -11/2 and -5/2, so the extra is split evenly between
    // the two edges.
    EXPECT_EQ(in.pixelRect.x, -5.5);  // back at the first column after the last row
    EXPECT_EQ(in.pixelRect.y, -2.5 + 43 * 15);
    // The blocks are drawn as one fill covering the grid.
    const auto& cmds = in.rect->graphics.commands();
    ASSERT_EQ(countOps(in.rect->graphics, GraphicsOp::DrawRect), 1);
    const auto& grid = cmds[1];
    EXPECT_EQ(grid.a, -5.5);
    EXPECT_EQ(grid.b, -2.5);
    EXPECT_EQ(grid.c, 69 * 15);
    EXPECT_EQ(grid.d, 43 * 15);
    // Halfway between 15 and 1 the block size is 8.
    at(0.5);
    EXPECT_EQ(in.pixelSize, 8);
    at(1.0);
    EXPECT_EQ(in.pixelSize, 1);
    EXPECT_TRUE(in.isComplete());
}

TEST_F(TransitionTest, PixelizeAtSizeOneKeepsTheLastPicture) {
    PixelizeTransition out(1.0, 1, 15);
    out.start();
    out.draw(nullptr);
    // At size 1 draw records nothing, so the live scene shows through unchanged.
    EXPECT_TRUE(out.rect->graphics.commands().empty());  // the live scene shows
    at(0.5);
    out.draw(nullptr);
    EXPECT_EQ(out.pixelSize, 8);
    EXPECT_EQ(countOps(out.rect->graphics, GraphicsOp::DrawRect), 1);
}

}  // namespace
}  // namespace tessark::graphics::transitions::testing
