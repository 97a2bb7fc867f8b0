/*
 * Sets up a fresh engine in the quiet scene with only the asset, script and mini-boss classes
 * registered, then logs what a spawned mini-boss makes. `start` rebuilds everything. `spawn` finds
 * the mini-boss script and resets the step base and the log mark. `run` steps the engine and hands
 * each step's new creations to `note`, which turns them into `Made` entries. `of`, `stepsOf`,
 * `count` and `angles` only read that `made` log, and `touch` feeds it through `run`. The calls
 * must go `start`, then `spawn`, then `run` or `touch`, because `touch` and `run` read the `actor`
 * that `spawn` sets.
 */
#include "MiniBossFixture.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/ScriptClass.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/models/Scene.h"
#include "scripts/MyAssets.h"
#include "scripts/MyScripts.h"
#include "scripts/ScriptClasses.h"
#include "scripts/minibosses/MiniBossClasses.h"

namespace minibosstest {

namespace {
const std::string CONTENT = ONDRIC_BUILD_DIR;
constexpr int QUIET_SCENE = 27;
}  // namespace

void MiniBossTest::SetUp() {
    if (!std::filesystem::exists(CONTENT + "/assets/data/scene-27.xml")) GTEST_SKIP() << "content not generated";
    start();
}

void MiniBossTest::TearDown() {
    s.reset();
    scripts::registerClasses();
}

void MiniBossTest::start() {
    s.reset();
    // Clears the static script state left by earlier tests before registering the narrower set, so
    // classes from a full registration do not linger.
    tessark::behavior::ScriptRegistry::resetStatics();
    scripts::MyAssets::registerClasses();
    scripts::MyScripts::registerClasses();
    scripts::minibosses::registerMiniBossClasses();
    s = std::make_unique<Scenario>(CONTENT);
    // Gives the opening transition up to 200 steps to finish before the scene switch.
    for (int i = 0; i < 200 && s->engine().isTransitioning(); ++i) s->step();
    ASSERT_TRUE(s->switchNow(QUIET_SCENE));
    s->step(5);
    s->creations.clear();
    s->sounds.clear();
    // Everything made while the engine starts up or the scene switches is dropped here, so logs
    // and counts only see the test's own actors.
    made.clear();
    noted_ = 0;
    actor = nullptr;
    boss = nullptr;
}

MiniBoss* MiniBossTest::spawn(int type, double x, double y) {
    actor = s->engine().getRecycledActorOfType(Script::getActorType(type), x, y, Script::MIDDLE);
    // EXPECT rather than ASSERT because the function returns a value; callers catch the null with
    // their own ASSERT_TRUE.
    EXPECT_NE(actor, nullptr);
    if (!actor) return nullptr;
    // The mini-boss script is found by the behavior name "ActorEvents_" followed by the type
    // number, for example "ActorEvents_913".
    auto* b = actor->behaviors->find("ActorEvents_" + std::to_string(type));
    EXPECT_NE(b, nullptr);
    boss = b ? dynamic_cast<MiniBoss*>(b->script.get()) : nullptr;
    // With the base at the current step, now() is 0 at the spawn and 1 after the first run step.
    base_ = s->steps();
    // Creations made during the spawn itself are skipped by note(), so `made` holds only what came
    // in later steps.
    noted_ = s->creations.size();
    made.clear();
    return boss;
}

void MiniBossTest::run(int n) {
    for (int i = 0; i < n; ++i) {
        // The centre is read before the step because the timers that fire during the step see the
        // boss where it stood at that moment.
        double bx = actor ? actor->getXCenter() : 0;
        double by = actor ? actor->getYCenter() : 0;
        s->step();
        note(bx, by);
    }
}

void MiniBossTest::note(double bossX, double bossY) {
    for (std::size_t i = noted_; i < s->creations.size(); ++i) {
        const auto& c = s->creations[i];
        // Angle and strength stay 0 when the created actor no longer exists.
        Made m{now(), c.typeID, c.x, c.y, 0, 0, c.layerID, bossX, bossY};
        if (Actor* a = s->engine().getActor(c.actorID)) {
            // The log holds the entry centre; the pattern placed the left and top edges.
            m.x += a->getX(false) - a->realX;
            m.y += a->getY(false) - a->realY;
            double vx = a->getXVelocity(), vy = a->getYVelocity();
            m.strength = std::hypot(vx, vy);
            // atan2 gives radians in (-π, π], and this factor turns them into degrees.
            m.angle = std::atan2(vy, vx) * 57.29577951308402;
            // Negative angles are moved into [0, 360); for example a velocity of (0, -10) gives
            // -90, which becomes 270.
            if (m.angle < -1e-9) m.angle += 360;
            // A near-zero result, such as the -0 that atan2(-0.0, 10) returns, is snapped to 0 so
            // that it matches an expected 0.
            if (std::abs(m.angle) < 1e-9) m.angle = 0;
        }
        made.push_back(m);
    }
    // Advancing the mark makes each creation noted exactly once.
    noted_ = s->creations.size();
}

std::vector<Made> MiniBossTest::of(int type, int from, int to) const {
    std::vector<Made> out;
    for (const Made& m : made)
        if (m.type == type && m.step >= from && m.step <= to) out.push_back(m);
    return out;
}

std::vector<int> MiniBossTest::stepsOf(int type) const {
    // The set drops repeat steps and sorts them, so a volley of shots in one step counts as one
    // entry.
    std::set<int> steps;
    for (const Made& m : of(type)) steps.insert(m.step);
    return {steps.begin(), steps.end()};
}

std::vector<double> MiniBossTest::angles(const std::vector<Made>& shots) {
    std::vector<double> out;
    // Rounds to three decimals so that expected angles can be compared exactly.
    for (const Made& m : shots) out.push_back(std::round(m.angle * 1000) / 1000);
    return out;
}

bool MiniBossTest::touch(int type) {
    Actor* a = s->engine().getRecycledActorOfType(Script::getActorType(type), 0, 0, Script::FRONT);
    a->setX(actor->getXCenter() - a->getWidth() / 2);
    a->setY(actor->getYCenter() - a->getHeight() / 2);
    a->setYVelocity(-1);  // contacts are looked for while actors move
    // Stepping with run(1) rather than s->step() puts anything the contact made into `made`.
    run(1);
    if (a->recycled) return true;
    // A hitter that was not taken is removed, so that it does not keep touching the mini-boss in
    // later steps.
    s->engine().recycleActor(a);
    return false;
}

void MiniBossTest::setGame(const std::string& name, double v) { s->engine().setGameAttribute(name, runtime::Value(v)); }

double MiniBossTest::game(const std::string& name) { return Script::asNumber(s->engine().getGameAttribute(name)); }

bool MiniBossTest::played(int sound, int channel) const {
    // A sound counts only when both its id and its channel match.
    return std::any_of(s->sounds.begin(), s->sounds.end(),
                       [&](const auto& p) { return p.soundID == sound && p.channel == channel; });
}

}  // namespace minibosstest
