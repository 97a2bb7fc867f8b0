/*
 * Attack patterns of the third-template bosses. Each public function sets the attributes it reads,
 * fires at once, or starts timers through after() and every(). The timers capture self(), so they
 * act on the boss when they run. Repeating ticks stop by clearing task.repeats once a counter or
 * angle passes its bound. Every shot reads the actor's centre afresh, so the patterns follow the
 * boss while glide() moves it. P3 and P3b share the stop mark in _target, and the Phase6 family
 * shares _count2 and _count3 between pairs.
 */
#include "scripts/bosses/ThirdTemplatePatterns.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/bosses/BossScript.h"
#include "scripts/bosses/FirstTemplatePatterns.h"
#include "scripts/bosses/ShotLaunch.h"

namespace scripts::bosses::third {

using patterns::SHOT_404;
using patterns::SHOT_414;
using patterns::SHOT_418;
using tessark::behavior::TimedTask;

namespace {

double cx(BossScript& b) { return b.actor->getXCenter(); }
double cy(BossScript& b) { return b.actor->getYCenter(); }
// Where most patterns fire from: 15 px left of the centre.
double fireX(BossScript& b) { return cx(b) - 15; }

// A glide relative to where the boss stands, replacing one still running.
void glide(BossScript& b, double dx, double dy, double seconds) {
    b.actor->moveBy(dx, dy, seconds, platform::Quad::easeInOut);
}

// The stop mark of P3's spread and P3b's stream.
constexpr double TARGET_DONE = 512;

// ---------------------------------------------------------------- P2

void p2Tick(BossScript& b, TimedTask& task) {
    // Checked before firing: from 180, dropping 30 per tick, the spreads fire at 180, 150, ..., 0.
    // That makes seven spreads; the eighth tick sees -30 and stops.
    if (b._uhel3 < 0) {
        task.repeats = false;
        return;
    }
    // Six shots stepping 2 degrees lower: 180, 178, ..., 170.
    launchSpread(b, SHOT_404, fireX(b), cy(b), b._uhel3, -2, 6, b._force2);
    b.add(Attr::uhel3, -30);
}

// ---------------------------------------------------------------- P3, P3b

constexpr std::array<VolleyShot, 8> P3_SPREAD{{{-110, 0, 100},
                                               {-110, 0, 120},
                                               {-110, 0, 160},
                                               {-110, 0, 190},
                                               {40, 0, 80},
                                               {40, 10, 70},
                                               {40, 20, 20},
                                               {40, 30, 350}}};
// Two shots along the aim itself, one from 80 px left and one from 10 px right and 10 px lower.
constexpr std::array<VolleyShot, 2> P3B_STREAM{{{-80, 0, 0}, {10, 10, 0}}};

// Fires, then checks, so the tick that first sees 512 still fires its spread.
void p3Spread(BossScript& b, TimedTask& task) {
    launchVolley(b, SHOT_414, cx(b), cy(b), P3_SPREAD, 0, b._force2);
    if (b._target == TARGET_DONE) task.repeats = false;
}

// P3b sets nothing of its own. It runs until something writes 512 to _target, such as p3 at 5 s or
// p4 at 3 s.
void p3bStreamTick(BossScript& b, TimedTask& task) {
    launchVolley(b, SHOT_408, cx(b), cy(b), P3B_STREAM, 90, b._force2);
    if (b._target == TARGET_DONE) task.repeats = false;
}

// ---------------------------------------------------------------- P4

constexpr int SWEEP_SHOTS = 7;
// A sweep's seven shots span 300 ms. Sweeps start 100 ms apart, so a group's five sweeps overlap
// in time.
constexpr int SWEEP_SHOT_MS = 50;
constexpr int SWEEPS_PER_GROUP = 5;
constexpr int SWEEP_START_MS = 100;

// Rightward sweeps turn from down-left (135) to down-right (45), leftward ones back.
enum class Sweep { Rightward, Leftward };

// For shot 0 to 6, Rightward gives 135, 120, ..., 45 and Leftward gives 45, 60, ..., 135.
double sweepAngle(Sweep s, int shot) {
    return s == Sweep::Rightward ? 135 - 15 * shot : 45 + 15 * shot;
}

void p4Shot(BossScript& b, Sweep s, int shot) { launchShot(b, SHOT_408, fireX(b), cy(b), sweepAngle(s, shot), b._force3); }

// Shot 0 fires now; shots 1 to 6 fire through after() at 50 to 300 ms.
void p4Sweep(BossScript& b, Sweep s) {
    p4Shot(b, s, 0);
    auto me = b.self();
    for (int k = 1; k < SWEEP_SHOTS; ++k) b.after(SWEEP_SHOT_MS * k, [me, s, k](TimedTask&) { p4Shot(*me, s, k); });
}

// Five sweeps of seven shots: 35 shots per group.
void p4Group(BossScript& b, Sweep s) {
    p4Sweep(b, s);
    auto me = b.self();
    for (int k = 1; k < SWEEPS_PER_GROUP; ++k) b.after(SWEEP_START_MS * k, [me, s](TimedTask&) { p4Sweep(*me, s); });
}

// The group starts after the first: when, the move that comes with it, `_target`, the sense.
struct P4Step {
    // Measured from p4's call, not from the previous step, because all the steps are scheduled at
    // once.
    int ms;
    bool moves;
    double dx, dy, seconds;
    double target;
    Sweep sweep;
};
// With p4's own group at 0, this gives rightward, leftward at 1 s and 2 s, rightward at 3 s: four
// groups, 140 shots. The last step also writes the stop mark.
constexpr std::array<P4Step, 3> P4_STEPS{{{1000, true, -100, 0, 3, 312, Sweep::Leftward},
                                          {2000, false, 0, 0, 0, 312, Sweep::Leftward},
                                          {3000, true, 50, -40, 2, TARGET_DONE, Sweep::Rightward}}};

// ---------------------------------------------------------------- P5, P6

void p5RingTick(BossScript& b, TimedTask& task) {
    // 24 shots 15 degrees apart make a full ring. Each tick turns the next ring by 2 and adds 2 to
    // its strength.
    launchSpread(b, SHOT_404, fireX(b), cy(b), b._uhel5, 15, 24, b._Force4);
    b.add(Attr::Force4, 2);
    b.add(Attr::uhel5, 2);
    // p5 does not set _uhel5, so the ring count depends on its value on entry. From 0, rings fire
    // at 0, 2, ..., 14 (eight rings) and stop at 16.
    if (b._uhel5 >= 15) task.repeats = false;
}

// Six shots 60 degrees apart, a full ring. Each ring turns the next by -5.
void p6Ring(BossScript& b) {
    launchSpread(b, SHOT_414, fireX(b), cy(b), b._uhel5, 60, 6, b._force5);
    b.add(Attr::uhel5, -5);
}

// From p6's 0, ticks start at 0, -25, -50 and -75, each firing five rings 200 ms apart. The fifth
// tick sees -100 and stops: 20 rings, 120 shots.
void p6RingTick(BossScript& b, TimedTask& task) {
    if (b._uhel5 < -75) {
        task.repeats = false;
        return;
    }
    p6Ring(b);
    auto me = b.self();
    for (int k = 1; k <= 4; ++k) b.after(200 * k, [me](TimedTask&) { p6Ring(*me); });
}

// ---------------------------------------------------------------- P9, P10, P11

constexpr std::array<double, 7> P9_FAN{90, 100, 80, 110, 70, 60, 120};

// Seven shots around straight down, from 60 to 120 degrees, listed centre first.
void p9Fan(BossScript& b, double strength) { launchFan(b, SHOT_404, fireX(b), cy(b), P9_FAN, strength); }

struct EmitterLaunch {
    double dx, angle, strength;
};
// Pairs pushed at 10, 7 and 3, each pair closer to the centre and nearer to straight down.
constexpr std::array<EmitterLaunch, 6> P10_EMITTERS{
    {{-130, 100, 10}, {60, 80, 10}, {-90, 95, 7}, {20, 85, 7}, {-50, 90, 3}, {-20, 90, 3}}};

// 5-degree steps from 135 to 45, skipping 110 to 105 and 75 to 70.
constexpr std::array<double, 15> P11_FAN_A{135, 130, 125, 120, 115, 100, 95, 90, 85, 80, 65, 60, 55, 50, 45};
constexpr std::array<double, 12> P11_FAN_B{120, 115, 110, 105, 100, 100, 85, 80, 75, 70, 65, 60};

// Both fans read _force8 when they fire; p11 sets it to 12.
void p11FanA(BossScript& b) { launchFan(b, SHOT_404, fireX(b), cy(b), P11_FAN_A, b._force8); }
void p11FanB(BossScript& b) { launchFan(b, SHOT_418, fireX(b), cy(b), P11_FAN_B, b._force8); }

// ---------------------------------------------------------------- Phase6 family

constexpr int STREAM_VOLLEYS = 80;
// 30 px below the centre, 10 to 100 px right. With aim 0 the angles are absolute, from 310 through
// 0 to 45.
constexpr std::array<VolleyShot, 5> RIGHT_STREAMS{{{100, 30, 310}, {75, 30, 335}, {50, 30, 350}, {25, 30, 10}, {10, 30, 45}}};
// 70 to 110 px left of the centre, at angles from 135 to 230.
constexpr std::array<VolleyShot, 5> LEFT_STREAMS{{{-110, 0, 230}, {-100, 0, 205}, {-90, 0, 190}, {-80, 0, 170}, {-70, 0, 135}}};

// Ties a stream to its counter, shot type and offsets. shots refers to a namespace-scope array.
struct StreamMember {
    Attr counter;
    int type;
    const std::array<VolleyShot, 5>& shots;
};

// Checked before firing, so from 0 a member fires 80 volleys of five shots: 400 shots.
void streamTick(BossScript& b, const StreamMember& m, TimedTask& task) {
    if (b.get(m.counter) >= STREAM_VOLLEYS) {
        task.repeats = false;
        return;
    }
    launchVolley(b, m.type, cx(b), cy(b), m.shots, 0, b._force);
    b.add(m.counter, 1);
}

// Resets the shared counter. Starting Phase6c while Phase6 runs restarts _count2 for both timers,
// and both then stop at the same 80.
void stream(BossScript& b, const StreamMember& m) {
    b.set(m.counter, 0);
    auto me = b.self();
    // m is captured by reference; it names one of the four namespace-scope members below.
    b.every(100, [me, &m](TimedTask& task) { streamTick(*me, m, task); });
}

// Phase6 and Phase6c share _count2, Phase6b and Phase6d share _count3. The c and d members fire
// 408 instead of 414.
const StreamMember PHASE6{Attr::count2, SHOT_414, RIGHT_STREAMS};
const StreamMember PHASE6B{Attr::count3, SHOT_414, LEFT_STREAMS};
const StreamMember PHASE6C{Attr::count2, SHOT_408, RIGHT_STREAMS};
const StreamMember PHASE6D{Attr::count3, SHOT_408, LEFT_STREAMS};

}  // namespace

void p2(BossScript& b) {
    // The spread's start angle. p2Tick lowers it 30 per 10 ms tick.
    b.set(Attr::uhel3, 180);
    auto me = b.self();
    b.every(10, [me](TimedTask& task) { p2Tick(*me, task); });
}

// Three legs: 50 right and 40 down over 2 s with _target 400, 100 left over 3 s with 624, then 50
// right and 40 up over 2 s with the stop mark. The legs sum to zero.
void p3(BossScript& b) {
    b.set(Attr::target, 400);
    glide(b, 50, 40, 2);
    auto me = b.self();
    b.every(100, [me](TimedTask& task) { p3Spread(*me, task); });
    b.after(2000, [me](TimedTask&) {
        glide(*me, -100, 0, 3);
        me->set(Attr::target, 624);
    });
    b.after(5000, [me](TimedTask&) {
        glide(*me, 50, -40, 2);
        me->set(Attr::target, TARGET_DONE);
    });
}

void p3b(BossScript& b) {
    auto me = b.self();
    b.every(100, [me](TimedTask& task) { p3bStreamTick(*me, task); });
}

void p4(BossScript& b) {
    b.set(Attr::force3, 25);
    b.set(Attr::target, 712);
    glide(b, 50, 40, 2);
    p4Group(b, Sweep::Rightward);
    auto me = b.self();
    for (const P4Step& step : P4_STEPS) {
        // step refers into P4_STEPS, a namespace-scope array, so it is still there when the timer
        // runs.
        b.after(step.ms, [me, &step](TimedTask&) {
            if (step.moves) glide(*me, step.dx, step.dy, step.seconds);
            me->set(Attr::target, step.target);
            p4Group(*me, step.sweep);
        });
    }
}

void p5(BossScript& b) {
    // The first ring's strength; it climbs by 2 per ring.
    b.set(Attr::Force4, 12);
    auto me = b.self();
    b.every(100, [me](TimedTask& task) { p5RingTick(*me, task); });
}

void p6(BossScript& b) {
    b.set(Attr::uhel5, 0);
    b.set(Attr::force5, 25);
    auto me = b.self();
    b.every(1500, [me](TimedTask& task) { p6RingTick(*me, task); });
}

// Two rings of 18 shots 20 degrees apart. The second comes 200 ms later, turned 10 degrees into
// the first's gaps, at _force6 + 4.
void p7(BossScript& b) {
    b.set(Attr::force6, 20);
    launchSpread(b, SHOT_408, fireX(b), cy(b), 0, 20, 18, b._force6);
    auto me = b.self();
    b.after(200, [me](TimedTask&) {
        BossScript& b = *me;
        launchSpread(b, SHOT_414, fireX(b), cy(b), 10, 20, 18, b._force6 + 4);
    });
}

// _uhel6 and _uhel7 are not reset here, so each call turns the 404 ring 2 degrees on and the 418
// ring 2 degrees back from where the last call left them.
void p8(BossScript& b) {
    b.set(Attr::force7, 20);
    launchSpread(b, SHOT_404, fireX(b), cy(b), b._uhel6, 10, 36, b._force7);
    b.add(Attr::uhel6, 2);
    auto me = b.self();
    b.after(300, [me](TimedTask&) {
        BossScript& b = *me;
        launchSpread(b, SHOT_418, fireX(b), cy(b), b._uhel7, 10, 36, b._force7);
        b.add(Attr::uhel7, -2);
    });
}

// Three identical fans 200 ms apart at strengths 18, 22 and 26; the impulse sets the speed, so
// each fan leaves faster than the one before.
void p9(BossScript& b) {
    p9Fan(b, 18);
    auto me = b.self();
    b.after(200, [me](TimedTask&) { p9Fan(*me, 22); });
    b.after(400, [me](TimedTask&) { p9Fan(*me, 26); });
}

// All six emitters leave at once, with no timers.
void p10(BossScript& b) {
    for (const EmitterLaunch& e : P10_EMITTERS) launchShot(b, BULLET_EMITTER, cx(b) + e.dx, cy(b), e.angle, e.strength);
}

// Fan A at 0 and 200 ms, fan B at 900 and 1100 ms.
void p11(BossScript& b) {
    b.set(Attr::force8, 12);
    p11FanA(b);
    auto me = b.self();
    b.after(200, [me](TimedTask&) { p11FanA(*me); });
    b.after(900, [me](TimedTask&) { p11FanB(*me); });
    b.after(1100, [me](TimedTask&) { p11FanB(*me); });
}

void phase6(BossScript& b) { stream(b, PHASE6); }
void phase6b(BossScript& b) { stream(b, PHASE6B); }
void phase6c(BossScript& b) { stream(b, PHASE6C); }
void phase6d(BossScript& b) { stream(b, PHASE6D); }

}  // namespace scripts::bosses::third
