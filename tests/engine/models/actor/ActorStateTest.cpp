// Construction, animations, motion numbers, the mouse states and the engine's
// registry, pools and collision dispatch.
#include <cmath>
#include <functional>
#include <limits>

#include "ActorFixture.h"
#include "engine/graphics/SheetAnimation.h"
#include "engine/models/Region.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/Sprite.h"
#include "engine/models/collision/Hitbox.h"
#include "engine/models/collision/Masklist.h"
#include "platform/BitmapData.h"
#include "platform/BlendMode.h"
#include "platform/Graphics.h"
#include "platform/Tilesheet.h"
#include "runtime/Trace.h"

namespace actortest {
namespace {

using tessark::models::actor::Animation;
using tessark::models::actor::Sprite;
using tessark::models::collision::Hitbox;

// A sprite of two animations: "idle" (2 frames of 20 x 10, one small hitbox, origin at
// the centre) and "wide" (one frame of 30 x 16 covered by its hitbox, origin at 0, 0).
std::shared_ptr<Sprite> twoAnimationSprite() {
    // Sprite 40, named Ship, with a default size of 20 x 10.
    auto s = std::make_shared<Sprite>(40, 0, "Ship", 20, 10, 0);
    auto idle = std::make_shared<Animation>(
        0, "idle", 40, Animation::SimpleShapes{{0, std::make_shared<Hitbox>(4, 4, 1, 1)}}, Animation::PhysicsShapes{},
        true, false, 40, 10, 10, 5, std::make_shared<std::vector<int>>(std::vector<int>{100, 100}), 2, 2, 1, 0);
    // The 40 x 10 bitmap holds both 20-wide idle frames side by side.
    idle->imgData = std::make_shared<platform::BitmapData>(40, 10, true, 0xFFFF0000u);
    auto wide = std::make_shared<Animation>(
        1, "wide", 40, Animation::SimpleShapes{{0, std::make_shared<Hitbox>(30, 16, 0, 0)}}, Animation::PhysicsShapes{},
        true, false, 30, 16, 0, 0, std::make_shared<std::vector<int>>(std::vector<int>{50}), 1, 1, 1, 0);
    wide->imgData = std::make_shared<platform::BitmapData>(30, 16, true, 0xFF00FF00u);
    // Animations are stored by their IDs, 0 and 1, which the actor reads at construction.
    s->animations[0] = idle;
    s->animations[1] = wide;
    return s;
}

TEST_F(ActorTest, ConstructionFromASpriteSwitchesMaskAndSize) {
    auto sprite = twoAnimationSprite();
    Actor::Args args;
    args.engine = engine.get();
    args.ID = 7;
    // Positions in physics units are scaled by 10, so x = 5 becomes 50 pixels.
    args.x = 5;  // physics units: 50 pixels
    args.y = 3;
    args.sprite = sprite.get();
    args.typeID = 40;
    args.physicsMode = 0;  // becomes 1 without physics
    auto a = std::make_shared<Actor>(args);

    EXPECT_EQ(a->physicsMode, 1);
    EXPECT_EQ(a->name, "Unknown");
    EXPECT_EQ(a->toString(), "[Actor 7,Unknown]");
    EXPECT_EQ(a->getAnimation(), "idle");
    // Besides the sprite's two animations, the map holds the recyclingDefault placeholder.
    EXPECT_EQ(a->animationMap.size(), 3u);  // idle, wide, recyclingDefault
    EXPECT_EQ(a->cacheWidth, 20);
    EXPECT_EQ(a->cacheHeight, 10);
    // getX and getY report the left and top edges, not the centre that realX holds.
    EXPECT_EQ(a->getX(), 50);  // placed by its left and top edges
    EXPECT_EQ(a->getY(), 30);
    EXPECT_EQ(a->getNumFrames(), 2);

    // The animation's own masks, cloned for this actor.
    auto* idleMask = a->get_shape();
    ASSERT_EQ(idleMask->kind(), Mask::Kind::Masklist);
    EXPECT_EQ(a->HITBOX.get(), idleMask);
    auto* list = static_cast<tessark::models::collision::Masklist*>(idleMask);
    ASSERT_EQ(list->_masks.size(), 1u);
    // The mask is a clone: a different object from the animation's shape, with its parent set to
    // this actor.
    EXPECT_NE(list->_masks[0], sprite->animations[0]->simpleShapes.at(0));
    EXPECT_EQ(list->_masks[0]->parent, a.get());

    a->switchAnimation("wide");
    EXPECT_EQ(a->cacheWidth, 30);
    EXPECT_EQ(a->cacheHeight, 16);
    EXPECT_NE(a->get_shape(), idleMask);
    EXPECT_EQ(a->HITBOX.get(), a->get_shape());
    // Wide's origin is at 0, 0, so the offset is minus half its 30 x 16 frame: (-15, -8).
    EXPECT_EQ(a->currOffset, platform::Point(-15, -8));

    // Unknown names keep the current animation and its mask.
    auto* wideMask = a->get_shape();
    // An unknown name leaves the current animation and its mask untouched.
    a->switchAnimation("missing");
    EXPECT_EQ(a->getAnimation(), "wide");
    EXPECT_EQ(a->get_shape(), wideMask);

    // Without a sprite: only the placeholder animation, no size.
    Actor::Args bare;
    bare.engine = engine.get();
    auto b = std::make_shared<Actor>(bare);
    EXPECT_EQ(b->animationMap.size(), 1u);
    EXPECT_EQ(b->cacheWidth, 0);
    b->name.clear();
    // With an empty name, toString falls back to "Unknown Actor" followed by the ID, which is 0 by
    // default.
    EXPECT_EQ(b->toString(), "Unknown Actor 0");
}

// An origin point that is not a number, or beyond the int range, still switches the
// animation to a defined place: the frame's corner, or the bound.
TEST_F(ActorTest, SwitchingToAnUnreadableOriginPlacesAtDefinedValues) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
    const struct {
        double ox, oy;
        platform::Point offset;
    } cases[] = {{NaN, NaN, {-15, -8}}, {1e300, -1e300, {MAX - 15, MIN - 8}}, {NaN, 4, {-15, -4}}};
    auto sprite = twoAnimationSprite();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ox);
        Actor::Args args;
        args.engine = engine.get();
        args.sprite = sprite.get();
        auto a = std::make_shared<Actor>(args);
        // An entry in originMap replaces the animation's own origin for this actor.
        a->originMap["wide"] = physics::common::math::PhysVec2(c.ox, c.oy);
        a->switchAnimation("wide");
        EXPECT_EQ(a->currOffset, c.offset);
        // Even with offsets near the int bounds, the centre stays a finite number.
        EXPECT_TRUE(std::isfinite(a->realX) && std::isfinite(a->realY));
    }
}

// The blend mode reaches every animation's drawing, from the platform's modes and
// from names in any case; recycling's reset draws normally again.
TEST_F(ActorTest, BlendModesByValueOrNameInAnyCase) {
    auto sprite = twoAnimationSprite();
    Actor::Args args;
    args.engine = engine.get();
    args.sprite = sprite.get();
    args.typeID = 40;
    auto a = std::make_shared<Actor>(args);
    using platform::Tilesheet;
    // Only the three blend bits are compared, so other tile flags cannot affect the result.
    const int blendFlags = Tilesheet::TILE_BLEND_ADD | Tilesheet::TILE_BLEND_MULTIPLY | Tilesheet::TILE_BLEND_SCREEN;
    // Collects the blend bits of every DrawTiles command across all sheet animations, so a mode
    // that reached only one animation would show.
    auto drawnFlags = [&] {
        std::vector<int> out;
        for (auto& [name, obj] : a->animationMap)
            if (auto* sheet = dynamic_cast<tessark::graphics::SheetAnimation*>(obj.get()))
                for (const auto& c : sheet->graphics.commands())
                    if (c.op == platform::GraphicsOp::DrawTiles) out.push_back(c.flags & blendFlags);
        return out;
    };
    // Each row sets a mode, by value or by name, and gives the flag every drawing should carry.
    // Names match in any case. Modes with no tile flag, such as DARKEN or an unknown name, give 0,
    // and resetBlendMode returns to 0.
    struct Row {
        std::function<void()> set;
        int flag;
    } rows[] = {
        {[&] { a->setBlendMode(platform::BlendMode::ADD); }, Tilesheet::TILE_BLEND_ADD},
        {[&] { a->setBlendMode("add"); }, Tilesheet::TILE_BLEND_ADD},
        {[&] { a->setBlendMode("Multiply"); }, Tilesheet::TILE_BLEND_MULTIPLY},
        {[&] { a->setBlendMode(platform::BlendMode::SCREEN); }, Tilesheet::TILE_BLEND_SCREEN},
        {[&] { a->setBlendMode(platform::BlendMode::DARKEN); }, 0},
        {[&] { a->setBlendMode("no such mode"); }, 0},
        {[&] { a->setBlendMode("ADD"); a->resetBlendMode(); }, 0},
    };
    int i = 0;
    for (const Row& r : rows) {
        r.set();
        std::vector<int> flags = drawnFlags();
        // Both idle and wide draw, so fewer than two commands means the check would prove nothing.
        ASSERT_GE(flags.size(), 2u) << "every animation draws";
        for (int f : flags) EXPECT_EQ(f, r.flag) << "row " << i;
        ++i;
    }
}

TEST_F(ActorTest, AngleAndVelocityNumbers) {
    Actor* a = box(1, -1, 0, 0, 20, 20);
    // Converting pi/2 back to degrees in floating point gives 90.00000000000267, not 90.
    a->rotate(M_PI / 2);
    EXPECT_EQ(a->getAngleInDegrees(), 90.00000000000267);
    a->setAngle(90, false);
    // With false, the angle is taken in degrees and stored in radians using the factor
    // 0.01745329251994278.
    EXPECT_EQ(a->getAngle(), 90 * 0.01745329251994278);

    // An angle of 90 degrees with speed 5 puts all the speed on y. The cosine of the rounded angle
    // leaves about 2.3e-13 on x.
    a->setVelocity(90, 5);
    EXPECT_EQ(a->ySpeed, 5);
    EXPECT_NE(a->xSpeed, 0);  // about 2.3e-13, not 0
    EXPECT_LT(std::fabs(a->xSpeed), 1e-12);

    a->setXVelocity(0);
    a->setYVelocity(0);
    // The direction (3, 4) is normalised to (0.6, 0.8) and scaled by 10, giving speeds of 6 and 8.
    a->applyImpulse(3, 4, 10);
    EXPECT_NEAR(a->xSpeed, 6, 1e-12);
    EXPECT_NEAR(a->ySpeed, 8, 1e-12);
    // push adds one hundredth of what applyImpulse would: 0.6 * 10 / 100 = 0.06 on x.
    a->push(3, 4, 10);
    EXPECT_NEAR(a->xSpeed, 6.06, 1e-12);
    // A zero direction adds nothing and leaves the speeds finite.
    a->applyImpulse(0, 0, 10);
    EXPECT_NEAR(a->xSpeed, 6.06, 1e-12);

    // Edges: setX(10) on a 33-wide actor puts its centre at 26.
    a->cacheWidth = 33;
    // The centre is the left edge plus half the width rounded down: 10 + 16 = 26.
    a->setX(10);
    EXPECT_EQ(a->realX, 26);
    a->cacheWidth = 20;
    a->resetReal(10.5, 0);
    // A centre of 10.5 with width 20 puts the left edge at 0.5: getX() rounds it to 1, and
    // getX(false) returns it as it is.
    EXPECT_EQ(a->getX(), 1);
    EXPECT_EQ(a->getX(false), 0.5);
}

TEST_F(ActorTest, SmoothMotionEasesByShareWithAMinimumStep) {
    Actor* a = box(1, -1, 0, 0, 10, 10);
    a->enableSmoothMotion();
    // The first update has no earlier drawn position, so it jumps straight to the real one.
    a->updateDrawingMatrix();  // first call jumps to the real position
    EXPECT_EQ(a->drawX, 0);
    struct Case {
        double distance, moved;
    } cases[] = {{10, 10 * 0.33}, {5, 3}, {-5, -3}, {2, 2}, {3, 3}, {200000, 200000}};
    for (const Case& c : cases) {
        a->drawX = 0;
        a->realX = c.distance;
        a->updateDrawingMatrix();
        EXPECT_DOUBLE_EQ(a->drawX, c.moved) << c.distance;
    }
}

TEST_F(ActorTest, MouseStateMachine) {
    // The mouse is held at y = 105, inside the box, so only x decides hovering.
    Actor* a = box(1, -1, 110, 110, 20, 20);  // box 100..120
    std::vector<int> seen;
    a->mouseOverListeners.add([&](int s, auto&) { seen.push_back(s); });
    // States: 0 outside, 1 entering, 2 over, 3 pressed, 4 held, 5 released, -1 leaving. x = 100
    // counts as inside and x = 120 as outside, so the box is half-open on the right.
    struct Step {
        double x;
        bool pressed, down, released;
        int state;
    } steps[] = {
        {50, false, false, false, 0},  {100, false, false, false, 1}, {110, false, false, false, 2},
        {110, true, true, false, 3},   {110, false, true, false, 4},  {119, true, true, true, 5},
        {120, false, false, false, -1}, {130, false, false, false, 0},
    };
    for (const Step& s : steps) {
        tessark::Input::mouseX = s.x;
        tessark::Input::mouseY = 105;
        tessark::Input::mousePressed = s.pressed;
        tessark::Input::mouseDown = s.down;
        tessark::Input::mouseReleased = s.released;
        a->innerUpdate(10, false);
        EXPECT_EQ(a->mouseState, s.state) << "mouse at " << s.x;
    }
    // The listener hears every update's state, including the 0s while the mouse is outside.
    EXPECT_EQ(seen.size(), std::size(steps));
}

TEST_F(ActorTest, DieCallsOwnThenTypeThenGroupListenersAndWithdrawsTies) {
    auto t = type(5, 3);
    auto* a = engine->createActorOfType(t.get(), 0, 0, 0);
    std::vector<std::string> calls;
    a->whenKilledListeners.add([&](auto&) { calls.push_back("own"); });
    // The group listener is added before the type listener, yet the type's runs first: die sets
    // the order, not registration.
    engine->whenTypeGroupDiesListeners.add(a->getGroup(), [&](Actor*, auto&) { calls.push_back("group"); });
    engine->whenTypeGroupDiesListeners.add(t.get(), [&](Actor*, auto&) { calls.push_back("type"); });
    // A closure the actor's behaviour put into another actor's list.
    Actor* other = box(50, 3, 0, 0, 1, 1);
    auto tie = other->whenUpdatedListeners.add([&](double, auto&) {});
    // registerListener records the tie, so die can withdraw the closure from the other actor's
    // list.
    a->registerListener(other->whenUpdatedListeners, tie);
    // Both copies go at death although the tie was recorded once, which is why the length ends at
    // 0.
    other->whenUpdatedListeners.add(tie);  // twice in the list, recorded once
    a->die();
    EXPECT_EQ(calls, (std::vector<std::string>{"own", "type", "group"}));
    EXPECT_TRUE(a->dying);
    EXPECT_EQ(other->whenUpdatedListeners.length(), 0);
    a->xSpeed = 5;
    a->innerUpdate(10, false);
    // Updates skip a dying actor, so its speed of 5 never moves it.
    EXPECT_EQ(a->realX, 0);  // a dying actor is not updated
}

TEST_F(ActorTest, TiesToListsThatWentFirstAreDroppedQuietly) {
    auto t5 = type(5, 3), t7 = type(7, 4);
    Actor* a = engine->createActorOfType(t5.get(), 0, 0, 0);
    Actor* b = engine->createActorOfType(t7.get(), 0, 0, 0);
    // Ties into a region's list, into a scene-wide collision list and into a list that stays.
    auto* region = engine->createBoxRegion(0, 0, 10, 10);
    ASSERT_NE(region, nullptr);
    a->registerListener(region->whenActorEntersListeners, region->whenActorEntersListeners.add([](Actor*, auto&) {}));
    auto& sceneList = engine->collisionListeners[5].at(7);
    // This closure empties its own list when called, so the dispatch below leaves that list empty.
    a->registerListener(sceneList, sceneList.add([](Collision*, auto& l) { l.clear(); }));
    Actor* other = box(50, 3, 0, 0, 1, 1);
    a->registerListener(other->whenUpdatedListeners, other->whenUpdatedListeners.add([](double, auto&) {}));

    // The region goes, and the dispatch prunes the collision list its only closure emptied.
    engine->removeRegion(region->ID);
    Collision e;
    e.thisActor = a;
    e.otherActor = b;
    engine->handleCollision(a, &e);
    // The emptied list for types 5 and 7 is pruned from the scene-wide table.
    ASSERT_FALSE(engine->collisionListeners[5].contains(7));

    a->die();  // touches neither freed list
    EXPECT_EQ(other->whenUpdatedListeners.length(), 0);
}

TEST_F(ActorTest, ReuseTakesTheEarliestCreatedAndResetsIt) {
    auto t = type(5, 3);
    // The pool is empty, so each call creates a new actor with the next ID.
    Actor* first = engine->getRecycledActorOfTypeOnLayer(t.get(), 10, 10, 0);
    Actor* second = engine->getRecycledActorOfTypeOnLayer(t.get(), 20, 20, 0);
    Actor* third = engine->getRecycledActorOfTypeOnLayer(t.get(), 30, 30, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ID + 1, second->ID);

    first->alpha = 0.25;
    first->realScaleX = 2;
    first->setAngle(45, false);
    first->setActorValue("hp", 3);
    first->whenUpdatedListeners.add([](double, auto&) {});
    first->collisionListeners.add([](Collision*, auto&) {});
    first->collisionListenerCount = 1;
    // life is raised on each reuse, as the check against lifeBefore + 1 shows.
    int lifeBefore = first->life;

    // third goes into the pool before first, yet reuse picks first, the earlier created.
    engine->recycleActor(third);
    engine->recycleActor(first);
    engine->recycleActor(first);  // twice: nothing more
    EXPECT_TRUE(first->recycled);
    EXPECT_FALSE(first->isAlive());
    EXPECT_EQ(engine->getActor(first->ID), nullptr);
    EXPECT_EQ(first->parent(), nullptr);

    // Reuse clears alpha, scale, angle, listeners and actor values, and places the actor by its
    // edges at 40, 60.
    Actor* reused = engine->getRecycledActorOfTypeOnLayer(t.get(), 40, 60, 0);
    EXPECT_EQ(reused, first);
    EXPECT_EQ(engine->getActor(first->ID), first);
    EXPECT_EQ(reused->alpha, 1);
    EXPECT_EQ(reused->realScaleX, 1);
    EXPECT_EQ(reused->getAngleInDegrees(), 0);
    EXPECT_EQ(reused->getX(), 40);
    EXPECT_EQ(reused->getY(), 60);
    EXPECT_TRUE(reused->whenUpdatedListeners.empty());
    EXPECT_TRUE(reused->collisionListeners.empty());
    EXPECT_EQ(reused->collisionListenerCount, 0);
    EXPECT_FALSE(reused->hasActorValue("hp"));
    EXPECT_EQ(reused->life, lifeBefore + 1);
    // The next reuse takes the one left in the pool.
    EXPECT_EQ(engine->getRecycledActorOfTypeOnLayer(t.get(), 0, 0, 0), third);
    EXPECT_EQ(engine->getActorsOfType(t.get()).size(), 3u);

    runtime::TraceCapture traces;
    // A null type returns null and traces the message rather than failing.
    EXPECT_EQ(engine->getRecycledActorOfType(nullptr, 0, 0, 0), nullptr);
    EXPECT_TRUE(traces.contains("Tried to create actor with null or invalid type."));
}

TEST_F(ActorTest, CreatedListenersRunTypeThenGroup) {
    auto t = type(5, 3);
    std::vector<std::string> calls;
    // Registered group first; the call order below is still type, then group.
    engine->whenTypeGroupCreatedListeners.add(engine->getGroup(3), [&](Actor*, auto&) { calls.push_back("group"); });
    engine->whenTypeGroupCreatedListeners.add(t.get(), [&](Actor*, auto&) { calls.push_back("type"); });
    Actor* a = engine->getRecycledActorOfTypeOnLayer(t.get(), 0, 0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"type", "group"}));
    engine->recycleActor(a);
    engine->getRecycledActorOfTypeOnLayer(t.get(), 0, 0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"type", "group", "type", "group"}));
    // Reuse does not add the actor to the group list a second time, so it appears once.
    EXPECT_EQ(engine->getGroup(3)->list.size(), 1u);  // reuse does not add it again
}

TEST_F(ActorTest, DispatchGatesPairsAndMirrorsRecords) {
    // With a pair set present, the dispatch records each pair it has handled and skips it when it
    // comes again.
    engine->collisionPairs = std::make_unique<runtime::IdPairSet>();
    auto t5 = type(5, 3), t7 = type(7, 4);
    Actor* a = engine->createActorOfType(t5.get(), 0, 0, 0);
    Actor* b = engine->createActorOfType(t7.get(), 0, 0, 0);
    std::vector<std::string> calls;
    // Each listener sits in the table under k1, then k2, and logs its tag with the typeID of the
    // record's thisActor.
    auto listen = [&](int k1, int k2, std::string tag) {
        engine->collisionListeners[k1].add(
            k2, [&calls, tag](Collision* c, auto&) { calls.push_back(tag + ":" + std::to_string(c->thisActor->typeID)); });
    };
    listen(5, 7, "t57");
    listen(7, 5, "t75");
    // Groups are keyed by ID plus the offset, as the actors look them up; plain IDs are type keys.
    listen(3, 4, "plain");
    listen(3 + Actor::GROUP_OFFSET, 4 + Actor::GROUP_OFFSET, "g34");
    // A closure that removes itself leaves an empty list, which is pruned.
    engine->collisionListeners[4 + Actor::GROUP_OFFSET].add(3 + Actor::GROUP_OFFSET, [&calls](Collision*, auto& l) {
        calls.push_back("once");
        l.clear();
    });

    Collision e;
    e.thisActor = a;
    e.otherActor = b;
    engine->handleCollision(a, &e);
    // The 7-to-5 listener sees b as thisActor (7), so the dispatch hands it a mirrored record. The
    // self-clearing listener runs last and its list is pruned.
    EXPECT_EQ(calls, (std::vector<std::string>{"t57:5", "t75:7", "g34:5", "once"}));
    EXPECT_FALSE(engine->collisionListeners[4 + Actor::GROUP_OFFSET].contains(3 + Actor::GROUP_OFFSET));

    // The pair is recorded both ways: the other side's hand-over dispatches nothing.
    Collision mirror;
    // switchData fills mirror with the other side's view of the same collision.
    e.switchData(&mirror);
    calls.clear();
    engine->handleCollision(b, &mirror);
    engine->handleCollision(a, &e);
    // The first dispatch recorded the pair both ways, so neither side's later hand-over calls
    // anything.
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActorTest, SceneWideListenersHearSimpleCollisionsAfterTheActorsOwn) {
    // Nobody listens on the actor itself for the scene-wide lists to be found: the
    // actor's check and the dispatch must use the same keys.
    ASSERT_TRUE(Engine::NO_PHYSICS);
    auto t5 = type(5, 3), t7 = type(7, 4);
    Actor* a = engine->createActorOfType(t5.get(), 0, 0, 0);
    Actor* b = engine->createActorOfType(t7.get(), 40, 0, 0);
    for (Actor* m : {a, b}) {
        m->cacheWidth = m->cacheHeight = 10;
        m->resetReal(m->realX, m->realY);
    }
    // a tests against group 4, which is b's group.
    a->groupsToCollideWith = std::make_shared<std::vector<int>>(std::vector<int>{4});
    std::vector<std::string> calls;
    auto listen = [&](int k1, int k2, std::string tag) {
        engine->collisionListeners[k1].add(k2, [&calls, tag](Collision* c, auto&) {
            calls.push_back(tag + ":" + std::to_string(c->thisActor->typeID));
        });
    };
    const int off = Actor::GROUP_OFFSET;
    listen(4 + off, 3 + off, "group mirrored");
    listen(3 + off, 4 + off, "group");
    listen(5, 7, "type");
    // a is pushed right for at most 20 updates, stopping once anything is heard; the actors start
    // 40 apart and are 10 wide.
    for (int i = 0; i < 20 && calls.empty(); ++i) {
        a->xSpeed = 100;
        a->innerUpdate(10, false);
    }
    // The type pair comes first, then the group pair, then the mirrored group pair with b as
    // thisActor.
    EXPECT_EQ(calls, (std::vector<std::string>{"type:5", "group:5", "group mirrored:7"}));

    // With a listener of its own, the actor's comes first (the scene-wide pair is dispatched once).
    calls.clear();
    Actor* c = engine->createActorOfType(t5.get(), 0, 100, 0);
    c->cacheWidth = c->cacheHeight = 10;
    // c starts 20 left of b's centre, on b's row.
    c->resetReal(b->realX - 20, b->realY);
    c->groupsToCollideWith = a->groupsToCollideWith;
    c->collisionListeners.add([&calls](Collision*, auto&) { calls.push_back("own"); });
    c->collisionListenerCount = 1;
    for (int i = 0; i < 20 && calls.empty(); ++i) {
        c->xSpeed = 100;
        c->innerUpdate(10, false);
    }
    // The actor's own listener runs before the scene-wide ones, and each scene-wide pair still
    // runs once.
    EXPECT_EQ(calls, (std::vector<std::string>{"own", "type:5", "group:5", "group mirrored:7"}));
}

TEST_F(ActorTest, TweensDoNotHoldTheActorAfterReplacementOrInstantApply) {
    // A 10 x 10 box centred at 5, 5 has its edges at 0, 0.
    Actor* a = box(1, -1, 5, 5, 10, 10);  // edges (0, 0)
    // A duration of 0 applies the move at once and leaves no active tween.
    a->moveTo(100, 50, 0);
    EXPECT_EQ(a->activePositionTweens, 0);
    EXPECT_EQ(a->getX(), 100);
    EXPECT_EQ(a->getY(), 50);
    a->moveBy(10, 0, 0.5);
    // A new position tween replaces the running one, so the count stays 1.
    a->moveBy(10, 0, 0.5);  // replaces the first
    EXPECT_EQ(a->activePositionTweens, 1);
    a->cancelTweens();
    EXPECT_EQ(a->activePositionTweens, 0);
    // A zero-duration spin sets the angle at once, with no tween counted.
    a->spinTo(30, 0);
    EXPECT_EQ(a->activeAngleTweens, 0);
    EXPECT_EQ(a->getAngleInDegrees(), 30);
}

}  // namespace
}  // namespace actortest
