#include "EnemyFixture.h"

namespace enemytest {

namespace {
const std::string CONTENT = ONDRIC_BUILD_DIR;
constexpr int QUIET_SCENE = 27;
}  // namespace

void EnemyFixture::SetUp() {
    if (!std::filesystem::exists(CONTENT + "/assets/data/scene-27.xml")) GTEST_SKIP() << "content not generated";
    start();
}

void EnemyFixture::start() {
    s.reset();
    scripts::registerClasses();
    // The player's actors, and the combo pop-ups that would raise "Multipier" between a hit and a death.
    for (int id : {SHIP, TORPEDO, MAIN_GUN_SHOT, LASER_SHOT, 144, 146, 148, 265}) testsupport::standInFor(id);
    s = std::make_unique<Scenario>(CONTENT);
    for (int i = 0; i < 200 && s->engine().isTransitioning(); ++i) s->step();
    ASSERT_TRUE(s->switchNow(QUIET_SCENE));
    s->step(5);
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

Actor* EnemyFixture::spawnCentred(int type, double cx, double y) {
    Actor* probe = spawn(type, 0, y);
    double width = probe->getWidth();
    engine().recycleActor(probe);
    s->creations.clear();
    return spawn(type, cx - width / 2, y);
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

void EnemyFixture::hitOnce(int type, Actor* target, double& hp) {
    double before = hp;
    Actor* hitter = touch(type, target);
    for (int n = 0; n < 30 && hp == before; ++n) s->step();
    engine().recycleActor(hitter);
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
    return a->recycled ? limit : -1;
}

}  // namespace enemytest
