/*
 * Checks the display tree: child order by index, moving children between parents, the text errors
 * raised by bad requests, containment, stage arrival and departure events, coordinate transforms
 * and sizes, and listener priority and removal during dispatch. Children are one-letter named
 * sprites held by shared pointer, so a container's order reads as a short string built by the
 * helper below.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "runtime/TextError.h"

namespace platform {
namespace {

// Sprites are made through shared pointers because addChild and removeChildAt trade in them; the
// name is what order prints.
std::shared_ptr<Sprite> named(const char* n) {
    auto s = std::make_shared<Sprite>();
    s->name = n;
    return s;
}

// Concatenates child names in index order, so a, d, b, c under one parent reads as "adbc".
std::string order(const DisplayObjectContainer& c) {
    std::string out;
    for (auto& k : c.children()) out += k->name;
    return out;
}

TEST(DisplayList, ChildIndexOperationsKeepExactOrder) {
    Sprite root;
    auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
    root.addChild(a);
    root.addChild(b);
    root.addChild(c);
    // Index 1 inserts before b and shifts b and c up, giving a, d, b, c.
    root.addChildAt(d, 1);
    EXPECT_EQ(order(root), "adbc");
    // Moving a to the last index shifts the others down to d, b, c, a; the swap then exchanges the
    // two ends, giving a, b, c, d.
    root.setChildIndex(a.get(), 3);
    EXPECT_EQ(order(root), "dbca");
    root.swapChildren(d.get(), a.get());
    EXPECT_EQ(order(root), "abcd");
    root.addChild(b);  // re-adding moves it to the top
    EXPECT_EQ(order(root), "acdb");
    EXPECT_EQ(root.getChildIndex(d.get()), 2);
    EXPECT_EQ(root.getChildAt(0), a.get());
    // removeChildAt hands back the same shared pointer that was added, and the child's parent is
    // cleared.
    EXPECT_EQ(root.removeChildAt(0), a);
    EXPECT_EQ(a->parent(), nullptr);
    root.removeChild(c);
    EXPECT_EQ(order(root), "db");
    EXPECT_EQ(root.numChildren(), 2);

    // Moving to another parent takes the child out of the first one.
    {
        // other is destroyed at the closing brace while d is still its child, and the check after
        // the block relies on that.
        Sprite other;
        other.addChild(d);
        EXPECT_EQ(order(root), "b");
        EXPECT_EQ(d->parent(), &other);
    }
    EXPECT_EQ(d->parent(), nullptr) << "a child outliving its parent is left without one";
}

// root holds exactly one child. Index 1 and -1 are therefore out of range, 5 is past the end for
// an insert, and stranger belongs to no one. Every failed call must leave the list as it was,
// which the last check confirms.
TEST(DisplayList, InvalidRequestsRaiseTextErrors) {
    auto root = named("r");
    auto a = named("a"), stranger = named("s");
    root->addChild(a);
    EXPECT_THROW(root->getChildAt(1), runtime::TextError);
    EXPECT_THROW(root->removeChildAt(-1), runtime::TextError);
    EXPECT_THROW(root->addChildAt(stranger, 5), runtime::TextError);
    EXPECT_THROW(root->removeChild(stranger), runtime::TextError);
    EXPECT_THROW(root->getChildIndex(stranger.get()), runtime::TextError);
    EXPECT_THROW(a->addChild(root), runtime::TextError) << "an ancestor cannot become a child";
    // A container cannot hold itself either.
    EXPECT_THROW(root->addChild(root), runtime::TextError);
    EXPECT_EQ(order(*root), "a");
}

TEST(DisplayList, ContainsCoversDescendantsAndItself) {
    auto root = named("r"), mid = named("m"), leaf = named("l"), other = named("o");
    root->addChild(mid);
    mid->addChild(leaf);
    // contains looks down through every level and counts the container itself, but never looks
    // upward.
    EXPECT_TRUE(root->contains(leaf.get()));
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(mid->contains(root.get()));
    EXPECT_FALSE(root->contains(other.get()));
    EXPECT_TRUE(root->isContainer());
    EXPECT_FALSE(Shape().isContainer());
}

TEST(DisplayList, AddedToStageReachesTheWholeSubtreeOnce) {
    Stage stage(100, 100);
    auto top = named("t"), kid = named("k");
    top->addChild(kid);
    std::vector<std::string> seen;
    auto l1 = makeListener([&](Event& e) { seen.push_back("t:" + e.type); });
    auto l2 = makeListener([&](Event& e) { seen.push_back("k:" + e.type); });
    top->addEventListener(Event::ADDED_TO_STAGE, l1);
    kid->addEventListener(Event::ADDED_TO_STAGE, l2);
    kid->addEventListener(Event::REMOVED_FROM_STAGE, l2);
    auto off = named("off");
    // off is on no stage, so the subtree gains no stage and no arrival event fires.
    off->addChild(top);  // not on a stage: nothing
    EXPECT_TRUE(seen.empty());
    // Adding off to the stage reaches top before its child kid, parent first.
    stage.addChild(off);
    EXPECT_EQ(seen, (std::vector<std::string>{"t:addedToStage", "k:addedToStage"}));
    EXPECT_EQ(kid->stage(), &stage);
    seen.clear();
    // Only kid listens for removal, so there is one entry, and its stage is cleared with the
    // detach.
    stage.removeChild(off);
    EXPECT_EQ(seen, std::vector<std::string>{"k:removedFromStage"});
    EXPECT_EQ(kid->stage(), nullptr);
}

TEST(DisplayList, TransformsBoundsAndSize) {
    auto parent = named("p");
    parent->x = 10;
    parent->scaleX = 2;
    auto child = std::make_shared<Shape>();
    child->graphics.beginFill(0);
    child->graphics.drawRect(0, 0, 10, 5);
    child->x = 3;
    child->rotation = 90;
    parent->addChild(child);
    // The quarter turn maps (1, 0) to (0, 1). The child's x adds 3, and the parent doubles x and
    // adds 10, giving (16, 1).
    Point p = child->localToGlobal({1, 0});
    EXPECT_NEAR(p.x, 10 + 2 * 3, 1e-9);  // rotated: local x runs down
    EXPECT_NEAR(p.y, 1, 1e-9);
    // The 10 × 5 rectangle turned a quarter is 5 wide and 10 high in the parent, spanning x -2 to
    // 3 there. Doubled by the parent, that is 10.
    EXPECT_NEAR(child->width(), 5, 1e-9);
    EXPECT_NEAR(child->height(), 10, 1e-9);
    EXPECT_NEAR(parent->width(), 10, 1e-9);  // 5 wide, doubled
    // With nullptr the bounds come out in global space, from x 2 × -2 + 10 = 6 to 2 × 3 + 10 = 16.
    Rectangle b = child->getBounds(nullptr);
    EXPECT_NEAR(b.x, 16 - 10, 1e-9);
    EXPECT_NEAR(b.width, 10, 1e-9);
    Point back = child->globalToLocal(p);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    // A scroll rectangle gives the visible size.
    parent->scrollRect = Rectangle(0, 0, 4, 4);
    // The 4 × 4 scroll rectangle replaces the content's size, and the parent's scaleX of 2 still
    // applies, giving 8.
    EXPECT_NEAR(parent->width(), 8, 1e-9);
}

// late has the default priority, first has 2 and self has 1, so the walk runs F, S, then L. self
// takes itself and late out mid-walk and adds N, which only the second dispatch reaches, after F.
TEST(Events, PriorityOrderRemovalDuringDispatchAndIdentity) {
    EventDispatcher d;
    std::string calls;
    EventListener late = makeListener([&](Event&) { calls += "L"; });
    EventListener first = makeListener([&](Event&) { calls += "F"; });
    // self is declared first so that its own lambda can capture it by reference and remove itself.
    EventListener self;
    self = makeListener([&](Event&) {
        calls += "S";
        d.removeEventListener("x", self);
        d.removeEventListener("x", late);  // removed during the walk: not called
        d.addEventListener("x", makeListener([&](Event&) { calls += "N"; }));  // waits for the next one
    });
    d.addEventListener("x", late);
    d.addEventListener("x", first, false, 2);
    d.addEventListener("x", self, false, 1);
    d.addEventListener("x", first, false, 2);  // same listener again: one registration
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(calls, "FS");
    calls.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(calls, "FN");
    EXPECT_TRUE(d.hasEventListener("x"));
    EXPECT_FALSE(d.hasEventListener("y"));
}

}  // namespace
}  // namespace platform
