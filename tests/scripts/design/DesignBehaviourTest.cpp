// The designer behaviours on the generated content.
#include <cmath>

#include "../missions/SceneFixture.h"
#include "engine/behavior/Attribute.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/graphics/SheetAnimation.h"
#include "engine/models/actor/ActorType.h"
#include "platform/Tilesheet.h"

namespace scripttest {
namespace {

using runtime::Value;
using tessark::behavior::Behavior;
using tessark::models::Actor;
constexpr int INERT = 78;  // a transparent 64 x 64 type with no behaviour of its own

class DesignBehaviourTest : public SceneFixture {
protected:
    struct Attr {
        std::string name;
        Value value;
        std::string type = "number";
    };
    using Attrs = std::vector<Attr>;

    // The behaviour made and initialised as the scene loader does: attributes by
    // display name first, then init.
    std::shared_ptr<Behavior> attach(Actor* owner, const std::string& cls, const Attrs& attrs = {}) {
        Behavior::AttributeMap m;
        int id = 0;
        for (const Attr& a : attrs) {
            m.set(std::to_string(id),
                  std::make_shared<tessark::behavior::Attribute>(id, a.name, a.name, a.value, a.type, Value(), false));
            ++id;
        }
        Value parent = owner ? Value(std::static_pointer_cast<runtime::Object>(engine().allActors.ref(owner->ID))) : Value();
        auto b = std::make_shared<Behavior>(parent, &engine(), 900, cls, "scripts." + cls, true, false, std::move(m),
                                            owner ? "actor" : "scene", false);
        if (owner)
            owner->addBehavior(b);
        else
            engine().behaviors->add(b);
        b->initScript();
        return b;
    }
    Actor* place(int type, double x, double y) {
        Actor* a = engine().getRecycledActorOfType(tessark::behavior::Script::getActorType(type), x, y, M);
        a->makeAlwaysSimulate();
        return a;
    }
    static double field(Behavior& b, const char* name) { return b.script->getField(name).asNumber(); }
    static constexpr int M = 1;
};

TEST_F(DesignBehaviourTest, CameraFollowChasesAtTheScrollSpeedThenSnaps) {
    enter(OTHER_SCENE);
    // An actor at rest; the camera starts 100 px to the left of its centre.
    for (double speed : {5.0, -5.0}) {
        SCOPED_TRACE(speed);
        Actor* a = place(INERT, 300, 300);
        const double cx = a->getXCenter(), cy = a->getYCenter();
        auto b = attach(a, "Design_83_83_CameraFollow", {{"Scroll Speed", Value(speed)}});
        EXPECT_EQ(field(*b, "_currentCameraX"), cx);
        b->script->setField("_currentCameraX", Value(cx - 100));
        Actor* camera = engine().camera.get();
        for (int k = 1; k <= 19; ++k) {
            step();
            ASSERT_DOUBLE_EQ(camera->getX(false), cx - 100 + 5 * k) << "step " << k;
        }
        step();
        EXPECT_DOUBLE_EQ(camera->getX(false), cx);
        EXPECT_DOUBLE_EQ(camera->getY(false), cy);
        step(5);
        EXPECT_DOUBLE_EQ(camera->getX(false), cx);  // settled, no overshoot
        b->enabled = false;
        engine().recycleActor(a);
    }
}

TEST_F(DesignBehaviourTest, CameraFollowWithoutSpeedSitsOnTheTargetAndStopsWhenDisabled) {
    enter(OTHER_SCENE);
    Actor* a = place(INERT, 100, 40);
    auto b = attach(a, "Design_83_83_CameraFollow");
    a->setLocation(400, 200);
    step();
    Actor* camera = engine().camera.get();
    EXPECT_DOUBLE_EQ(camera->getX(false), a->getXCenter());
    EXPECT_DOUBLE_EQ(camera->getY(false), a->getYCenter());
    b->enabled = false;
    a->setLocation(500, 300);
    step();
    EXPECT_NE(camera->getX(false), a->getXCenter());
}

TEST_F(DesignBehaviourTest, GridCameraFollowSitsAtTheCentreOfTheActorsCell) {
    enter(OTHER_SCENE);
    struct Row {
        double gridW, gridH;
        double centreX, centreY;
        double cornerX, cornerY, cameraX, cameraY;
    } rows[] = {
        {32, 32, 70, -10, 64, -32, 80, -16},
        {0, 0, 70.7, 20.2, 70, 20, 70.5, 20.5},  // a zero cell is one pixel wide
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.gridW);
        Actor* a = place(INERT, 0, 0);
        a->setLocation(r.centreX - (a->getXCenter() - a->getX(false)), r.centreY - (a->getYCenter() - a->getY(false)));
        ASSERT_DOUBLE_EQ(a->getXCenter(), r.centreX);
        ASSERT_DOUBLE_EQ(a->getYCenter(), r.centreY);
        auto b = attach(a, "Design_6_6_GridCameraFollow",
                        {{"Grid Width", Value(r.gridW)}, {"Grid Height", Value(r.gridH)}});
        step();
        EXPECT_EQ(field(*b, "_intendedCameraX"), r.cornerX);
        EXPECT_EQ(field(*b, "_intendedCameraY"), r.cornerY);
        EXPECT_DOUBLE_EQ(engine().camera->getX(false), r.cameraX);
        EXPECT_DOUBLE_EQ(engine().camera->getY(false), r.cameraY);
        b->enabled = false;
        engine().recycleActor(a);
    }
}

TEST_F(DesignBehaviourTest, AlwaysActiveActorsAreRecycledPastTheKillLine) {
    enter(24);
    struct Row {
        double top;
        bool recycled;
    } rows[] = {{9700.4, false}, {9700.5, true}, {9701, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.top);
        Actor* a = engine().getRecycledActorOfType(tessark::behavior::Script::getActorType(INERT), 500, r.top, M);
        attach(a, "Design_7_7_Alwaysactiveandkill");
        EXPECT_TRUE(a->alwaysSimulate);
        EXPECT_DOUBLE_EQ(a->getYVelocity(), 3);
        a->setYVelocity(0);  // hold it on its line
        step();
        EXPECT_EQ(!a->isAlive(), r.recycled);
        if (a->isAlive()) engine().recycleActor(a);
    }
    // Falling 0.3 px a step from 9000, it goes in about the 2335th step.
    Actor* a = engine().getRecycledActorOfType(tessark::behavior::Script::getActorType(INERT), 500, 9000, M);
    attach(a, "Design_7_7_Alwaysactiveandkill");
    int steps = 0;
    while (a->isAlive() && steps < 3000) {
        step();
        ++steps;
    }
    EXPECT_NEAR(steps, 2335, 1);
}

TEST_F(DesignBehaviourTest, CombosPayEachExactThresholdOnceWhileTheWindowIsOpen) {
    enter(24);  // mission scenes carry the combo behaviour
    EXPECT_EQ(attr("Combo Count"), Value(0));
    setAttr("x of ship", Value(400));
    setAttr("y of ship", Value(9300));
    setAttr("score", Value(1000));
    setAttr("Ctime", Value(2));
    auto rewards = [&](int type) { return spawnsOf(type).size(); };

    setAttr("Combo Count", Value(3));
    step(20);  // a count that stays pays once
    ASSERT_EQ(rewards(134), 1u);
    EXPECT_EQ(spawnsOf(134)[0].x, 380);
    EXPECT_EQ(spawnsOf(134)[0].y, 9150);
    EXPECT_EQ(spawnsOf(134)[0].layer, 0);
    EXPECT_EQ(attr("score"), Value(1050));

    setAttr("Combo Count", Value(4));
    step();
    setAttr("Combo Count", Value(6));
    step();
    EXPECT_EQ(rewards(136), 0u);  // stepped over 5

    setAttr("Combo Count", Value(15));
    step();
    EXPECT_EQ(rewards(142), 1u);
    EXPECT_EQ(attr("score"), Value(1050 + 275));

    // No window attribute at all: nothing happens, not even the reset.
    setAttr("Ctime", Value());
    setAttr("Combo Count", Value(5));
    step();
    EXPECT_EQ(rewards(136), 0u);
    EXPECT_EQ(attr("Combo Count"), Value(5));

    // The window closes: the count is cleared and every threshold is re-armed.
    setAttr("Ctime", Value(0));
    setAttr("Combo Count", Value(3));
    step();
    EXPECT_EQ(attr("Combo Count"), Value(0));
    EXPECT_EQ(rewards(134), 1u);
    setAttr("Ctime", Value(1.5));
    setAttr("Combo Count", Value(3));
    step();
    EXPECT_EQ(rewards(134), 2u);
}

class HitBlinkTest : public DesignBehaviourTest {
protected:
    static constexpr int ENEMY = 510;     // group 7, carries the blink behaviour
    static constexpr int MAIN_GUN = 805;  // group 9
    static constexpr int DRONE_SHOT = 124;  // group 14

    // A shot over the enemy, creeping so that the simple mode tests it every step.
    Actor* shoot(int type) {
        Actor* shot = place(type, 482, 9002);
        shot->setYVelocity(-0.01);
        return shot;
    }
    Behavior* blinkOf(Actor* a) { return a->behaviors ? a->behaviors->find("Design_477_477_blink") : nullptr; }
    // Red of the middle pixel of the actor's current picture; -1 when it has no
    // picture or that pixel is transparent (filters leave those alone).
    static int centreRed(Actor* a) {
        auto* anim = dynamic_cast<tessark::graphics::SheetAnimation*>(a->currAnimation.get());
        if (!anim || !anim->tilesheet || !anim->tilesheet->image()) return -1;
        auto img = anim->tilesheet->image();
        std::uint32_t p = img->getPixel32(img->width() / 2, img->height() / 2);
        return p >> 24 ? int((p >> 16) & 0xFF) : -1;
    }
    // Scene times of the steps in which flashes began, from here on.
    std::shared_ptr<std::vector<int>> watchFlashes(Actor* enemy) {
        auto starts = std::make_shared<std::vector<int>>();
        blinkOf(enemy)->script->addPropertyChangeListener("_blink", nullptr, [this, starts](Value v, auto&) {
            if (v == Value(1)) starts->push_back(ms() + 10);  // ms() still reads the step before
        });
        return starts;
    }
};

TEST_F(HitBlinkTest, ContinuousMainGunHitsFlashEvery100Milliseconds) {
    enter(24);
    Actor* enemy = place(ENEMY, 480, 9000);
    ASSERT_NE(blinkOf(enemy), nullptr);
    auto starts = watchFlashes(enemy);
    const bool drawn = centreRed(enemy) >= 0;
    shoot(MAIN_GUN);
    step(3);
    ASSERT_EQ(starts->size(), 1u);
    if (drawn) {
        EXPECT_GE(centreRed(enemy), 250);  // almost white while flashing
    }
    // Hits 10..90 ms after a flash began start none; each next flash comes with the
    // first hit after the re-arm.
    step(100);
    ASSERT_GE(starts->size(), 9u);
    for (std::size_t k = 1; k < starts->size(); ++k) EXPECT_EQ((*starts)[k] - (*starts)[k - 1], 100);
}

TEST_F(HitBlinkTest, FlashEndsAfter50MillisecondsAndDroneShotsNeverFlash) {
    enter(24);
    Actor* enemy = place(ENEMY, 480, 9000);
    int plain = centreRed(enemy);
    auto starts = watchFlashes(enemy);
    Actor* drone = shoot(DRONE_SHOT);
    step(30);
    EXPECT_TRUE(starts->empty());
    engine().recycleActor(drone);
    Actor* shot = shoot(MAIN_GUN);
    step(2);
    ASSERT_EQ(starts->size(), 1u);
    engine().recycleActor(shot);
    int began = starts->front();
    runTo(began + 60);
    if (plain >= 0) {
        EXPECT_EQ(centreRed(enemy), plain);  // the flash is over
    }
    EXPECT_EQ(field(*blinkOf(enemy), "_blink"), 1);  // still locked
    runTo(began + 100);
    EXPECT_EQ(field(*blinkOf(enemy), "_blink"), 0);
}

TEST_F(DesignBehaviourTest, BubblesComeEvery500MillisecondsInsideTheirBand) {
    enter(22);  // a mission that shows no bubbles of its own
    auto b = attach(nullptr, "Design_40_40_bublibubli");
    const int start = ms();
    runTo(start + 5000);
    b->enabled = false;  // disabling does not stop them
    runTo(start + 10000);
    auto bubbles = spawnsOf(74);
    ASSERT_EQ(bubbles.size(), 20u);
    for (std::size_t k = 0; k < bubbles.size(); ++k) {
        EXPECT_EQ(bubbles[k].ms - start, int(500 * (k + 1)));
        EXPECT_GE(bubbles[k].x, 5);
        EXPECT_LE(bubbles[k].x, 635);
        EXPECT_GE(bubbles[k].y, 9100);
        EXPECT_LE(bubbles[k].y, 9590);
        EXPECT_EQ(bubbles[k].x, std::floor(bubbles[k].x));
        EXPECT_EQ(bubbles[k].layer, M);
    }
    EXPECT_EQ(field(*b, "_xbubli"), bubbles.back().x);
}

TEST_F(DesignBehaviourTest, ScreenFilterInstallsTheChosenEffectAfter100Milliseconds) {
    enter(OTHER_SCENE);
    setAttr("filter", Value(2));
    attach(nullptr, "Design_475_475_filters");
    step(9);
    EXPECT_TRUE(engine().shaders.empty());
    step();
    EXPECT_EQ(engine().shaders.size(), 1u);
    setAttr("filter", Value(3));
    attach(nullptr, "Design_475_475_filters");
    step(20);
    EXPECT_EQ(engine().shaders.size(), 1u);  // other values leave it on
}

TEST_F(DesignBehaviourTest, BackgroundMusicLoopsOnTheTruncatedChannel) {
    enter(OTHER_SCENE);
    s->sounds.clear();
    attach(nullptr, "Design_30_30_BackgroundMusic",
           {{"Music to Play", Value("553"), "sound"}, {"Channel", Value(3.7)}, {"Stop Channel First", Value("false"), "boolean"}});
    ASSERT_EQ(s->sounds.size(), 1u);
    EXPECT_EQ(s->sounds[0].channel, 3);
    EXPECT_EQ(s->sounds[0].soundID, 553);
    EXPECT_TRUE(s->sounds[0].loop);
}

}  // namespace
}  // namespace scripttest

