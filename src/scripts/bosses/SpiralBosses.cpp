/*
 * Builds the rows of the spiral bosses 746 and 1046 and their script class. The ATTACKS timetable
 * drops four emitters from 3 s and starts a crossing volley at 10 s and a fan volley at 11 s. Its
 * 2 s entry hands SECOND_VOLLEYS to the scheduler, so each volley kind is asked for a second time.
 * A volley is a chain of steps: each step fires, then uses after() to ask for the next one 100 ms
 * later, until the fifth. row1046 starts from the same builder and changes start values,
 * mortality, HP divisor and death. SpiralBoss::init adds a 50 ms spark timer on top of the base
 * init.
 */
#include "scripts/bosses/SpiralBosses.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "scripts/bosses/BossParts.h"
#include "scripts/bosses/FirstTemplateBosses.h"
#include "scripts/bosses/ShotLaunch.h"

namespace scripts::bosses {

using tessark::behavior::TimedTask;

namespace spiral {

namespace {

// A step numbered VOLLEY_STEPS fires but asks for no successor. A volley started at step 1 fires
// five times over 400 ms.
constexpr int VOLLEY_STEPS = 5;
constexpr int STEP_GAP = 100;
constexpr double VOLLEY_STRENGTH = 25;

// One crossing stream: its offset from the centre and its angle. Left streams lean from 90 towards
// 45 and right ones from 90 towards 135, so the two sides cross below the boss.
struct Stream {
    double dx;
    double angle;
};
constexpr std::array<Stream, 8> CROSSING{
    {{-100, 90}, {-100, 75}, {-100, 60}, {-100, 45}, {100, 90}, {100, 105}, {100, 120}, {100, 135}}};

// Emitters, 1 s apart from 3 s on, pushed with strength 10.
struct Emitter {
    double dx;
    double angle;
};
constexpr std::array<Emitter, 4> EMITTERS{{{-70, 90}, {50, 90}, {-70, 100}, {50, 80}}};

// K picks the EMITTERS row at compile time, so each instance is a plain function that a timetable
// entry can hold.
template <std::size_t K>
void launchEmitter(BossScript& b) {
    launchShot(b, BULLET_EMITTER, b.actor->getXCenter() + EMITTERS[K].dx, b.actor->getYCenter(), EMITTERS[K].angle,
               10);
}

// Timetable entries start each volley at step 1.
void crossingVolley(BossScript& b) { crossingStep(b, 1); }
void fanVolley(BossScript& b) { fanStep(b, 1); }

// The second pair of volleys, asked for by the arming step at 2 s.
constexpr auto SECOND_VOLLEYS = std::to_array<TimetableEntry>({{10000, crossingVolley}, {11000, fanVolley}});
// Run by the 2000 entry of ATTACKS. It schedules the crossing and fan volleys again, through the
// boss's own scheduleTimetable.
void armSecondVolleys(BossScript& b) { b.scheduleTimetable(SECOND_VOLLEYS); }

}  // namespace

void crossingStep(BossScript& b, int step) {
    for (const Stream& s : CROSSING)
        launchShot(b, SHOT_416, b.actor->getXCenter() + s.dx, b.actor->getYCenter(), s.angle, VOLLEY_STRENGTH);
    // The check comes after firing, so step 5 still fires. The chain ends only on equality, so
    // step must start at or below VOLLEY_STEPS.
    if (step == VOLLEY_STEPS) return;
    auto me = b.self();
    b.after(STEP_GAP, [me, step](TimedTask&) { crossingStep(*me, step + 1); });
}

void fanStep(BossScript& b, int round) {
    // Angles 135, 120, ..., 45: seven shots 15 degrees apart, from down-left to down-right.
    launchSpread(b, SHOT_408, b.actor->getXCenter() - 20, b.actor->getYCenter(), 135, -15, 7, VOLLEY_STRENGTH);
    if (round == VOLLEY_STEPS) return;
    auto me = b.self();
    b.after(STEP_GAP, [me, round](TimedTask&) { fanStep(*me, round + 1); });
}

namespace {

// In the order the boss schedules them: emitters, the first volleys, the arming step.
constexpr auto ATTACKS = std::to_array<TimetableEntry>({{3000, launchEmitter<0>},
                                                        {4000, launchEmitter<1>},
                                                        {5000, launchEmitter<2>},
                                                        {6000, launchEmitter<3>},
                                                        {10000, crossingVolley},
                                                        {11000, fanVolley},
                                                        {2000, armSecondVolleys}});

}  // namespace
}  // namespace spiral

namespace {

using namespace parts;

// Sparks are checked every 50 ms. Upward motion is negative y, so -14 means climbing at more than
// 14.
constexpr int SPARK_PERIOD = 50;
constexpr double SPARK_SPEED = -14;

// The mission boss starts at 5000 HP and the survival copy at 1000. Both start with velocity and
// fire at 0.
constexpr auto START_746 =
    std::to_array<AttrValue>({{Attr::velocity, 0}, {Attr::fire, 0}, {Attr::HP, 5000}, {Attr::delaydead, 1}});
constexpr auto START_1046 =
    std::to_array<AttrValue>({{Attr::velocity, 0}, {Attr::fire, 0}, {Attr::HP, 1000}, {Attr::delaydead, 1}});

constexpr auto DAMAGE = std::to_array<DamageRule>(
    {MAIN_GUN, LATCHED_TORPEDO, CONTACT, DRONE, POD, SECONDARY, LATCHED_TORPEDO_2});

// The row shared by both bosses: sine sway, an entry at y velocity -24 through the fight-look
// ladder, the ATTACKS timetable as the first pass, and mortal left false. row1046 sets mortal to
// true.
BossRow spiralBoss() {
    BossRow r;
    r.startValues = START_746;
    r.sway = Sway::Sine;
    r.startYVelocity = -24;
    r.ladder = ENTRY_LADDER_FIGHT_LOOK;
    r.exitLadder = EXIT_LADDER;
    r.timetable.firstPass = spiral::ATTACKS;
    r.reward = {100, -50};
    r.damage = DAMAGE;
    r.mortal = false;
    r.removeAboveView = true;
    return r;
}

}  // namespace

// The row is a function-local static, built on the first call; every boss of this type gets the
// same row.
const BossRow& row746() {
    static const BossRow r = spiralBoss();
    return r;
}

const BossRow& row1046() {
    // Copies the mission row and replaces start values, mortality and HP divisor. It takes its
    // death from row1044.
    static const BossRow r = [] {
        BossRow r = spiralBoss();
        r.startValues = START_1046;
        r.mortal = true;
        r.hpDivisor = 10;
        r.death = row1044().death;  // the survival death chain
        return r;
    }();
    return r;
}

// The base init runs first. The timer captures a SpiralBoss pointer because engineSparks is
// declared on SpiralBoss, not on BossScript.
void SpiralBoss::init() {
    BossScript::init();
    actor->setAnimation("unit");
    auto me = std::static_pointer_cast<SpiralBoss>(shared_from_this());
    every(SPARK_PERIOD, [me](TimedTask&) { me->engineSparks(); });
}

void SpiralBoss::engineSparks() {
    // A y velocity of -24 passes on to the puffs; -10 returns here and gives no puffs.
    if (actor->getYVelocity() >= SPARK_SPEED) return;
    auto puff = getActorType(spiral::PUFF);
    // One puff 80 to 100 px left of the centre and one 70 to 90 px right of it, both on the front
    // layer.
    createRecycledActor(puff, actor->getXCenter() + randomInt(-100, -80), actor->getYCenter(), FRONT);
    createRecycledActor(puff, actor->getXCenter() + randomInt(70, 90), actor->getYCenter(), FRONT);
}

TESSARK_SCRIPT_TABLE(ActorEvents_746, "scripts.ActorEvents_746", t) { describe(t); }
// Only the survival copy binds Death, matching its mortal row.
TESSARK_SCRIPT_TABLE(ActorEvents_1046, "scripts.ActorEvents_1046", t) {
    describe(t);
    t.event("Death", &BossScript::_customEvent_Death);
}

}  // namespace scripts::bosses
