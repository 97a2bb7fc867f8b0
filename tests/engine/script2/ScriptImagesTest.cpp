/*
 * Exercises the script calls that put bitmap images on layers, on the HUD and on actors, then
 * order, move, tween and remove them. Each test makes fresh 8x8 images, drives the script from the
 * SceneOneScript fixture and checks the image's parent, its child index, its position and the
 * owning actor's attachedImages list. Expected positions depend on Engine::SCALE, which some tests
 * set before attaching, and tweens advance only through sc.step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneOneFixture.h"
#include "engine/graphics/BitmapWrapper.h"
#include "engine/graphics/Smoothing.h"
#include "engine/models/scene/layers/RegularLayer.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"

using namespace tessark;
using graphics::BitmapWrapper;

namespace {

class ScriptImages : public SceneOneScript {
protected:
    static std::shared_ptr<BitmapWrapper> image() {
        auto bmp = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(8, 8));
        bmp->smoothing = false;
        return std::make_shared<BitmapWrapper>(bmp);
    }
    // Builds an actor that is in no scene, with the fixed ID 900, and writes its cached size
    // directly, because attachImageToActor places images around that size.
    std::shared_ptr<models::Actor> actorOf(double w, double h) {
        models::Actor::Args a;
        a.engine = &engine;
        a.ID = 900;
        auto actor = std::make_shared<models::Actor>(a);
        actor->cacheWidth = w;  // the size an actor's sprite would give it
        actor->cacheHeight = h;
        return actor;
    }
    // Counts how often the image appears in the actor's list, so a test can tell a duplicate (2)
    // or a stale entry (1 after removal) from a correct list.
    static int count(const models::Actor& a, const std::shared_ptr<BitmapWrapper>& img) {
        return int(std::count(a.attachedImages.begin(), a.attachedImages.end(), img));
    }
};

}  // namespace

TEST_F(ScriptImages, OnALayerInFrontOrBehindEverything) {
    auto* ground = script->getLayer(1, "Ground");
    auto front = image(), back = image();
    script->attachImageToLayer(front, 1, "Ground", 12, -7);
    // Type 0 reads "1" as a layer ID, so this is Ground again, and BACK puts the image below the
    // layer's tiles and actors.
    script->attachImageToLayer(back, 0, "1", 3, 4, behavior::Script::BACK);
    EXPECT_EQ(front->parent(), ground);
    // Without a placement argument the image goes to the top of the layer's children.
    EXPECT_EQ(ground->getChildIndex(front.get()), ground->numChildren() - 1);
    EXPECT_EQ(ground->getChildIndex(back.get()), 0);  // behind the tiles and the actors
    EXPECT_EQ(front->get_imgX(), 12);
    EXPECT_EQ(front->get_imgY(), -7);
    // With no origin set, the display x equals the stored image x.
    EXPECT_EQ(front->x, 12);
    EXPECT_EQ(front->get_smoothing(), graphics::Smoothing::antialias);

    // An unknown layer: traced, the instance stays unattached; a null instance is ignored.
    auto lost = image();
    // The unknown name is traced and the image gets no parent; the null call below must simply
    // return.
    script->attachImageToLayer(lost, 1, "Nope", 0, 0);
    EXPECT_EQ(lost->parent(), nullptr);
    EXPECT_TRUE(sc.traced("Layer does not exist: Nope"));
    script->attachImageToLayer(nullptr, 1, "Ground", 0, 0);
}

// SCALE 1.5 turns (5, 7) into 7.5 and 10.5, which attachImageToHUD truncates to 7 and 10, while
// setXForImage keeps the fraction, 7.5.
TEST_F(ScriptImages, OnTheHUDWithScaledTruncatedPositions) {
    Engine::SCALE = 1.5;
    auto img = image();
    script->attachImageToHUD(img, 5, 7);
    EXPECT_EQ(img->parent(), engine.hudLayer.get());
    EXPECT_EQ(img->get_imgX(), 7);  // 7.5 truncated
    EXPECT_EQ(img->get_imgY(), 10);
    script->setXForImage(img, 5);
    EXPECT_EQ(img->get_imgX(), 7.5);
}

// For a 40x20 actor each expected value is int(offset*scale) minus half the size times scale
// squared, e.g. scale 1.5, x 1: int(1.5)=1 and 20*2.25=45, giving -44, and for y, 1-22.5 gives
// -21.5.
TEST_F(ScriptImages, OnAnActorAroundItsCentre) {
    struct Case {
        double scale;
        int x, y;
        double imgX, imgY;
    } cases[] = {
        {1, 0, 0, -20, -10}, {1, 5, -5, -15, -15}, {2, 1, 1, -78, -38}, {4, 0, 0, -320, -160}, {1.5, 1, 1, -44, -21.5},
    };
    for (const Case& c : cases) {
        Engine::SCALE = c.scale;
        auto a = actorOf(40, 20);
        auto img = image();
        script->attachImageToActor(img, a.get(), c.x, c.y);
        EXPECT_EQ(img->get_imgX(), c.imgX) << c.scale;
        EXPECT_EQ(img->get_imgY(), c.imgY) << c.scale;
        EXPECT_EQ(img->parent(), a.get());
        EXPECT_EQ(count(*a, img), 1);
    }
    // SCALE is static, so it goes back to 1 before the unscaled checks that follow.
    Engine::SCALE = 1;

    auto a = actorOf(40, 20);
    auto top = image(), bottom = image();
    script->attachImageToActor(top, a.get(), 0, 0);
    script->attachImageToActor(bottom, a.get(), 0, 0, behavior::Script::BACK);
    EXPECT_EQ(a->getChildIndex(bottom.get()), 0);
    EXPECT_EQ(a->getChildIndex(top.get()), a->numChildren() - 1);

    // A null actor is traced and the call returns with nothing attached.
    script->attachImageToActor(image(), nullptr, 0, 0);  // traced, nothing else
}

// Shows the image is carried by the actor's display object: moving the actor by (60, -30) moves
// the image's global origin by the same amount.
TEST_F(ScriptImages, AnActorsImageFollowsIt) {
    auto* type = behavior::Script::getActorType(11);
    ASSERT_NE(type, nullptr);
    models::Actor* a = script->createRecycledActor(type, 100, 100, behavior::Script::FRONT);
    ASSERT_NE(a, nullptr);
    auto img = image();
    script->attachImageToActor(img, a, 0, 0);
    // One step first, so the measured start already holds the actor's displayed position.
    sc.step();
    platform::Point before = img->localToGlobal({0, 0});
    a->setX(160);
    a->setY(70);
    sc.step();
    platform::Point after = img->localToGlobal({0, 0});
    EXPECT_NEAR(after.x - before.x, 60, 0.05);
    EXPECT_NEAR(after.y - before.y, -30, 0.05);
}

TEST_F(ScriptImages, RemovingAndMovingKeepTheActorsListTrue) {
    auto a = actorOf(40, 20);
    auto img = image();
    script->attachImageToActor(img, a.get(), 0, 0);
    // Removal both unparents the image and drops it from the actor's list.
    script->removeImage(img);
    EXPECT_EQ(img->parent(), nullptr);
    EXPECT_EQ(count(*a, img), 0);
    script->removeImage(img);  // no parent: nothing
    script->removeImage(nullptr);

    // Taken from the actor to the HUD: the actor no longer lists it, so its end
    // does not try to remove a child it lacks.
    script->attachImageToActor(img, a.get(), 0, 0);
    // Moving the image to the HUD must also drop it from the actor's list, which the actor's
    // removeAttachedImages would otherwise act on.
    script->attachImageToHUD(img, 0, 0);
    EXPECT_EQ(count(*a, img), 0);
    a->removeAttachedImages();
    EXPECT_EQ(img->parent(), engine.hudLayer.get());
}

TEST_F(ScriptImages, OrderAmongSiblings) {
    auto hud = engine.hudLayer;
    // Emptied first so the three images hold indices 0, 1 and 2.
    hud->removeChildren();
    auto a = image(), b = image(), c = image();
    for (auto& img : {a, b, c}) script->attachImageToHUD(img, 0, 0);
    auto order = [&] {
        return std::vector<int>{script->getOrderForImage(a), script->getOrderForImage(b), script->getOrderForImage(c)};
    };
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));

    script->bringImageForward(c);  // already on top
    script->bringImageBack(a);     // already at the bottom
    // With three children, 3 and -1 are out of range and leave the order as it was.
    script->setOrderForImage(b, 3);
    script->setOrderForImage(b, -1);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));

    // Forward swaps a with the one above it: order [b, a, c].
    script->bringImageForward(a);
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2}));
    // From [b, a, c], b goes to the top: [a, c, b].
    script->bringImagetoFront(b);
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 1}));
    script->bringImageToBack(c);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
    // From [c, a, b], b swaps with a below it: [c, b, a].
    script->bringImageBack(b);
    EXPECT_EQ(order(), (std::vector<int>{2, 1, 0}));

    auto loose = image();
    EXPECT_EQ(script->getOrderForImage(loose), -1);
    EXPECT_EQ(script->getOrderForImage(nullptr), -1);
    // An image with no parent has no order to change, so this call has no effect.
    script->bringImagetoFront(loose);
}

TEST_F(ScriptImages, MoveByTweensFromWhereItStandsAndTheDisplayFollows) {
    auto img = image();
    script->attachImageToHUD(img, 50, 0);
    // The origin gives an offset of 4, so the display x stays the image x plus 4 throughout.
    script->setOriginForImage(img, 4, 4);
    script->moveImageBy(img, 10, 0);  // one second, linear
    // Fifty steps in, the image is about halfway from 50 to 60.
    sc.step(50);
    EXPECT_NEAR(img->get_imgX(), 55, 0.2);
    EXPECT_EQ(img->x, img->offsetX + img->get_imgX());
    sc.step(60);
    EXPECT_EQ(img->get_imgX(), 60);
    EXPECT_EQ(img->x, 64);
    EXPECT_EQ(img->get_imgY(), 0);

    // A second move replaces the first.
    script->moveImageTo(img, 0, 0, 0.5);
    // Only the last move counts: after 60 steps the image is at (100, 20), not at (0, 0).
    script->moveImageTo(img, 100, 20, 0.5);
    sc.step(60);
    EXPECT_EQ(img->get_imgX(), 100);
    EXPECT_EQ(img->get_imgY(), 20);
}

TEST_F(ScriptImages, SpinGrowAndFade) {
    auto img = image();
    script->attachImageToHUD(img, 0, 0);
    img->rotation = 30;
    // With a duration of 0 the spin applies at once: 30 + 60 = 90.
    script->spinImageBy(img, 60, 0);
    EXPECT_EQ(img->rotation, 90);
    script->growImageTo(img, 2, 3, 0);
    EXPECT_EQ(img->scaleX, 2);
    EXPECT_EQ(img->scaleY, 3);

    script->fadeImageTo(img, 0, 0.5);
    script->spinImageTo(img, 0, 0.5);
    // Twenty-five steps into both half-second tweens, alpha and rotation are about halfway, 0.5
    // and 45.
    sc.step(25);
    EXPECT_NEAR(img->alpha, 0.5, 0.05);
    EXPECT_NEAR(img->rotation, 45, 3);
    // Removed and dropped mid-tween: the tween holds the instance to its end.
    script->removeImage(img);
    std::weak_ptr<BitmapWrapper> watch = img;
    img.reset();
    // Only the running tweens still hold the image here; it expires once they end.
    EXPECT_FALSE(watch.expired());
    sc.step(40);
    EXPECT_TRUE(watch.expired());

    auto filtered = image();
    filtered->filters.push_back(std::make_shared<platform::BitmapFilter>());
    // Clearing the filters empties the list, whatever it held.
    script->clearFiltersForImage(filtered);
    EXPECT_TRUE(filtered->filters.empty());
}
