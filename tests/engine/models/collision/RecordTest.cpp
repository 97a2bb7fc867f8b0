// Collision records and their pool, the mask package's records, groups and deferred actors.
#include "CollisionFixture.h"
#include "engine/models/actor/Group.h"
#include "engine/models/collision/Hitbox.h"
#include "engine/models/scene/DeferredActor.h"

using tessark::models::actor::Collision;
using tessark::models::actor::CollisionPoint;
using tessark::models::actor::Group;
using tessark::models::collision::CollisionInfo;
using collisiontest::boxActor;
using collisiontest::CollisionTest;

namespace {
// True only when every direction and kind flag, `useBounds`, `remove` and `solidCollision` are
// false, every actor, shape, mask and link pointer is null, `points` exists but is empty, and
// `bounds` equals a default `Rectangle`. It is used to check both fresh and recycled records.
bool isClear(const Collision& c) {
    return !c.thisFromTop && !c.thisFromLeft && !c.thisFromBottom && !c.thisFromRight && !c.thisCollidedWithActor &&
           !c.thisCollidedWithTile && !c.thisCollidedWithSensor && !c.thisCollidedWithTerrain && !c.otherFromTop &&
           !c.otherFromLeft && !c.otherFromBottom && !c.otherFromRight && !c.otherCollidedWithActor &&
           !c.otherCollidedWithTile && !c.otherCollidedWithSensor && !c.otherCollidedWithTerrain && !c.useBounds &&
           !c.remove && !c.solidCollision && !c.thisActor && !c.otherActor && !c.thisShape && !c.otherShape &&
           !c.actorA && !c.actorB && !c.maskA && !c.maskB && !c.linkedCollision && c.points && c.points->empty() &&
           c.bounds == platform::Rectangle();
}
}  // namespace

// The pool hands back the most recently recycled record first. Recycling wipes a record to the
// `isClear` state but reuses its `points` list object rather than replacing it.
TEST_F(CollisionTest, CollisionPoolIsLastInFirstOut) {
    Collision* fresh = Collision::get();
    EXPECT_TRUE(isClear(*fresh));
    Collision* a = Collision::get();
    Collision* b = Collision::get();
    a->thisFromLeft = true;
    a->remove = true;
    a->bounds = platform::Rectangle(1, 2, 3, 4);
    a->points->emplace_back(1, 2, 0, 1);
    // The list pointer is kept so its identity can be checked after `a` goes through the pool.
    auto pointsOfA = a->points;
    // `a` goes in first and `b` last, so `b` sits on top and is the first one `get` returns.
    Collision::recycle(a);
    Collision::recycle(b);
    Collision* first = Collision::get();
    EXPECT_EQ(first, b);
    Collision* again = Collision::get();
    EXPECT_EQ(again, a);
    EXPECT_TRUE(isClear(*again));
    EXPECT_EQ(again->points, pointsOfA);  // the list object is kept, emptied
    // `b` and `a` were both taken back out, so the pool is empty here and `get` must build a
    // record. `fresh` was never recycled, so it cannot be the one returned.
    Collision* made = Collision::get();
    EXPECT_NE(made, fresh);  // the pool is empty: a new record
    // Whoever takes a record gives it back; the pool frees what it holds.
    for (Collision* c : {fresh, first, again, made}) Collision::recycle(c);
    // `made` was newly built, so the pool was empty before these four went back and now holds
    // exactly four.
    EXPECT_EQ(Collision::recycledCollisions.size(), 4u);
}

// `switchData` writes a mirrored copy into `b`: this/other actors and flags are swapped, while
// `actorA`/`actorB` and the masks keep their order. `useBounds` and `solidCollision` are copied,
// `remove` and `bounds` are left as they were, the `points` list is shared, and both records are
// linked to each other.
TEST_F(CollisionTest, SwitchDataMirrorsAndLinks) {
    auto one = boxActor(0, 0, 10, 10, 1);
    auto two = boxActor(5, 0, 10, 10, 2);
    tessark::models::collision::Hitbox m1, m2;
    Collision a;
    a.thisActor = a.actorA = one.get();
    a.otherActor = a.actorB = two.get();
    a.maskA = &m1;
    a.maskB = &m2;
    a.thisFromRight = true;
    a.otherFromLeft = true;
    a.thisCollidedWithActor = a.otherCollidedWithActor = true;
    a.thisCollidedWithSensor = true;
    a.useBounds = a.solidCollision = true;
    a.bounds = platform::Rectangle(5, 0, 10, 10);
    a.points->emplace_back(1, 1, 0, 0);

    Collision b;
    b.remove = true;
    b.bounds = platform::Rectangle(9, 9, 9, 9);
    // It returns the record it was given.
    EXPECT_EQ(a.switchData(&b), &b);
    EXPECT_EQ(b.thisActor, two.get());
    EXPECT_EQ(b.otherActor, one.get());
    EXPECT_EQ(b.actorA, one.get());  // not swapped
    EXPECT_EQ(b.maskA, &m1);
    EXPECT_TRUE(b.thisFromLeft);
    EXPECT_FALSE(b.thisFromRight);
    EXPECT_TRUE(b.otherFromRight);
    EXPECT_TRUE(b.otherCollidedWithSensor);
    EXPECT_FALSE(b.thisCollidedWithSensor);
    EXPECT_TRUE(b.useBounds && b.solidCollision);
    EXPECT_TRUE(b.remove);                                   // not copied
    EXPECT_EQ(b.bounds, platform::Rectangle(9, 9, 9, 9));    // not copied
    EXPECT_EQ(b.points, a.points);                           // the very same list
    EXPECT_EQ(a.linkedCollision, &b);
    EXPECT_EQ(b.linkedCollision, &a);
    // Clearing `b` empties the list both records point at.
    b.clear();
    EXPECT_TRUE(a.points->empty());  // shared: clearing one empties both

    Collision lone;
    lone.linkedCollision = &a;
    // A null target gives null back and leaves the existing link in place.
    EXPECT_EQ(lone.switchData(nullptr), nullptr);
    EXPECT_EQ(lone.linkedCollision, &a);
}

// `mirrorInto` fills the target with the same mirrored data as `switchData` but sets no link on
// either side. The record's earlier link to `realMirror` survives.
TEST_F(CollisionTest, MirrorIntoLeavesTheLinksAlone) {
    auto one = boxActor(0, 0, 10, 10, 1);
    auto two = boxActor(5, 0, 10, 10, 2);
    Collision record, realMirror, copy;
    record.thisActor = one.get();
    record.otherActor = two.get();
    record.thisFromTop = true;
    record.switchData(&realMirror);
    EXPECT_EQ(record.mirrorInto(&copy), &copy);
    EXPECT_EQ(copy.thisActor, two.get());
    EXPECT_TRUE(copy.otherFromTop);
    EXPECT_EQ(copy.linkedCollision, nullptr);
    EXPECT_EQ(record.linkedCollision, &realMirror);
    EXPECT_EQ(record.mirrorInto(nullptr), nullptr);
}

// A newly made info has `solidCollision` true and `min` 0. `recycle` stores the record unchanged,
// so the next `getCollisionInfo` returns the same object with its old values until `reset`
// restores the defaults.
TEST_F(CollisionTest, CollisionInfoPoolKeepsValues) {
    CollisionInfo* info = CollisionInfo::getCollisionInfo();
    EXPECT_TRUE(info->solidCollision);
    EXPECT_EQ(info->min, 0);
    info->min = -3;
    info->max = 7;
    info->solidCollision = false;
    CollisionInfo::recycle(info);
    CollisionInfo* again = CollisionInfo::getCollisionInfo();
    EXPECT_EQ(again, info);
    EXPECT_EQ(again->min, -3);  // recycled records are not reset
    EXPECT_FALSE(again->solidCollision);
    again->reset();
    EXPECT_EQ(again->max, 0);
    EXPECT_TRUE(again->solidCollision);
    // The record taken from the pool is owned by the test here and is deleted rather than
    // recycled.
    delete again;
}

// `toString` prints as "[Group ID,name]". `addChild` appends even a duplicate, `removeChild` drops
// every occurrence (three entries down to one), and removing an absent actor changes nothing.
TEST_F(CollisionTest, GroupListAndRemoval) {
    Group g(3, "Enemies");
    EXPECT_EQ(g.toString(), "[Group 3,Enemies]");
    auto a = boxActor(0, 0, 1, 1, 1);
    auto b = boxActor(0, 0, 1, 1, 2);
    g.addChild(a.get());
    g.addChild(b.get());
    g.addChild(a.get());  // no check for duplicates
    ASSERT_EQ(g.list.size(), 3u);
    g.removeChild(a.get());
    ASSERT_EQ(g.list.size(), 1u);
    EXPECT_EQ(g.list[0], b.get());
    g.removeChild(a.get());
    EXPECT_EQ(g.list.size(), 1u);

    // The constructor's position and layer arguments are stored as given, with `x` 12.5 and
    // `layer` 4.
    tessark::models::scene::DeferredActor d(nullptr, 12.5, -3, 4);
    EXPECT_EQ(d.x, 12.5);
    EXPECT_EQ(d.layer, 4);
}
