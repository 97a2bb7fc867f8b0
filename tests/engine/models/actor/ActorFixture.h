/*
 * A fixture that builds a bare Engine with fixed screen and scene sizes, an empty Data and a
 * GameModel parsed from a minimal game element. It provides helpers that make box-shaped actors
 * and actor types. ProbeMask records its actor's realX on every collide call so move tests can
 * trace each probe. SetUp resets every static before building anything, and TearDown drops the
 * engine and the test's actors before resetting the statics again, so no test sees another's
 * state.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/GameModel.h"
#include <pugixml.hpp>
#include "engine/input/Input.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "engine/models/collision/Mask.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace actortest {

using tessark::Engine;
using tessark::models::Actor;
using tessark::models::actor::ActorType;
using tessark::models::actor::Collision;
using tessark::models::actor::Group;
using tessark::models::collision::Mask;

// A mask that logs where its actor stands at every test, then tests boxes as a plain mask.
class ProbeMask : public Mask {
public:
    std::vector<double> probes;
    bool collide(Mask* other) override {
        // The position is recorded before delegating, so the collision result is the plain mask's
        // own.
        probes.push_back(parent->realX);
        return Mask::collide(other);
    }
};

// An engine with no scene data: groups, one actor layer (0) and simple collision.
class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::resetStatics();
        Engine::screenWidth = 640;
        Engine::screenHeight = 480;
        Engine::sceneWidth = 2000;
        Engine::sceneHeight = 2000;
        tessark::Input::resetStatics();
        Actor::resetStatics();
        platform::Actuate::resetStatics();
        // An empty game data set: nothing is read from disk.
        tessark::Data::resetStatics();
        // A default-constructed Data holds no resources, so nothing is loaded from disk.
        tessark::Data::instance = std::make_unique<tessark::Data>();
        tessark::models::GameModel::resetStatics();
        pugi::xml_document doc;
        doc.load_string(
            "<game width=\"1024\" height=\"640\" awidth=\"1024\" aheight=\"640\" scale=\"1\"><collisions/>"
            "<atlases/><groups/><cgroups/><attributes/></game>");
        tessark::models::GameModel::instance = std::make_unique<tessark::models::GameModel>(doc.document_element());
        // The GameModel instance must exist before the engine is built from the root sprite.
        engine = std::make_unique<Engine>(root);
        // Set again after construction, so the tests see 2000 x 2000 whatever the constructor left
        // in these statics.
        Engine::sceneWidth = 2000;
        Engine::sceneHeight = 2000;
        engine->actorsPerLayer.set(0, std::make_shared<platform::Sprite>());
        engine->defaultGroup = std::make_shared<platform::Sprite>();
        // Groups 2 and -1 are left out on purpose: an actor given either ID joins no group list.
        for (int g : {0, 1, 3, 4, 5}) engine->groups.set(g, std::make_shared<Group>(g, "G" + std::to_string(g)));
    }
    void TearDown() override {
        engine.reset();
        owned.clear();
        Collision::resetStatics();
        tessark::Data::resetStatics();
        tessark::models::GameModel::resetStatics();
        platform::Actuate::resetStatics();
        Engine::resetStatics();
    }

    // A simple-mode actor of the given box, in the group's list (group -1: in none).
    Actor* box(int id, int group, double x, double y, double w, double h, int mode = 1) {
        Actor::Args a;
        a.engine = engine.get();
        a.ID = id;
        a.groupID = group;
        a.physicsMode = mode;
        a.typeID = -1;
        auto actor = std::make_shared<Actor>(a);
        // selfRef gives the actor a shared pointer to itself.
        actor->selfRef = actor;
        actor->cacheWidth = w;
        actor->cacheHeight = h;
        // x and y are the centre: a 20-wide box at 110 spans 100 to 120.
        actor->resetReal(x, y);
        if (auto* g = engine->groups.find(group)) (*g)->addChild(actor.get());
        // The group holds only a raw pointer, so owned keeps the actor alive until TearDown.
        owned.push_back(actor);
        return actor.get();
    }

    std::shared_ptr<ActorType> type(int id, int group, int mode = 1) {
        // Only the ID, group and physics mode vary; every other constructor argument is fixed for
        // these tests.
        auto t = std::make_shared<ActorType>(id, 0, "T" + std::to_string(id), group, -1,
                                             ActorType::BehaviorValues{}, nullptr, mode, true, true, false);
        return t;
    }

    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::unique_ptr<Engine> engine;
    std::vector<std::shared_ptr<Actor>> owned;
};

}  // namespace actortest
