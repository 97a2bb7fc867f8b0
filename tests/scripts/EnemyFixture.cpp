/*
 * Prepares a scenario for the enemy script tests. It registers the script classes, then registers
 * an Inert script class named scripts.ActorEvents_ plus the type ID for the ship, torpedo, main
 * gun shot and laser shot types. It then loads a Scenario from the generated content and moves to
 * scene 27. Helpers spawn recycled actors, lay an actor over a target so the engine sees a
 * contact, count recorded creations by type, and step until an actor is recycled. start may run
 * again inside a test to begin a fresh scenario.
 */
#include "EnemyFixture.h"

#include <deque>

#include "runtime/ClassInfo.h"

namespace enemytest {

const runtime::ClassInfo& Inert::staticClassInfo() {
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<Inert>("enemytest.Inert").base<tessark::behavior::ActorScript>().noFactory().build();
    return info;
}

void standInFor(int typeID) {
    // A static deque keeps every built class alive and at a fixed address across calls, since
    // push_back on a deque never moves earlier elements.
    static std::deque<tessark::behavior::ScriptClass> classes;
    tessark::behavior::ScriptBuilder<Inert> b("scripts.ActorEvents_" + std::to_string(typeID));
    classes.push_back(b.build());
    tessark::behavior::ScriptRegistry::add(classes.back());
}

namespace {
const std::string CONTENT = ONDRIC_BUILD_DIR;
constexpr int QUIET_SCENE = 27;
}  // namespace

void EnemyFixture::SetUp() {
    if (!std::filesystem::exists(CONTENT + "/assets/data/scene-27.xml")) GTEST_SKIP() << "content not generated";
    start();
}

void EnemyFixture::start() {
    // The previous scenario is dropped before re-registering, since start also runs inside tests.
    s.reset();
    scripts::registerClasses();
    for (int id : {SHIP, TORPEDO, MAIN_GUN_SHOT, LASER_SHOT}) standInFor(id);
    s = std::make_unique<Scenario>(CONTENT);
    // Steps at most 200 times while a transition runs, then at most 20 more times until scene 27
    // is current.
    for (int i = 0; i < 200 && s->engine().isTransitioning(); ++i) s->step();
    s->engine().switchScene(QUIET_SCENE, std::make_shared<tessark::graphics::transitions::Transition>(0),
                            std::make_shared<tessark::graphics::transitions::Transition>(0.01));
    for (int i = 0; i < 20 && !(s->engine().scene && s->engine().scene->ID == QUIET_SCENE); ++i) s->step();
    ASSERT_EQ(s->engine().scene->ID, QUIET_SCENE);
    s->step(5);
    // Clears the records so that creation and sound counts in a test start from zero.
    s->creations.clear();
    s->sounds.clear();
}

// Puts the real scripts back for the other tests of this program.
void EnemyFixture::TearDown() {
    s.reset();
    scripts::registerClasses();
}

Actor* EnemyFixture::spawn(int type, double x, double y, int layer) {
    return engine().getRecycledActorOfType(Script::getActorType(type), x, y, layer);
}

Actor* EnemyFixture::touch(int type, Actor* target) {
    auto* t = Script::getActorType(type);
    Actor* a = engine().getRecycledActorOfType(t, 0, 0, Script::FRONT);
    a->setX(target->getXCenter() - a->getWidth() / 2);
    a->setY(target->getYCenter() - a->getHeight() / 2);
    // The engine looks for contacts while actors move: a slow drift, as a real shot would fly.
    a->setYVelocity(-1);
    return a;
}

int EnemyFixture::created(int type, std::size_t from) const {
    return int(std::count_if(s->creations.begin() + long(from), s->creations.end(),
                             [type](const auto& c) { return c.typeID == type; }));
}

int EnemyFixture::stepsUntilRecycled(Actor* a, int limit) {
    for (int n = 0; n < limit; ++n) {
        if (a->recycled) return n;
        s->step();
    }
    // Returns limit if the last step recycled the actor, or -1 if it never was.
    return a->recycled ? limit : -1;
}

}  // namespace enemytest
