/*
 * Builds bare actors whose collision box is set directly through colX, colY and the cached width
 * and height, with physicsMode 1. The fixture resets the static state of Collision, CollisionInfo
 * and Actor around every test.
 */
#pragma once
// Actors reduced to the collision box the masks read, built without an engine.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/collision/CollisionInfo.h"

namespace collisiontest {

using tessark::models::Actor;

inline std::shared_ptr<Actor> boxActor(double colX, double colY, double w, double h, int id = 1) {
    Actor::Args args;
    args.ID = id;
    args.physicsMode = 1;
    auto a = std::make_shared<Actor>(args);
    a->colX = colX;
    a->colY = colY;
    a->cacheWidth = w;
    a->cacheHeight = h;
    return a;
}

class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    // Runs both before and after each test, so statics changed by one test, even one that fails
    // midway, are reset before the next one starts.
    static void resetAll() {
        tessark::models::actor::Collision::resetStatics();
        tessark::models::collision::CollisionInfo::resetStatics();
        tessark::models::Actor::resetStatics();
    }
};

}  // namespace collisiontest
