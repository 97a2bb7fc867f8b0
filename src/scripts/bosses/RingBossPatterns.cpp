/*
 * Implements the ring bosses' patterns on top of launchShot and launchSpread. Each pattern seeds
 * the attributes it works on, fires at once, and hands the rest to timers. These are one-shot
 * `after` steps and repeating `every` tasks, whose tick functions end them by clearing `repeats`.
 * Every timer here captures `b.self()`, and shot positions are read through cx and cy as each shot
 * fires, so delayed shots follow a moving boss. State passes between ticks only through boss
 * attributes such as `_uhel`, `_uhel4`, `_count` and `_target`, so patterns that use the same
 * attribute affect each other.
 */
#include "scripts/bosses/RingBossPatterns.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/bosses/BossScript.h"
#include "scripts/bosses/FirstTemplatePatterns.h"
#include "scripts/bosses/SecondTemplatePatterns.h"
#include "scripts/bosses/ShotLaunch.h"

namespace scripts::bosses::ringboss {

using namespace patterns;
using patterns2::BULLET_EMITTER;
using patterns2::SHOT_408;
using tessark::behavior::TimedTask;

namespace {

// Read at call time, so a shot fired by a later timer leaves from where the boss then stands.
double cx(BossScript& b) { return b.actor->getXCenter(); }
double cy(BossScript& b) { return b.actor->getYCenter(); }

// Rings, spokes and the fan leave from here.
constexpr double RING_DX = -15;

// moveLinear moves at constant speed and moveEased with quadratic ease-in-out. Patterns chain
// several moves with `after`, timed so that each starts when the previous one's duration is up.
void moveLinear(BossScript& b, double dx, double dy, double seconds) {
    b.actor->moveBy(dx, dy, seconds, platform::Linear::easeNone);
}
void moveEased(BossScript& b, double dx, double dy, double seconds) {
    b.actor->moveBy(dx, dy, seconds, platform::Quad::easeInOut);
}

// A repeating tick task: the tick ends it by clearing its `repeats`.
void tickEvery(BossScript& b, int ms, void (*tick)(BossScript&, TimedTask&)) {
    // The tick gets its own task so it can clear `repeats`. A tick that never does so, such as
    // p5RingTick, repeats for the boss's life.
    b.every(ms, [me = b.self(), tick](TimedTask& task) { tick(*me, task); });
}

// Runs the step now and again after each delay.
template <class Step, std::size_t N>
void nowAndAfter(BossScript& b, const std::array<int, N>& delays, Step step) {
    // All delays count from this call, since every timer is set now: delays {200, 400, 600} give
    // runs at 0, 200, 400 and 600 ms.
    step(b);
    auto me = b.self();
    for (int ms : delays) b.after(ms, [me, step](TimedTask&) { step(*me); });
}

// ---------------------------------------------------------------- P1, P2, P11, Phase2

struct Launch {
    double dx, dy, angle;
};
// Two minions leave from 15 px left of centre at 135° and 45°. Two more leave 100 px further out
// on each side, each at its own side's angle.
constexpr std::array<Launch, 4> MINION_BATCH{{{-15, 20, 135}, {-15, 20, 45}, {-115, 20, 135}, {85, 20, 45}}};
constexpr double MINION_FORCE = 8;

// Minions go to the back layer; the shots go to the front.
void minionBatch(BossScript& b) {
    for (const Launch& m : MINION_BATCH)
        launchShot(b, MINION, cx(b) + m.dx, cy(b) + m.dy, m.angle, MINION_FORCE, Script::BACK);
}

constexpr double BOMB_FORCE = 12;

// Two bombs, from 20 and 75 px left of centre, at 340° and 200°. p2 calls this every 400 ms with
// no end.
void bombs(BossScript& b) {
    launchShot(b, BOMB, cx(b) - 20, cy(b), 340, BOMB_FORCE);
    launchShot(b, BOMB, cx(b) - 75, cy(b), 200, BOMB_FORCE);
}

// ---------------------------------------------------------------- P3

constexpr std::array<Launch, 8> SPREAD{{{-110, 0, 100},
                                        {-110, 0, 120},
                                        {-110, 0, 160},
                                        {-110, 0, 190},
                                        {40, 0, 80},
                                        {40, 10, 70},
                                        {40, 20, 20},
                                        {40, 30, 350}}};
// The `_target` value that ends p3's spreads; START and the fan's last mark also set it.
constexpr double TARGET_STOP = 512;

// Fires first, then tests, so the spread on the tick that finds 512 still goes out. The test is
// exact equality: p3's own values 400 and 624 on the way leave the task running.
void p3Spread(BossScript& b, TimedTask& task) {
    for (const Launch& l : SPREAD) launchShot(b, SHOT_414, cx(b) + l.dx, cy(b) + l.dy, l.angle, b._force2);
    if (b._target == TARGET_STOP) task.repeats = false;
}

// ---------------------------------------------------------------- P4 to P9

constexpr std::array<Launch, 3> SPIN_ARMS{{{-15, -40, 90}, {-85, 20, 210}, {55, 20, 330}}};

// Three arms 120° apart (90, 210 and 330 plus `_uhel`) fire from three points around the centre,
// and each step turns them by 6.
void p4SpinStep(BossScript& b) {
    for (const Launch& l : SPIN_ARMS) launchShot(b, SHOT_414, cx(b) + l.dx, cy(b) + l.dy, b._uhel + l.angle, b._force);
    b.add(Attr::uhel, 6);
}

// Schedules six steps 100 to 600 ms ahead and tests `_uhel` before any of them run. From 0 each
// tick adds 36, so the ticks see 0, 36, 72, 108 and 144. The fifth tick stops the task after
// scheduling its steps, so 30 steps (90 shots) fire and `_uhel` ends at 180. With 900 ms ticks,
// each tick's steps are done before the next tick.
void p4SpinTick(BossScript& b, TimedTask& task) {
    auto me = b.self();
    for (int m = 1; m <= 6; ++m) b.after(100 * m, [me](TimedTask&) { p4SpinStep(*me); });
    if (b._uhel >= 120) task.repeats = false;
}

// Eight shots 45° apart make a full ring from `_uhel2`, at strength `_force1` (12 from START, 20
// after p5).
void octoRing(BossScript& b) { launchSpread(b, LARGE_SHOT_902, cx(b) + RING_DX, cy(b), b._uhel2, 45, 8, b._force1); }

// Rings go out at 0 to 500 ms, and only the last turns `_uhel2`. The six rings of a tick therefore
// share one angle, and each tick starts 10° further back.
void p5RingTick(BossScript& b, TimedTask&) {
    octoRing(b);
    auto me = b.self();
    for (int ms : {100, 200, 300, 400}) b.after(ms, [me](TimedTask&) { octoRing(*me); });
    b.after(500, [me](TimedTask&) {
        octoRing(*me);
        me->add(Attr::uhel2, -10);
    });
}

// One column volley: a 416 and two 902 beside and above it, at three columns.
constexpr std::array<Launch, 3> COLUMN{{{-15, 0, 0}, {-30, -10, 0}, {0, -10, 0}}};
// Matched by index with COLUMN: the 416 at 15 px left of centre, and the two 902 at 30 px left and
// at the centre, 10 px higher.
constexpr std::array<int, 3> COLUMN_TYPES{SHOT_416, LARGE_SHOT_902, LARGE_SHOT_902};
constexpr double COLUMN_VOLLEYS = 70;

// Each tick fires the three-shot column at offsets 0, -100 and +100 px, all at 90°. `_count` is
// raised before the test, so from p6's reset to 0 the task stops after exactly 70 volleys: 630
// shots over about 7 s.
void p6ColumnTick(BossScript& b, TimedTask& task) {
    for (double c : {0.0, -100.0, 100.0}) {
        for (std::size_t i = 0; i < COLUMN.size(); ++i)
            launchShot(b, COLUMN_TYPES[i], cx(b) + COLUMN[i].dx + c, cy(b) + COLUMN[i].dy, 90, b._force2);
    }
    b.add(Attr::count, 1);
    if (b._count >= COLUMN_VOLLEYS) task.repeats = false;
}

// Tests before firing: `_uhel3` goes 0, 2, ... 24 over 13 ticks, and the 14th tick, finding 26,
// fires nothing. The raise sits in the 200 ms step, which is done before the next 400 ms tick.
void p7RingTick(BossScript& b, TimedTask& task) {
    if (b._uhel3 >= 26) {
        task.repeats = false;
        return;
    }
    launchSpread(b, SHOT_408, cx(b) + RING_DX, cy(b), b._uhel3, 20, 18, b._force3);
    b.after(200, [me = b.self()](TimedTask&) {
        BossScript& b = *me;
        // Offset by 10°, half the ring's 20° spacing, so these 414 fly between the 408 shots, and
        // 5 faster.
        launchSpread(b, SHOT_414, cx(b) + RING_DX, cy(b), b._uhel3 + 10, 20, 18, b._force3 + 5);
        b.add(Attr::uhel3, 2);
    });
}

// Six 418 shots 60° apart from `_uhel4`, 10 faster than the great ring (18 with p8's `_Force4` of
// 8).
void spokeBurst(BossScript& b) { launchSpread(b, SHOT_418, cx(b) + RING_DX, cy(b), b._uhel4, 60, 6, b._Force4 + 10); }

// Tests first, so rings go out at `_uhel4` 0, 2, ... 22: 12 ticks, each with a great ring and four
// spoke bursts at 0 to 300 ms. The raise comes with the last burst, before the next 1 s tick.
void p8RingTick(BossScript& b, TimedTask& task) {
    if (b._uhel4 >= 24) {
        task.repeats = false;
        return;
    }
    greatRing(b, LARGE_SHOT_902, b._uhel4, b._Force4, 0);
    spokeBurst(b);
    auto me = b.self();
    b.after(100, [me](TimedTask&) { spokeBurst(*me); });
    b.after(200, [me](TimedTask&) { spokeBurst(*me); });
    b.after(300, [me](TimedTask&) {
        spokeBurst(*me);
        me->add(Attr::uhel4, 2);
    });
}

constexpr double SECOND_RING_TURN = 25;

// Counts down: `_uhel4` at 0, -2, -4, -6 and -8 gives five ring pairs. The sixth tick, finding
// -10, ends the task.
void p9RingTick(BossScript& b, TimedTask& task) {
    if (b._uhel4 <= -10) {
        task.repeats = false;
        return;
    }
    greatRing(b, LARGE_SHOT_902, b._uhel4, b._Force4, 0);
    b.after(200, [me = b.self()](TimedTask&) {
        BossScript& b = *me;
        greatRing(b, SHOT_416, b._uhel4, b._Force4, SECOND_RING_TURN);
        b.add(Attr::uhel4, -2);
    });
}

// ---------------------------------------------------------------- P10

// Four parallel shots: large ones outside, small ones inside.
struct AimedVolley {
    double cannonDx;
    Attr aim;
    std::array<double, 4> shotDx;
};
// Matched by index with each cannon's shotDx: 902 at the outer two points, 416 at the inner two.
constexpr std::array<int, 4> VOLLEY_TYPES{LARGE_SHOT_902, SHOT_416, SHOT_416, LARGE_SHOT_902};
constexpr AimedVolley LEFT_CANNON{-80, Attr::uhel5, {-100, -85, -70, -55}};
constexpr AimedVolley RIGHT_CANNON{80, Attr::uhel6, {70, 55, 40, 25}};

// Aims from the cannon point (cannonDx) at the ship offset by (20, 30) and stores that angle in
// the side's attribute. It then fires all four shots from the shotDx points on that one angle, so
// they fly parallel. Every volley re-aims.
void aimedVolley(BossScript& b, const AimedVolley& v, double bonus) {
    double fromX = cx(b) + v.cannonDx, fromY = cy(b);
    b.set(v.aim, aimAngle(fromX, fromY, gameNumber(b, "x of ship") + 20, gameNumber(b, "y of ship") + 30));
    for (std::size_t i = 0; i < VOLLEY_TYPES.size(); ++i)
        launchShot(b, VOLLEY_TYPES[i], cx(b) + v.shotDx[i], cy(b), b.get(v.aim), b._force5 + bonus);
}

struct VolleyTime {
    int ms;
    const AimedVolley* side;
    double bonus;
};
// The left volleys at 100 to 500 ms follow p10's immediate one. The right ones run from 400 to
// 1000 ms and skip 700. Bonuses climb 0 to 10 per side, so with `_force5` at 20 each side's
// strength goes from 20 to 30.
constexpr std::array<VolleyTime, 11> LATER_VOLLEYS{{{100, &LEFT_CANNON, 2},
                                                    {200, &LEFT_CANNON, 4},
                                                    {300, &LEFT_CANNON, 6},
                                                    {400, &LEFT_CANNON, 8},
                                                    {500, &LEFT_CANNON, 10},
                                                    {400, &RIGHT_CANNON, 0},
                                                    {500, &RIGHT_CANNON, 2},
                                                    {600, &RIGHT_CANNON, 4},
                                                    {800, &RIGHT_CANNON, 6},
                                                    {900, &RIGHT_CANNON, 8},
                                                    {1000, &RIGHT_CANNON, 10}}};

// ---------------------------------------------------------------- the fan

constexpr std::array<double, 7> DESCENDING{135, 120, 105, 90, 75, 60, 45};
constexpr std::array<double, 7> ASCENDING{45, 60, 75, 90, 105, 120, 135};
constexpr int SWEEP_STEP_MS = 50;
constexpr std::array<int, 4> LATER_SWEEPS{100, 200, 300, 400};
constexpr double FAN_FORCE = 25;
constexpr double TARGET_FAN_START = 712;
constexpr double TARGET_FAN_UP = 312;

void fanStep(BossScript& b, double angle) { launchShot(b, SHOT_408, cx(b) + RING_DX, cy(b), angle, b._force3); }

void sweep(BossScript& b, const std::array<double, 7>& angles) {
    fanStep(b, angles[0]);
    auto me = b.self();
    for (std::size_t k = 1; k < angles.size(); ++k) {
        double angle = angles[k];
        // Step k goes out at 50·k ms, so one sweep of seven shots spans 0 to 300 ms.
        b.after(SWEEP_STEP_MS * double(k), [me, angle](TimedTask&) { fanStep(*me, angle); });
    }
}

void fanVolley(BossScript& b, const std::array<double, 7>& angles) {
    // Five sweeps start 100 ms apart and each lasts 300 ms, so up to four overlap: 35 shots from 0
    // to 700 ms. `angles` refers to DESCENDING or ASCENDING.
    nowAndAfter(b, LATER_SWEEPS, [&angles](BossScript& b) { sweep(b, angles); });
}

}  // namespace

// Worked example: k = 17 is place 5, giving direction base + 85 and strength force + 10. k = 70
// with turn 25 gives fmod(375, 360) = 15, so direction base + 15, and place 10 adds 4. Place 0
// adds nothing, places 3 and 9 add 6, and places 5 and 7 add 10.
void greatRing(BossScript& b, int typeID, double base, double force, double turn) {
    for (int k = 0; k < 72; ++k) {
        int place = k % 12;
        if (place == 6) continue;
        double direction = base + std::fmod(turn + 5 * k, 360);
        launchShot(b, typeID, cx(b) + RING_DX, cy(b), direction, force + 2 * std::min(place, 12 - place));
    }
}

// Batches go out at 0, 200, 400 and 600 ms: 16 minions.
void p1(BossScript& b) { nowAndAfter(b, std::array<int, 3>{200, 400, 600}, minionBatch); }

// Moves +100, -200 and +100 px over 2, 4 and 2 s, back to where it began. The bomb task never
// clears `repeats`.
void p2(BossScript& b) {
    moveLinear(b, 100, 0, 2);
    auto me = b.self();
    b.after(2000, [me](TimedTask&) { moveLinear(*me, -200, 0, 4); });
    b.after(6000, [me](TimedTask&) { moveLinear(*me, 100, 0, 2); });
    b.every(400, [me](TimedTask&) { bombs(*me); });
}

void p3(BossScript& b) {
    // Must come before the ticks start: `_target` starts at 512, which would end the spreads on
    // the first tick.
    b.set(Attr::target, 400);
    // Eased moves of (50, 40), (-100, 0) and (50, -40) over 2, 3 and 2 s return the boss to its
    // start. Meanwhile `_target` goes 400, 624, then 512 at 5 s, ending the spreads about 50 ticks
    // in.
    moveEased(b, 50, 40, 2);
    auto me = b.self();
    tickEvery(b, 100, p3Spread);
    b.after(2000, [me](TimedTask&) {
        moveEased(*me, -100, 0, 3);
        me->set(Attr::target, 624);
    });
    b.after(5000, [me](TimedTask&) {
        moveEased(*me, 50, -40, 2);
        me->set(Attr::target, TARGET_STOP);
    });
}

// Resets the spin angle and the arms' strength. `_force` stays at 20 until phase2 sets it back to
// 40.
void p4(BossScript& b) {
    b.set(Attr::uhel, 0);
    b.set(Attr::force, 20);
    tickEvery(b, 900, p4SpinTick);
}

void p5(BossScript& b) {
    b.set(Attr::force1, 20);
    b.set(Attr::uhel2, 0);
    tickEvery(b, 1000, p5RingTick);  // never ends
}

// Resetting `_count` makes the 70-volley limit count from this call. The moves (-100, 100), (200,
// 0) and (-100, -100) over 2, 4 and 2 s return the boss to its start.
void p6(BossScript& b) {
    b.set(Attr::force2, 30);
    b.set(Attr::count, 0);
    moveLinear(b, -100, 100, 2);
    auto me = b.self();
    b.after(2000, [me](TimedTask&) { moveLinear(*me, 200, 0, 4); });
    b.after(6000, [me](TimedTask&) { moveLinear(*me, -100, -100, 2); });
    tickEvery(b, 100, p6ColumnTick);
}

// Seeds strength and angle, so each call runs its 13 ring pairs from 0.
void p7(BossScript& b) {
    b.set(Attr::force3, 20);
    b.set(Attr::uhel3, 0);
    tickEvery(b, 400, p7RingTick);
}

// p8 and p9 share `_uhel4` and `_Force4`, and each reseeds both; p9 then counts `_uhel4` down
// instead of up.
void p8(BossScript& b) {
    b.set(Attr::Force4, 8);
    b.set(Attr::uhel4, 0);
    tickEvery(b, 1000, p8RingTick);
}

void p9(BossScript& b) {
    b.set(Attr::Force4, 8);
    b.set(Attr::uhel4, 0);
    tickEvery(b, 1200, p9RingTick);
}

// Seeds the base strength that the bonuses add to, then fires the first left volley at once.
void p10(BossScript& b) {
    b.set(Attr::force5, 20);
    aimedVolley(b, LEFT_CANNON, 0);
    auto me = b.self();
    // `v` refers into LATER_VOLLEYS, a namespace-scope array.
    for (const VolleyTime& v : LATER_VOLLEYS) b.after(v.ms, [me, &v](TimedTask&) { aimedVolley(*me, *v.side, v.bonus); });
}

void p11(BossScript& b) {
    // Strength 5 at 90°, from the same -110 and +40 px offsets that p3's spread uses.
    launchShot(b, BULLET_EMITTER, cx(b) - 110, cy(b), 90, 5);
    launchShot(b, BULLET_EMITTER, cx(b) + 40, cy(b), 90, 5);
}

void phase2(BossScript& b) {
    // p4 leaves `_force` at 20; resetting it keeps the half ring's strength (`_force` - 10) at 30.
    b.set(Attr::force, 40);
    patterns::phase2(b);
}

void phase6(BossScript& b) { patterns2::phase6(b); }
void phase6b(BossScript& b) { patterns2::phase6b(b); }

void fan(BossScript& b) {
    // Each fanStep reads `_force3` as it fires, and p7 also sets that attribute.
    b.set(Attr::uhel4, 0);
    b.set(Attr::force3, FAN_FORCE);
    b.set(Attr::target, TARGET_FAN_START);
    fanVolley(b, DESCENDING);
    auto me = b.self();
    // Builds a timer callback that marks `_target` first and then starts the volley; `angles`
    // refers to one of the two angle arrays.
    auto marked = [me](const std::array<double, 7>& angles, double target) {
        return [me, &angles, target](TimedTask&) {
            me->set(Attr::target, target);
            fanVolley(*me, angles);
        };
    };
    b.after(1000, marked(ASCENDING, TARGET_FAN_UP));
    b.after(2000, marked(ASCENDING, TARGET_FAN_UP));
    // The last mark, 512 at 3 s, ends any p3 spreads still firing. At 60000 the timetable starts
    // p3 and the fan together, so the spreads stop two seconds before p3's own mark.
    b.after(3000, marked(DESCENDING, TARGET_STOP));
}

// Delegates to the first template's p1 stream, whose end depends on `_count`, which p6 also resets
// and raises.
void pinwheels(BossScript& b) { patterns::p1(b); }

}  // namespace scripts::bosses::ringboss
