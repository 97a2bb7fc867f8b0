#pragma once
// A boss on the generated content with only the boss scripts registered, so nothing
// else in the scene acts: every shot, coin and explosion counted was made by a boss.
// Creations are noted after every step with the step they came in (counted from
// the boss's arrival) and the velocity they were given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/ScriptClass.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/scene/layers/RegularLayer.h"
#include "scripts/MyAssets.h"
#include "scripts/MyScripts.h"
#include "scripts/ScriptClasses.h"
#include "scripts/bosses/BossClasses.h"
#include "scripts/bosses/BossScript.h"
#include "scripts/bosses/FirstTemplateBosses.h"
#include "support/Scenario.h"

namespace bosstest {

using scripts::bosses::Attr;
using scripts::bosses::BossScript;
using scripts::bosses::FirstTemplateBoss;
using tessark::behavior::Script;
using tessark::models::Actor;
using testsupport::Scenario;

const std::string CONTENT = ONDRIC_BUILD_DIR;
constexpr int MISSION_1 = 24;
constexpr int BOSS_ALLEY = 25;

struct Shot {
    int step;
    int type;
    double x, y;
    double angle;     // degrees of its velocity, in [0, 360)
    double strength;  // its speed
    int layer;
    double madeX, madeY;  // left and top edges where it was put
};

class BossTest : public ::testing::Test {
protected:
    std::unique_ptr<Scenario> s;
    std::vector<Shot> made;  // every creation with the step it came in and its velocity then

    void SetUp() override {
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-24.xml")) GTEST_SKIP() << "content not generated";
        tessark::behavior::ScriptRegistry::resetStatics();
        scripts::MyAssets::registerClasses();
        scripts::MyScripts::registerClasses();
        scripts::bosses::registerBossClasses();
        s = std::make_unique<Scenario>(CONTENT);
    }
    void TearDown() override {
        s.reset();
        scripts::registerClasses();
    }

    void enter(int sceneID) {
        for (int i = 0; i < 200 && s->engine().isTransitioning(); ++i) s->step();
        ASSERT_TRUE(s->switchNow(sceneID));
        for (int i = 0; i < 20 && s->engine().isTransitioning(); ++i) s->step();
        note();
        made.clear();
        base = s->steps();
    }

    std::size_t noted = 0;
    int base = 0;  // the step count when the boss came; steps are counted from it
    int now() const { return s->steps() - base; }

    // Creations since the last note, with their velocity as the creating step left it.
    void note() {
        for (std::size_t i = noted; i < s->creations.size(); ++i) {
            const auto& c = s->creations[i];
            Shot shot{now(), c.typeID, c.x, c.y, 0, 0, c.layerID, c.x, c.y};
            if (Actor* a = s->engine().getActor(c.actorID)) {
                // Left and top edges, as the patterns place them (exact for actors made
                // outside a step; those made inside one have moved once).
                shot.x = a->getX(false);
                shot.y = a->getY(false);
                shot.madeX = c.x - (a->realX - shot.x);
                shot.madeY = c.y - (a->realY - shot.y);
                double vx = a->getXVelocity(), vy = a->getYVelocity();
                shot.strength = std::hypot(vx, vy);
                shot.angle = std::atan2(vy, vx) * 57.29577951308402;
                if (shot.angle < -1e-9) shot.angle += 360;
                if (std::abs(shot.angle) < 1e-9) shot.angle = 0;
            }
            made.push_back(shot);
        }
        noted = s->creations.size();
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) {
            s->step();
            note();
        }
    }

    template <class T = FirstTemplateBoss>
    T* spawn(int type, double x, double y) {
        Actor* a = s->engine().getRecycledActorOfType(Script::getActorType(type), x, y, Script::FRONT);
        EXPECT_NE(a, nullptr);
        if (!a) return nullptr;
        actor = a;
        auto* b = a->behaviors->find("ActorEvents_" + std::to_string(type));
        EXPECT_NE(b, nullptr);
        note();
        made.clear();
        return b ? dynamic_cast<T*>(b->script.get()) : nullptr;
    }
    Actor* actor = nullptr;

    std::vector<Shot> of(int type, int from = 0, int to = 1 << 30) const {
        std::vector<Shot> out;
        for (const Shot& m : made)
            if (m.type == type && m.step >= from && m.step <= to) out.push_back(m);
        return out;
    }
    int count(int type, int from = 0, int to = 1 << 30) const { return int(of(type, from, to).size()); }
    std::vector<int> stepsOf(int type) const {
        std::set<int> steps;
        for (const Shot& m : of(type)) steps.insert(m.step);
        return {steps.begin(), steps.end()};
    }
    static std::vector<double> angles(const std::vector<Shot>& shots) {
        std::vector<double> out;
        for (const Shot& m : shots) out.push_back(std::round(m.angle * 1000) / 1000);
        return out;
    }
    static std::vector<double> normalised(std::vector<double> degrees) {
        for (double& d : degrees) d = std::fmod(std::fmod(d, 360) + 360, 360);
        return degrees;
    }
    double gameNumber(const std::string& name) { return Script::asNumber(s->engine().getGameAttribute(name)); }
    void setGame(const std::string& name, double v) { s->engine().setGameAttribute(name, runtime::Value(v)); }
    Actor* make(int type) { return s->engine().getRecycledActorOfType(Script::getActorType(type), 0, 8000, 0); }
    // Puts the actors on the boss's centre for one step, then out of its way.
    void touch(std::initializer_list<Actor*> others) {
        for (Actor* o : others) {
            o->setX(actor->getXCenter());
            o->setY(actor->getYCenter());
        }
        run(1);
        for (Actor* o : others)
            if (o->isAlive()) o->setY(8000);
    }
    // Kills the boss at the next step and returns that step (the death event's step).
    int kill(BossScript* b) {
        b->_HP = 0;
        run(1);
        return now();
    }
    // Whether the last drawing put the text at (x, 50), where the HP display draws.
    bool drewHp(const char* text, double x) const {
        return std::any_of(s->drawn.begin(), s->drawn.end(),
                           [&](const auto& d) { return d.text == text && d.x == x && d.y == 50; });
    }
    // Starts of the boss blast sound 860 on channel 6.
    int blastSounds() const {
        return int(std::count_if(s->sounds.begin(), s->sounds.end(),
                                 [](const auto& p) { return p.soundID == 860 && p.channel == 6; }));
    }

    // A final-boss stage's death: "tech" comes up while the stage's own layer fades
    // out; 4 s in, "tech" dims, the next scenery layer comes up and the next stage
    // is made at its fixed place on the middle layer; both stages are in the scene
    // for 200 ms.
    struct HandOver {
        const char* stageLayer;
        const char* nextLayer;
        int nextType;
        double x, y;
    };
    void expectHandOver(BossScript* b, const HandOver& h) {
        auto alpha = [&](const char* name) { return b->getLayer(1, name)->alpha; };
        int d = kill(b);
        run(301);
        EXPECT_NEAR(alpha("tech"), 1.0, 1e-6);
        EXPECT_NEAR(alpha(h.stageLayer), 0.0, 1e-6);
        run(99);
        auto next = of(h.nextType);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0].step - d, 400);
        EXPECT_EQ(next[0].madeX, h.x);
        EXPECT_EQ(next[0].madeY, h.y);
        EXPECT_EQ(next[0].layer, s->engine().getMiddleLayer());
        EXPECT_TRUE(actor->isAlive());
        run(20);
        EXPECT_FALSE(actor->isAlive());
        run(301);
        EXPECT_NEAR(alpha("tech"), 0.1, 1e-6);
        EXPECT_NEAR(alpha(h.nextLayer), 1.0, 1e-6);
        EXPECT_EQ(count(h.nextType), 1);
        EXPECT_EQ(count(854), 15);
        EXPECT_EQ(count(265), 5);
    }
};

}  // namespace bosstest
