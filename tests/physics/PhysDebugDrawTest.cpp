/*
 * Tests that the world's debug drawing turns bodies and joints into graphics commands recorded on
 * a sprite. DrawnWorld wires a world to a debug drawer with fixed line thickness, scale and fill
 * alpha. Each test then builds bodies or joints, calls drawDebugData and reads back the recorded
 * commands. The expectations rely on each draw call replacing the sprite's earlier commands, and
 * on the flag mask deciding which parts appear.
 */
#include <gtest/gtest.h>

#include <memory>

#include "physics/common/PhysDebugDraw.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/joints/PhysRevoluteJoint.h"
#include "platform/Sprite.h"
#include "PhysTestBodies.h"

using namespace physics::dynamics;
using physics::common::PhysColor;
using physics::common::PhysDebugDraw;
using physics::common::math::PhysVec2;
using platform::GraphicsOp;

namespace {

// A world drawn the way the engine draws it: outlines only, 10 pixels a unit.
struct DrawnWorld {
    PhysWorld world{PhysVec2(0, 10), true};
    std::shared_ptr<platform::Sprite> sprite = std::make_shared<platform::Sprite>();
    PhysDebugDraw draw;
    DrawnWorld() {
        draw.setSprite(sprite);
        draw.setLineThickness(3);
        draw.setDrawScale(10);
        draw.setFillAlpha(0);
        // Joint and shape bits only, so bounding boxes stay out of the command counts unless a
        // test asks for them.
        draw.setFlags(PhysDebugDraw::e_jointBit | PhysDebugDraw::e_shapeBit);
        world.setDebugDraw(&draw);
    }
    PhysBody* boxBody(int type, double x, double y) {
        PhysBody* b = world.createBody(bodyDef(type, x, y));
        PhysFixtureDef fd;
        fd.shape = box(1, 1);
        fd.density = 1;
        b->createFixture(fd);
        return b;
    }
    // Counts recorded commands with the given op, so line segments can be counted without
    // depending on their order.
    int count(GraphicsOp op) const {
        int n = 0;
        for (const auto& c : sprite->graphics.commands()) n += c.op == op;
        return n;
    }
};

}  // namespace

TEST(PhysDebugDrawTest, AwakeDynamicBoxIsAClosedOutlineInItsStateColour) {
    DrawnWorld w;
    w.boxBody(PhysBody::phys_dynamicBody, 0, 0);
    // This stray moveTo must be gone after drawing, which the size of 8 and the ±10 coordinates
    // below confirm.
    w.sprite->graphics.moveTo(99, 99);  // an earlier picture is erased
    w.world.drawDebugData();
    const auto& cmds = w.sprite->graphics.commands();
    // Eight commands: line style, a move to the first corner, begin fill, four segments closing
    // the square, end fill.
    ASSERT_EQ(cmds.size(), 8u);
    EXPECT_EQ(cmds[0].op, GraphicsOp::LineStyle);
    EXPECT_EQ(cmds[0].a, 3);
    EXPECT_EQ(cmds[0].color, uint32_t(PhysColor(0.9, 0.7, 0.7).get_color()));
    EXPECT_EQ(cmds[1].op, GraphicsOp::MoveTo);
    EXPECT_EQ(cmds[2].op, GraphicsOp::BeginFill);
    EXPECT_EQ(cmds[2].alpha, 0);
    EXPECT_EQ(w.count(GraphicsOp::LineTo), 4);
    EXPECT_EQ(cmds[7].op, GraphicsOp::EndFill);
    for (const auto& c : cmds) {
        if (c.op != GraphicsOp::LineTo && c.op != GraphicsOp::MoveTo) continue;
        // Draw scale 10 turns each corner at ±1 world unit into ±10 pixels on both axes.
        EXPECT_EQ(std::abs(c.a), 10);
        EXPECT_EQ(std::abs(c.b), 10);
    }
}

TEST(PhysDebugDrawTest, ColoursFollowTheBodyState) {
    struct Case {
        int type;
        bool asleep;
        bool inactive;
        PhysColor color;
    };
    const Case cases[] = {
        {PhysBody::phys_staticBody, false, false, PhysColor(0.5, 0.9, 0.5)},
        {PhysBody::phys_kinematicBody, false, false, PhysColor(0.5, 0.5, 0.9)},
        {PhysBody::phys_dynamicBody, true, false, PhysColor(0.6, 0.6, 0.6)},
        {PhysBody::phys_dynamicBody, false, true, PhysColor(0.5, 0.5, 0.3)},
    };
    // Each case gets a fresh world, so an earlier case cannot supply the first command's colour.
    for (const Case& c : cases) {
        DrawnWorld w;
        PhysBody* b = w.boxBody(c.type, 0, 0);
        if (c.asleep) b->setAwake(false);
        if (c.inactive) b->setActive(false);
        w.world.drawDebugData();
        ASSERT_FALSE(w.sprite->graphics.commands().empty());
        EXPECT_EQ(w.sprite->graphics.commands()[0].color, uint32_t(c.color.get_color()));
    }
}

TEST(PhysDebugDrawTest, HingesDrawArmsOnlyForBodiesOtherThanTheGround) {
    DrawnWorld w;
    w.draw.setFlags(PhysDebugDraw::e_jointBit);
    PhysBody* a = w.boxBody(PhysBody::phys_dynamicBody, 0, 0);
    PhysBody* b = w.boxBody(PhysBody::phys_dynamicBody, 3, 0);
    joints::PhysRevoluteJointDef def;
    def.initialize(w.world.getGroundBody(), a, PhysVec2(0, 0));
    w.world.createJoint(def);
    w.world.drawDebugData();
    // Only the hinge to the ground exists here, and it yields two segments.
    EXPECT_EQ(w.count(GraphicsOp::LineTo), 2);

    def.initialize(a, b, PhysVec2(1.5, 0));
    w.world.createJoint(def);
    w.world.drawDebugData();
    // The redraw replaces the earlier commands, so 5 is the total for both hinges: the
    // body-to-body hinge adds three segments to the ground hinge's two.
    EXPECT_EQ(w.count(GraphicsOp::LineTo), 5);
}

TEST(PhysDebugDrawTest, FlagsAndTheMissingDrawer) {
    DrawnWorld w;
    w.draw.appendFlags(PhysDebugDraw::e_aabbBit);
    w.draw.clearFlags(PhysDebugDraw::e_shapeBit);
    // Adding the AABB bit and removing the shape bit must leave a fixed mask value.
    EXPECT_EQ(w.draw.getFlags(), 6u);

    // Boxes alone are black; flags 0 only clear.
    w.boxBody(PhysBody::phys_dynamicBody, 0, 0);
    w.draw.setFlags(PhysDebugDraw::e_aabbBit);
    w.world.drawDebugData();
    // With only the AABB bit the single box still gives four segments, but its first command
    // carries colour 0.
    EXPECT_EQ(w.count(GraphicsOp::LineTo), 4);
    EXPECT_EQ(w.sprite->graphics.commands()[0].color, 0u);
    w.draw.setFlags(0);
    w.world.drawDebugData();
    // A zero mask still clears the sprite and draws nothing.
    EXPECT_TRUE(w.sprite->graphics.commands().empty());

    w.world.setDebugDraw(nullptr);
    w.sprite->graphics.moveTo(1, 1);
    w.world.drawDebugData();
    // Without a drawer, drawDebugData leaves the sprite untouched, so the moveTo just recorded is
    // the only command.
    EXPECT_EQ(w.sprite->graphics.commands().size(), 1u);
}
