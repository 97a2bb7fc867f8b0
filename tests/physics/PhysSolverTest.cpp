#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "physics/dynamics/PhysFixtureDef.h"
#include "physics/dynamics/PhysWorld.h"
#include "PhysTestBodies.h"

using namespace physics::dynamics;
using physics::common::math::PhysVec2;

namespace {

// A pyramid of unit boxes on a static ground, y growing downward.
struct Pyramid {
    PhysWorld world{PhysVec2(0, 10), false};
    std::vector<PhysBody*> boxes;
    std::vector<PhysVec2> starts;

    explicit Pyramid(int rows) {
        PhysBody* ground = world.createBody(bodyDef(PhysBody::phys_staticBody, 0, 0.5));
        PhysFixtureDef groundDef;
        groundDef.shape = box(rows + 20.0, 0.5);
        groundDef.friction = 0.6;
        ground->createFixture(groundDef);
        PhysFixtureDef boxDef;
        boxDef.shape = box(0.5, 0.5);
        boxDef.density = 1;
        boxDef.friction = 0.6;
        for (int row = 0; row < rows; ++row) {
            const int count = rows - row;
            for (int i = 0; i < count; ++i) {
                PhysBody* body = world.createBody(
                    bodyDef(PhysBody::phys_dynamicBody, i - (count - 1) * 0.5, -0.5 - row));
                body->createFixture(boxDef);
                boxes.push_back(body);
                starts.push_back(body->getPosition());
            }
        }
    }

    void step() { world.step(1.0 / 60, 8, 3); }

    // The bits of every box's place, angle and velocities.
    std::vector<std::uint64_t> state() const {
        std::vector<std::uint64_t> bits;
        for (const PhysBody* b : boxes) {
            for (double v : {b->getPosition().x, b->getPosition().y, b->getAngle(), b->getLinearVelocity().x,
                             b->getLinearVelocity().y, b->getAngularVelocity()}) {
                std::uint64_t word;
                std::memcpy(&word, &v, sizeof word);
                bits.push_back(word);
            }
        }
        return bits;
    }
};

}  // namespace

// The solver's scratch tables are reused across islands and steps: a result
// that depended on what an earlier solve left there, or on state shared
// between worlds, would part two identical worlds stepped in turn.
TEST(PhysSolver, IdenticalWorldsSteppedInTurnStayBitForBitEqualAndTheStackStands) {
    Pyramid first(8), second(8);
    for (int i = 0; i < 300; ++i) {
        first.step();
        second.step();
        if (i % 50 == 0) {
            ASSERT_EQ(first.state(), second.state()) << "after step " << i;
        }
    }
    EXPECT_EQ(first.state(), second.state());
    for (size_t i = 0; i < first.boxes.size(); ++i) {
        const PhysVec2& at = first.boxes[i]->getPosition();
        EXPECT_NEAR(at.x, first.starts[i].x, 0.25) << "box " << i;
        EXPECT_NEAR(at.y, first.starts[i].y, 0.25) << "box " << i;
    }
}
